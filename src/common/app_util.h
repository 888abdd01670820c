#ifndef RELUMO_COMMON_APP_UTIL_H
#define RELUMO_COMMON_APP_UTIL_H

#include <wx/string.h>

// Folders derived from where the running program lies.
class AppUtil {
 public:
  static wxString getAppRunDirectory();
  static wxString getInstallDirectory();
  // Points the installation somewhere else, for programs that run from
  // outside it (the tests run from a sub-folder of the build tree).
  static void setInstallDirectory(const wxString& directory);
  // The folder part of an executable's path, with "\\" read as "/".
  static wxString DirectoryOfExecutable(const wxString& executable_path);
};

#endif
