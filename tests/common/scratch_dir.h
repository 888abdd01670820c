/*
 * Gives each test a private folder made from a mkdtemp pattern; the destructor removes it
 * recursively, File joins names under it, and Write stores content in binary mode and returns the
 * path.
 */
#ifndef RELUMO_TESTS_COMMON_SCRATCH_DIR_H
#define RELUMO_TESTS_COMMON_SCRATCH_DIR_H

#include <cstdlib>
#include <fstream>
#include <string>

#include <wx/filename.h>

// A fresh folder for one test, removed with everything in it afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    char pattern[] = "/tmp/relumo-test-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~ScratchDir() { wxFileName::Rmdir(path_, wxPATH_RMDIR_RECURSIVE); }
  // Copies are deleted so only one object removes the folder.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  std::string Write(const std::string& name, const std::string& content) const {
    const std::string file = File(name);
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

 private:
  std::string path_;
};

#endif
