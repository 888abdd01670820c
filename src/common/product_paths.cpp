/*
 * Builds file paths from two roots: the language and helper version files under kAppSupportDir,
 * and the option and theme files under the install directory, which setInstallDirectory can move.
 */
#include "common/product_paths.h"

#include "common/app_config.h"
#include "common/app_util.h"

wxString GetProductWorkingDir() {
  return kAppSupportDir;
}

wxString GetLanguageFilePath() {
  return kAppSupportDir + "/language.txt";
}

wxString GetProductOptionFile() {
  return AppUtil::getInstallDirectory() + "/option.cfg";
}

wxString GetSkinDescriptionPath() {
  return AppUtil::getInstallDirectory() + "/Themes/face.xml";
}

wxString GetThemeArchivePath() {
  return AppUtil::getInstallDirectory() + "/Themes/default.zip";
}

wxString GetHelperVersionFilePath() {
  return kAppSupportDir + "/version.txt";
}
