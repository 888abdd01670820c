#ifndef RELUMO_COMMON_FILE_UTIL_H
#define RELUMO_COMMON_FILE_UTIL_H

#include <cstdint>
#include <cstdio>

#include <wx/string.h>

// File and folder helpers shared by the windows.
class FileUtil {
 public:
  // Removes what the folder holds as well.
  static const int kRmdirRecursive = 2;

  static FILE* WXfopen(const char* path, const char* mode);
  // "1.5 KB" and the like; the decimal separator follows the C numeric locale.
  static wxString PTGetFormatSizeFromBytes(uint64_t bytes);
  static void Mkdir(const wxString& path, int mode);
  static bool Rmdir(const wxString& path, int flags);
};

#endif
