#ifndef RELUMO_TESTS_CDR_LOOP_DEVICE_H
#define RELUMO_TESTS_CDR_LOOP_DEVICE_H

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

// Runs a shell command; true when it succeeded. Its standard output, without the
// final line end, goes to *output.
inline bool RunCommand(const std::string& command, std::string* output = nullptr) {
  FILE* p = popen((command + " 2>/dev/null").c_str(), "r");
  if (p == nullptr) return false;
  std::string text;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, p) != nullptr) text += buffer;
  bool ok = pclose(p) == 0;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  if (output != nullptr) *output = text;
  return ok;
}

// An image attached to a free loop device for the life of the object, optionally
// mounted; attached() is false where the machine does not allow it (no root, no
// loop devices), and the test then skips.
class LoopDevice {
 public:
  explicit LoopDevice(const std::string& image) {
    if (geteuid() != 0) return;
    if (!RunCommand("losetup --find --show '" + image + "'", &device_)) device_.clear();
  }
  ~LoopDevice() {
    if (!mount_point_.empty()) RunCommand("umount '" + mount_point_ + "'");
    if (!device_.empty()) RunCommand("losetup -d " + device_);
  }
  LoopDevice(const LoopDevice&) = delete;
  LoopDevice& operator=(const LoopDevice&) = delete;

  bool attached() const { return !device_.empty(); }
  const std::string& device() const { return device_; }
  std::string name() const { return device_.substr(device_.find_last_of('/') + 1); }

  bool Mount(const std::string& folder) {
    mkdir(folder.c_str(), 0700);
    if (!RunCommand("mount " + device_ + " '" + folder + "'")) return false;
    mount_point_ = folder;
    return true;
  }

 private:
  std::string device_;
  std::string mount_point_;
};

#endif
