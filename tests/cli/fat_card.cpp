/*
 * Builds a FAT test card for the recovery tests. It gathers three JPEG photos drawn by a Python
 * script with PIL, plus an even spread of files of chosen kinds found under /usr/share. It keeps
 * only files whose lone scan finds nothing past their end, copies them onto a fresh vfat image
 * with mtools, then deletes those at odd positions in the source list. Each card file records its
 * name, bytes, deletion flag and accepted length, and finally its offset, found by searching
 * sector-aligned positions in the image. BuildFatCard runs these steps in order, and any tool
 * failure stops the build with a reason.
 */
#include "fat_card.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "cdr/loop_device.h"
#include "support/image_builder.h"

namespace fs = std::filesystem;

namespace {

// 25 picks of at most 900 KiB each stay below the 32768 KiB card.
const uintmax_t kMinSize = 3 * 1024;
const uintmax_t kMaxSize = 900 * 1024;

struct Wanted {
  const char* extension;
  size_t count;
};

// The maximum number of files to pick for each extension, 25 in all.
const Wanted kWanted[] = {{".jpg", 4}, {".jpeg", 2}, {".png", 8}, {".gif", 4},
                          {".bmp", 2}, {".pdf", 2},  {".html", 3}};

std::string lower(std::string s) {
  // The cast through unsigned char keeps tolower defined for bytes above 127.
  for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return s;
}

// Files of the wanted kinds under /usr/share, a few of each spread over the sorted list.
std::vector<std::string> machine_files() {
  std::vector<std::vector<std::string>> by_kind(std::size(kWanted));
  std::error_code ec;
  // Walk errors are stored in ec instead of being thrown, and unreadable folders are skipped, so a
  // partial tree still gives results.
  for (auto it = fs::recursive_directory_iterator("/usr/share", fs::directory_options::skip_permission_denied, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // is_regular_file follows links, so symbolic links are dropped separately, and any error from
    // these checks also skips the entry.
    if (ec || !it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    uintmax_t size = it->file_size(ec);
    if (ec || size < kMinSize || size > kMaxSize) continue;
    // The extension is compared in lower case, so .JPG counts as .jpg.
    std::string ext = lower(it->path().extension().string());
    for (size_t k = 0; k < std::size(kWanted); ++k)
      if (ext == kWanted[k].extension) by_kind[k].push_back(it->path().string());
  }
  std::vector<std::string> picked;
  for (size_t k = 0; k < by_kind.size(); ++k) {
    std::vector<std::string>& all = by_kind[k];
    // Sorting makes the pick the same on every run over the same tree.
    std::sort(all.begin(), all.end());
    size_t n = std::min(kWanted[k].count, all.size());
    // Index i*size/n spreads the picks over the sorted list: with 10 files and n = 4 it takes
    // indices 0, 2, 5 and 7.
    for (size_t i = 0; i < n; ++i) picked.push_back(all[i * all.size() / n]);
  }
  return picked;
}

// Photos as a camera would store them: baseline, with EXIF, progressive.
const char kDrawPhotos[] = R"PY(
import random, sys
from PIL import Image, ImageDraw, ImageFilter
rng = random.Random(11)
for i, kind in enumerate(["plain", "exif", "progressive"]):
    w, h = [(640, 480), (800, 600), (720, 540)][i]
    img = Image.new("RGB", (w, h), tuple(rng.randrange(256) for _ in range(3)))
    d = ImageDraw.Draw(img)
    for _ in range(60):
        x, y, r = rng.randrange(w), rng.randrange(h), rng.randrange(4, 80)
        d.ellipse([x - r, y - r, x + r, y + r], fill=tuple(rng.randrange(256) for _ in range(3)))
    img = img.filter(ImageFilter.GaussianBlur(1))
    opts = {"quality": 85}
    if kind == "exif":
        exif = Image.Exif()
        exif[0x010F] = "Relumo"
        exif[0x0110] = "Test Camera"
        opts["exif"] = exif.tobytes()
    if kind == "progressive":
        opts["progressive"] = True
    img.save(f"{sys.argv[1]}/DSC{i:05d}.JPG", **opts)
)PY";

std::vector<std::string> drawn_photos(const std::string& folder) {
  std::string script = folder + "/draw.py";
  // The script is written beside the photos and receives the target folder as its argument.
  std::ofstream(script) << kDrawPhotos;
  // Uses the system interpreter when it is executable, and otherwise whatever python3 is found on
  // PATH.
  std::string python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
  std::vector<std::string> photos;
  // Without Python or PIL the script fails, and the card gets no drawn photos.
  if (!RunCommand(python + " '" + script + "' '" + folder + "'")) return photos;
  for (int i = 0; i < 3; ++i) {
    char name[32];
    snprintf(name, sizeof name, "/DSC%05d.JPG", i);
    // Only photos the script actually wrote are returned, in order DSC00000 to DSC00002.
    if (access((folder + name).c_str(), R_OK) == 0) photos.push_back(folder + name);
  }
  return photos;
}

// Scans the file alone, followed by empty space: what it yields at its start, and
// whether anything found in it reaches past its end.
bool scan_alone(const CardFile& file, const std::string& folder, uint64_t* accepted) {
  ImageBuilder b;
  // The file sits at offset 0, and 64 KiB of zeros start at the next 512-byte boundary: a
  // 1000-byte file gets zeros from offset 1024.
  b.Put(0, file.bytes);
  std::vector<unsigned char> zeros(64 * 1024, 0);
  b.Put((file.bytes.size() + 511) / 512 * 512, zeros);
  std::string image = b.Write(folder + "/alone.img");
  *accepted = 0;
  for (const Found& f : SearchImage(image, {"-q"})) {
    // A find that runs past the file's end would depend on whatever follows it on the card, so the
    // file is rejected.
    if (f.offset + f.size > file.bytes.size()) return false;
    // Keeps the largest find that starts at the file's first byte.
    if (f.offset == 0) *accepted = std::max<uint64_t>(*accepted, f.size);
  }
  return true;
}

bool locate(const std::vector<unsigned char>& image, CardFile* file) {
  const std::vector<unsigned char>& b = file->bytes;
  // Steps of 512 match FAT sector boundaries. The whole file must match in one run, so a
  // fragmented file is not found, and the first match wins.
  for (size_t at = 0; at + b.size() <= image.size(); at += 512) {
    if (std::equal(b.begin(), b.end(), image.begin() + static_cast<long>(at))) {
      file->offset = at;
      return true;
    }
  }
  return false;
}

std::string card_name(size_t index, const std::string& source) {
  // Takes the lowered extension without its dot, cut to three letters: .jpeg becomes JPE and .html
  // becomes HTM.
  std::string ext = lower(fs::path(source).extension().string()).substr(1, 3);
  for (char& c : ext) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  char name[32];
  // Gives an 8.3 name built from the source index, such as F0003.PNG.
  snprintf(name, sizeof name, "F%04zu.%s", index, ext.c_str());
  return name;
}

bool put_on_card(const std::string& image, const std::vector<std::string>& sources,
                 FatCard* card, const std::string& folder, std::string* error) {
  // -C creates the image file, and 32768 is its size in 1 KiB blocks.
  if (!RunCommand("mkfs.vfat -C -n RELUMOCARD '" + image + "' 32768")) {
    *error = "mkfs.vfat failed (dosfstools)";
    return false;
  }
  for (size_t i = 0; i < sources.size(); ++i) {
    // Odd source indices are marked for deletion, and the accepted length and offset start at 0.
    CardFile f = {card_name(i, sources[i]), ReadWholeFile(sources[i]), i % 2 == 1, 0, 0};
    // A rejected file is never copied, so it leaves no trace on the card.
    if (!scan_alone(f, folder, &f.accepted)) continue;
    // MTOOLS_SKIP_CHECK makes mtools skip its sanity checks on the image.
    if (!RunCommand("MTOOLS_SKIP_CHECK=1 mcopy -i '" + image + "' '" + sources[i] + "' ::/" + f.name)) {
      *error = "mcopy failed (mtools)";
      return false;
    }
    card->files.push_back(f);
  }
  // Deleting only after every copy is done means no later copy can reuse the freed clusters, so
  // deleted bytes stay intact.
  for (const CardFile& f : card->files) {
    if (f.deleted && !RunCommand("MTOOLS_SKIP_CHECK=1 mdel -i '" + image + "' ::/" + f.name)) {
      *error = "mdel failed";
      return false;
    }
  }
  return true;
}

}  // namespace

bool BuildFatCard(const std::string& image, FatCard* card, std::string* error) {
  // The draw script and photos live in a folder beside the image.
  std::string folder = image + ".files";
  fs::create_directories(folder);
  std::vector<std::string> sources = drawn_photos(folder);
  std::vector<std::string> found = machine_files();
  sources.insert(sources.end(), found.begin(), found.end());
  card->image = image;
  if (!put_on_card(image, sources, card, folder, error)) return false;
  // Reads the finished image once and locates each file in it; a file split across clusters cannot
  // match, which fails the build.
  std::vector<unsigned char> bytes = ReadWholeFile(image);
  for (CardFile& f : card->files) {
    if (!locate(bytes, &f)) {
      *error = f.name + " is not stored in one piece on the card";
      return false;
    }
  }
  return true;
}
