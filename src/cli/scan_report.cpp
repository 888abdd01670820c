/*
 * Turns the partition tree after a scan into reports: a plain summary of counts per type folder, a
 * one-line recovery summary, and a JSON object built with rapidjson. FolderCounts feeds both the
 * summary and the JSON "folders" object. The JSON "files" array walks FoundFiles and joins each
 * file to its RecoveredFile entry by pointer.
 */
#include "cli/scan_report.h"

#include <map>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "cli/human_size.h"

std::vector<std::pair<std::string, size_t>> FolderCounts(const sPodDir* partition) {
  std::vector<std::pair<std::string, size_t>> counts;
  for (const sPodDir* folder = partition->first_child; folder != nullptr; folder = folder->next) {
    size_t n = 0;
    for (const sPodFile* f = folder->first_file; f != nullptr; f = f->next) ++n;
    if (n == 0) continue;
    // A linear search keeps the order of first appearance: folders jpg(2), png(1), jpg(3) give jpg
    // 5, png 1.
    auto same = counts.begin();
    while (same != counts.end() && same->first != folder->name) ++same;
    if (same == counts.end())
      counts.emplace_back(folder->name, n);
    else
      same->second += n;
  }
  return counts;
}

static size_t total_of(const std::vector<std::pair<std::string, size_t>>& counts) {
  size_t total = 0;
  for (const auto& c : counts) total += c.second;
  return total;
}

void PrintScanSummary(FILE* out, const ScanOptions& options, const sPodDir* partition,
                      bool stopped) {
  auto counts = FolderCounts(partition);
  // %-8s pads names to eight columns; longer names push their count along.
  for (const auto& c : counts) fprintf(out, "%-8s %zu\n", c.first.c_str(), c.second);
  fprintf(out, "%zu files found in %s (%s)%s\n", total_of(counts), options.source.c_str(),
          HumanSize(partition->size).c_str(), stopped ? ", scan stopped early" : "");
}

void PrintRecoverySummary(FILE* out, const std::string& out_dir, const RecoveryRun& run) {
  size_t written = 0;
  // Entries with an empty path failed and are not counted as recovered.
  for (const RecoveredFile& r : run.files) written += r.path.empty() ? 0 : 1;
  fprintf(out, "%zu files recovered into %s/", written, out_dir.c_str());
  if (run.failures > 0) fprintf(out, ", %d could not be written", run.failures);
  if (run.incomplete > 0) fprintf(out, ", %d incomplete", run.incomplete);
  if (run.stopped) fprintf(out, ", recovery stopped early");
  fprintf(out, "\n");
}

typedef rapidjson::Writer<rapidjson::StringBuffer> JsonWriter;

static void write_files(JsonWriter* w, const sPodDir* partition, const RecoveryRun* run) {
  // Maps each found file to its entry, so the lookup below does not rescan the run for every file.
  std::map<const sPodFile*, const RecoveredFile*> written;
  if (run != nullptr) {
    for (const RecoveredFile& r : run->files) written[r.file] = &r;
  }
  w->Key("files");
  w->StartArray();
  for (const sPodFile* f : FoundFiles(partition)) {
    w->StartObject();
    w->Key("folder");
    w->String(f->parent->name);
    w->Key("name");
    w->String(f->name);
    w->Key("offset");
    w->Uint64(f->offset);
    w->Key("size");
    w->Uint64(f->size);
    w->Key("path");
    auto r = written.find(f);
    // The "written" key appears only with a path; failed files and files never reached get a null
    // path.
    if (r == written.end() || r->second->path.empty()) {
      w->Null();
    } else {
      w->String(r->second->path.c_str());
      w->Key("written");
      w->Uint64(r->second->written);
    }
    w->EndObject();
  }
  w->EndArray();
}

void PrintJsonReport(FILE* out, const ScanOptions& options, const sPodDir* partition,
                     bool stopped, const RecoveryRun* run) {
  rapidjson::StringBuffer buffer;
  JsonWriter w(buffer);
  w.StartObject();
  w.Key("source");
  w.String(options.source.c_str());
  w.Key("size");
  w.Uint64(partition->size);
  w.Key("type");
  w.Int(options.type);
  w.Key("out");
  if (options.out_dir.empty())
    w.Null();
  else
    w.String(options.out_dir.c_str());
  w.Key("stopped");
  // True when either the scan or the recovery stopped early.
  w.Bool(stopped || (run != nullptr && run->stopped));
  w.Key("folders");
  w.StartObject();
  for (const auto& c : FolderCounts(partition)) {
    // FolderCounts merges equal names, so each key appears only once.
    w.Key(c.first.c_str());
    w.Uint64(c.second);
  }
  w.EndObject();
  write_files(&w, partition, run);
  w.EndObject();
  fprintf(out, "%s\n", buffer.GetString());
}
