/*
 * Sets up the program's two per-user folders at start-up. InitMacAppConfig creates a data folder
 * named by the bundle id under the XDG data home and a private temporary folder, and stores their
 * paths in kAppSupportDir and kAppTempDir, which stay empty until it has run.
 */
#include "common/app_config.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "common/build_config.h"
#include "common/file_util.h"
#include "common/system_log.h"

wxString kAppSupportDir;
wxString kAppTempDir;

namespace {

// $XDG_DATA_HOME, else ~/.local/share; empty when neither can be known.
wxString UserDataDirectory() {
  wxString data_home;
  // A relative XDG_DATA_HOME is ignored.
  if (wxGetEnv("XDG_DATA_HOME", &data_home) && wxIsAbsolutePath(data_home)) return data_home;
  const wxString home = wxGetHomeDir();
  return home.empty() ? wxString() : home + "/.local/share";
}

// A folder in a shared temporary directory is only used when this user made it.
bool IsOwnPrivateFolder(const wxString& path) {
  struct stat info;
  // lstat is used so that a symlink at the path is refused rather than followed.
  if (lstat(path.fn_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid()) return false;
  // A folder open to group or others is narrowed to 0700; if that fails, the folder is rejected.
  return (info.st_mode & 077) == 0 || chmod(path.fn_str(), 0700) == 0;
}

wxString MakeTempFolder(const wxString& base) {
  FileUtil::Mkdir(base, 0700);
  // When the fixed name belongs to another user or cannot be made private, mkdtemp makes a new
  // folder from the pattern; if that fails too, the base is returned.
  if (IsOwnPrivateFolder(base)) return base;
  wxCharBuffer pattern = (base + "-XXXXXX").fn_str();
  return mkdtemp(pattern.data()) ? wxString(pattern.data(), wxConvFile) : base;
}

}  // namespace

void InitMacAppConfig() {
  SystemLog("Programming is fun!");
  SystemLog("bundleID %s", kAppBundleId);
  const wxString data_directory = UserDataDirectory();
  if (!data_directory.empty()) {
    SystemLog("array is size is %i", 1);
    SystemLog("object value is %s", data_directory.utf8_str().data());
    const wxString support = data_directory + "/" + kAppBundleId;
    wxLogNull quiet;  // an existing folder is no error
    wxFileName::Mkdir(support, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    kAppSupportDir = support;
  }
  // The temporary folder is set even when no data folder could be found.
  kAppTempDir = MakeTempFolder(wxFileName::GetTempDir() + "/" + kAppBundleId);
}
