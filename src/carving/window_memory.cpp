#include <cstdlib>
#include <mutex>

#include "carving/input_stream.h"

namespace {

// One window's memory is kept between searches: a window is large, and touching
// fresh pages for every search costs more than the scan of a small input.
std::mutex g_lock;
byte* g_kept = nullptr;
u64 g_kept_size = 0;

}  // namespace

byte* take_window_memory(u64 size) {
  {
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_kept != nullptr && g_kept_size == size) {
      byte* memory = g_kept;
      g_kept = nullptr;
      return memory;
    }
  }
  return static_cast<byte*>(calloc(size, 1));
}

void give_window_memory(byte* memory, u64 size) {
  if (memory == nullptr) return;
  std::lock_guard<std::mutex> hold(g_lock);
  free(g_kept);
  g_kept = memory;
  g_kept_size = size;
}
