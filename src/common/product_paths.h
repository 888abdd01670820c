#ifndef RELUMO_COMMON_PRODUCT_PATHS_H
#define RELUMO_COMMON_PRODUCT_PATHS_H

#include <wx/string.h>

// Where the program keeps and finds its files.
wxString GetProductWorkingDir();
wxString GetLanguageFilePath();
wxString GetProductOptionFile();
wxString GetSkinDescriptionPath();
wxString GetThemeArchivePath();
wxString GetHelperVersionFilePath();

#endif
