// Feeds arbitrary bytes to the carving engine as an image file, with every file type
// registered, once in quick mode and once searching every byte with indirect blocks.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "carving/search.h"
#include "cdr/relumo_service.h"

namespace {

// Every type name passed to -t, so each registered signature is tried on every input.
const char kAllTypes[] =
    "jpg,gif,bmp,mpg,pdf,doc,avi,wmv,htm,zip,mov,xls,ppt,wpd,cpp,ole,gz,rif,wav,vjpeg,"
    "sxw,sxc,sxi,png,rar,exe,elf,reg";

const std::string& ImagePath() {
  // Built once per process; the process id keeps parallel fuzzing processes apart, and atexit
  // deletes the file when the process ends.
  static const std::string path = [] {
    const char* dir = getenv("TMPDIR");
    std::string p = std::string(dir != nullptr ? dir : "/tmp") + "/relumo-fuzz-" +
                    std::to_string(getpid()) + ".img";
    atexit([] { unlink(ImagePath().c_str()); });
    return p;
  }();
  return path;
}

bool WriteImage(const uint8_t* data, size_t size) {
  FILE* f = fopen(ImagePath().c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = fwrite(data, 1, size, f) == size;
  // A short write and a failed close both count as failure, so a partly written image is never
  // searched.
  return fclose(f) == 0 && ok;
}

void Search(std::vector<std::string> args) {
  args.insert(args.begin(), "search");
  args.push_back("-t");
  args.push_back(kAllTypes);
  args.push_back("-i");
  args.push_back(ImagePath());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  // Each run gets a fresh partition, so found files from one input don't pile up into the next,
  // and FreeDeviceList releases them.
  sPodDir* partition = NewPodDir(nullptr, "partition");
  search(static_cast<int>(args.size()), argv.data(), partition, nullptr, nullptr);
  FreeDeviceList(partition);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteImage(data, size)) return 0;
  Search({"-Q", "-q"});
  Search({"-Q", "-d"});
  return 0;
}
