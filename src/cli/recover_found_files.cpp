/*
 * Copies found files out of the partition tree into folders named after their type folders.
 * RecoverFoundFiles sums the sizes for the total, then walks each non-empty folder; write_one
 * copies one file through CopyPodFile, with copy_progress as the callback. One CopyProgress is
 * shared by all of them and carries the bytes finished, the file count and the Ctrl-C count at the
 * start, so a later press stops both the current copy and the loop. Each attempted file adds a
 * RecoveredFile entry to the run.
 */
#include "cli/recover_found_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cdr/copy_pod_file.h"
#include "cli/interrupts.h"
#include "cli/make_directories.h"

// Only the partition's direct child folders are walked, in list order; their own subfolders are
// not visited.
std::vector<const sPodFile*> FoundFiles(const sPodDir* partition) {
  std::vector<const sPodFile*> files;
  for (const sPodDir* folder = partition->first_child; folder != nullptr; folder = folder->next) {
    for (const sPodFile* f = folder->first_file; f != nullptr; f = f->next) files.push_back(f);
  }
  return files;
}

struct CopyProgress {
  ProgressMeter* meter;
  int interrupts_before;  // presses of Ctrl-C that were meant for the scan
  uint64_t copied_before;  // bytes of the files already copied
  uint64_t total;
  uint64_t files_done;
};

// Returning -2 asks the copy to stop once Ctrl-C is pressed after recovery began. Bytes done are
// the earlier files' sizes plus size - remaining of the current one.
static int copy_progress(uint64_t size, uint64_t remaining, sPodFile*, void* userdata) {
  CopyProgress* p = static_cast<CopyProgress*>(userdata);
  if (InterruptCount() > p->interrupts_before) return -2;
  p->meter->Update(p->copied_before + (size - remaining), p->total, p->files_done);
  return 0;
}

static bool write_one(const sPodDir* partition, const sPodFile* file, const std::string& path,
                      CopyProgress* progress, uint64_t* written) {
  // Mode "w" truncates an existing file of the same name; the "e" flag opens it close-on-exec.
  FILE* out = fopen(path.c_str(), "wbe");
  if (out == nullptr) {
    fprintf(stderr, "\nrelumo: cannot create %s: %s\n", path.c_str(), strerror(errno));
    return false;
  }
  CopyPodFile(const_cast<sPodFile*>(file), out, partition->partition_holder, copy_progress,
              progress);
  // The file position after the copy is the number of bytes written; a failed ftello returns -1,
  // which counts as 0.
  off_t end = ftello(out);
  *written = end > 0 ? static_cast<uint64_t>(end) : 0;
  bool ok = fflush(out) == 0 && !ferror(out);
  // errno is taken before fclose, which may set its own.
  int saved = errno;
  // fclose runs even when the flush already failed, so the stream is closed on every path.
  ok = fclose(out) == 0 && ok;
  if (!ok) {
    fprintf(stderr, "\nrelumo: cannot write %s: %s\n", path.c_str(), strerror(saved));
    *written = 0;
  }
  return ok;
}

static void recover_folder(const sPodDir* partition, const sPodDir* folder,
                           const std::string& out_dir, CopyProgress* progress, RecoveryRun* run) {
  std::string folder_path = out_dir + "/" + folder->name + "/";
  bool folder_ok = MakeDirectories(folder_path);
  // A folder that cannot be created does not stop the loop; each of its files is then counted as a
  // failure below.
  if (!folder_ok)
    fprintf(stderr, "\nrelumo: cannot create %s: %s\n", folder_path.c_str(), strerror(errno));
  for (const sPodFile* f = folder->first_file; f != nullptr; f = f->next) {
    if (InterruptCount() > progress->interrupts_before) {
      run->stopped = true;
      return;
    }
    RecoveredFile r = {f, folder_path + f->name, 0};
    if (!folder_ok || !write_one(partition, f, r.path, progress, &r.written)) {
      r.path.clear();
      run->failures++;
    } else if (r.written < f->size) {
      fprintf(stderr, "\nrelumo: %s: only %llu of %llu bytes could be read\n", r.path.c_str(),
              static_cast<unsigned long long>(r.written),
              static_cast<unsigned long long>(f->size));
      run->incomplete++;
    }
    run->files.push_back(r);
    // Progress moves on by the file's expected size even when fewer bytes were written, so the
    // next file starts from a consistent base.
    progress->copied_before += f->size;
    progress->files_done++;
  }
}

void RecoverFoundFiles(const sPodDir* partition, const std::string& out_dir,
                       ProgressMeter* meter, RecoveryRun* run) {
  // The interrupt count is taken now, so presses that already ended the scan do not stop recovery.
  CopyProgress progress = {meter, InterruptCount(), 0, 0, 0};
  for (const sPodFile* f : FoundFiles(partition)) progress.total += f->size;
  for (const sPodDir* folder = partition->first_child; folder != nullptr && !run->stopped;
       folder = folder->next) {
    if (folder->first_file != nullptr) recover_folder(partition, folder, out_dir, &progress, run);
  }
  // This also catches a press that came after the last file was copied.
  if (InterruptCount() > progress.interrupts_before) run->stopped = true;
  meter->Finish(progress.copied_before, progress.total, progress.files_done);
}
