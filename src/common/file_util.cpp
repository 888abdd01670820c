/*
 * Thin wrappers over C stdio, POSIX mkdir and wxFileName::Rmdir, plus a formatter that scales a
 * byte count to B, KB, MB or GB with one decimal.
 */
#include "common/file_util.h"

#include <sys/stat.h>

#include <wx/filename.h>

FILE* FileUtil::WXfopen(const char* path, const char* mode) {
  return fopen(path, mode);
}

wxString FileUtil::PTGetFormatSizeFromBytes(uint64_t bytes) {
  const double kUnit = 1024.0;
  const double b = static_cast<double>(bytes);
  char text[64];
  // Each branch divides by 1024 once more than the last: 1536 gives "1.5 KB", 1023 stays "1023.0
  // B", and 1024 GB or more still reads in GB.
  if (b / kUnit < 1) {
    snprintf(text, sizeof text, "%.1f B", b);
  } else if (b / (kUnit * kUnit) < 1) {
    snprintf(text, sizeof text, "%.1f KB", b / kUnit);
  } else if (b / (kUnit * kUnit * kUnit) < 1) {
    snprintf(text, sizeof text, "%.1f MB", b / (kUnit * kUnit));
  } else {
    snprintf(text, sizeof text, "%.1f GB", b / (kUnit * kUnit * kUnit));
  }
  return wxString::FromUTF8(text);
}

void FileUtil::Mkdir(const wxString& path, int mode) {
  // The mode goes to mkdir as given, so the process umask still applies to it.
  mkdir(path.fn_str(), static_cast<mode_t>(mode));
}

bool FileUtil::Rmdir(const wxString& path, int flags) {
  return wxFileName::Rmdir(path, flags);
}
