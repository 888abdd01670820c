/*
 * Finds the program's install folder: the folder of the running executable, unless
 * setInstallDirectory has stored an override in a function-local static.
 */
#include "common/app_util.h"

#include <wx/filename.h>

namespace {

wxString& InstallDirectoryOverride() {
  static wxString directory;
  return directory;
}

}  // namespace

wxString AppUtil::getAppRunDirectory() {
  // The kernel's link names the executable even when it was found through PATH.
  return DirectoryOfExecutable(wxFileName("/proc/self/exe").ResolveLink().GetFullPath());
}

wxString AppUtil::getInstallDirectory() {
  const wxString& override_directory = InstallDirectoryOverride();
  return override_directory.empty() ? getAppRunDirectory() : override_directory;
}

void AppUtil::setInstallDirectory(const wxString& directory) {
  // Setting an empty string makes getInstallDirectory fall back to the executable's folder again.
  InstallDirectoryOverride() = directory;
}

// Backslashes become slashes first; "/opt/relumo/bin/relumo" gives "/opt/relumo/bin", and a path
// with no slash gives an empty string.
wxString AppUtil::DirectoryOfExecutable(const wxString& executable_path) {
  wxString path = executable_path;
  path.Replace("\\", "/");
  return path.BeforeLast('/');
}
