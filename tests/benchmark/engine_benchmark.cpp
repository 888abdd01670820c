// Scans a page-cached image of real files between random bytes with every
// built-in type in quick mode, and reads the same file plainly in chunks of the
// same size; prints both throughputs, their ratio and the peak memory.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "carving/search.h"
#include "cdr/relumo_service.h"

namespace {

namespace fs = std::filesystem;

// kChunk is the read size for both the cache warm-up and the plain read benchmark.
const uint64_t kMiB = 1048576;
const uint64_t kChunk = 4 * kMiB;

// State shared by main, both benchmarks and the reporter; g_image_size holds the bytes actually
// written, which can exceed the requested size.
std::string g_image;
uint64_t g_image_size = 0;
double g_scan_rate = 0;
double g_read_rate = 0;
// Only the last scan iteration's count survives here.
size_t g_found = 0;

// Real files to plant: the test fixtures and pictures and documents of this machine.
std::vector<std::vector<char>> RealFiles() {
  // Walks each root recursively and skips entries that raise errors or exceed 4 MiB. The 400-file
  // cap counts across all roots, and a root that does not exist yields nothing, because an
  // iterator built with an error equals the end iterator.
  std::vector<std::vector<char>> files;
  const char* roots[] = {RELUMO_TEST_DATA, "/usr/share/doc", "/usr/share/pixmaps",
                         "/usr/share/icons/hicolor/48x48", "/usr/share/wallpapers"};
  const char* kinds[] = {".jpg", ".png", ".gif", ".bmp", ".pdf", ".html", ".zip", ".doc",
                         ".xls", ".ppt", ".avi", ".wav", ".mov", ".mpg", ".wmv", ".exe"};
  for (const char* root : roots) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; it != end && files.size() < 400;
         it.increment(ec)) {
      if (ec || !it->is_regular_file(ec) || it->file_size(ec) > 4 * kMiB) continue;
      std::string ext = it->path().extension().string();
      for (const char* k : kinds) {
        // Extensions must match exactly, so ".JPG" is skipped.
        if (ext != k) continue;
        std::ifstream in(it->path(), std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
    }
  }
  return files;
}

void BuildImage(const std::string& path, uint64_t size) {
  std::vector<std::vector<char>> files = RealFiles();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::vector<char> block(kMiB);
  // A 32-bit xorshift generator with a fixed seed, so the noise is the same on every run; only the
  // top byte of each state becomes output.
  uint32_t x = 2463534242u;
  uint64_t written = 0;
  size_t next = 0;
  while (written < size) {
    for (char& c : block) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      c = static_cast<char>(x >> 24);
    }
    out.write(block.data(), static_cast<long>(block.size()));
    written += block.size();
    // When no real files were found, the image is pure noise.
    if (files.empty()) continue;
    // A real file after every MiB of noise, starting at a sector boundary.
    const std::vector<char>& f = files[next++ % files.size()];
    out.write(f.data(), static_cast<long>(f.size()));
    // Pads to the next multiple of 512: a 1000-byte file gets (512 - 488) % 512 = 24 zero bytes,
    // and a 1024-byte file gets none. Because each noise block is 1 MiB, the next block also
    // starts on a 512-byte boundary.
    std::vector<char> pad((512 - f.size() % 512) % 512, 0);
    out.write(pad.data(), static_cast<long>(pad.size()));
    written += f.size() + pad.size();
  }
  // The size is checked only before each block, so the total can pass the request by up to one
  // noise block plus one padded file; the rates use this actual size.
  g_image_size = written;
}

void WarmCache(const std::string& path) {
  std::vector<char> buf(kChunk);
  // Reading the whole image once before the benchmarks run means both of them start from the same
  // cached state.
  FILE* f = fopen(path.c_str(), "rb");
  while (fread(buf.data(), 1, buf.size(), f) > 0) {
  }
  fclose(f);
}

void BM_PlainRead(benchmark::State& state) {
  std::vector<char> buf(kChunk);
  // Each iteration reopens the file and reads all of it; DoNotOptimize keeps the byte count from
  // being optimised away.
  for (auto _ : state) {
    FILE* f = fopen(g_image.c_str(), "rb");
    uint64_t total = 0;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), f)) > 0) total += n;
    fclose(f);
    benchmark::DoNotOptimize(total);
  }
  // Each iteration counts as one pass over the image, so the library can report throughput.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g_image_size));
}

void BM_QuickScanAllTypes(benchmark::State& state) {
  for (auto _ : state) {
    // Each iteration gets a fresh partition node, which receives the scan's results and is freed
    // at the end, so iterations do not accumulate files.
    sPodDir* partition = NewPodDir(nullptr, "image");
    std::string input = g_image;
    char name[] = "search";
    char quick[] = "-q";
    char quiet[] = "-Q";
    char option[] = "-i";
    // search takes a mutable argv like main, hence the char arrays and the copy of the path; 5 is
    // the argument count without the trailing null.
    char* argv[] = {name, quick, quiet, option, &input[0], nullptr};
    search(5, argv, partition, nullptr, nullptr);
    size_t found = 0;
    // Counts the files in each directory directly under the partition node.
    for (sPodDir* d = partition->first_child; d; d = d->next)
      for (sPodFile* f = d->first_file; f; f = f->next) ++found;
    g_found = found;
    FreeDeviceList(partition);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g_image_size));
}

// Keeps each benchmark's rate to print the ratio after the run.
class RateReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Adjusted real time is per iteration, in the run's time unit; dividing by the unit
      // multiplier (1000 for milliseconds) gives seconds. For example, 512 MiB in 2000 ms is 2 s,
      // which gives 256 MiB/s.
      double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      if (seconds <= 0) continue;
      double rate = static_cast<double>(g_image_size) / seconds / kMiB;
      // Runs are matched to benchmarks by a substring of their name.
      if (run.benchmark_name().find("PlainRead") != std::string::npos) g_read_rate = rate;
      if (run.benchmark_name().find("QuickScan") != std::string::npos) g_scan_rate = rate;
    }
  }
};

}  // namespace

// Each benchmark repeats for at least 3 seconds and reports in milliseconds.
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_QuickScanAllTypes)->Unit(benchmark::kMillisecond)->MinTime(3);

int main(int argc, char** argv) {
  const char* dir = getenv("RELUMO_BENCH_DIR");
  // The image size in MiB comes from RELUMO_BENCH_MIB, and is 512 when unset; non-numeric text
  // gives 0 and therefore an empty image.
  uint64_t mib = getenv("RELUMO_BENCH_MIB") ? strtoull(getenv("RELUMO_BENCH_MIB"), nullptr, 10) : 512;
  g_image = std::string(dir ? dir : "/tmp") + "/relumo-bench.img";
  // The image is built and cached before the library parses its flags or runs anything.
  BuildImage(g_image, mib * kMiB);
  WarmCache(g_image);
  benchmark::Initialize(&argc, argv);
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  printf("image: %.0f MiB, files found by the last scan: %zu\n",
         static_cast<double>(g_image_size) / kMiB, g_found);
  printf("plain read: %.0f MiB/s, quick scan of all types: %.0f MiB/s, ratio %.2f\n", g_read_rate,
         g_scan_rate, g_read_rate > 0 ? g_scan_rate / g_read_rate : 0.0);
  // ru_maxrss is in kilobytes on Linux, hence the division by 1024.
  printf("peak memory: %.0f MiB\n", usage.ru_maxrss / 1024.0);
  remove(g_image.c_str());
  return 0;
}
