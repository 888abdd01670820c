#ifndef RELUMO_COMMON_PRODUCT_INFO_H
#define RELUMO_COMMON_PRODUCT_INFO_H

#include <wx/string.h>

// Fixed facts about this product, from the build settings.
wxString GetProductVersion();
// The display name: window title, menus, update check.
wxString GetProductAlias();
wxString GetWholeProductAlias();
// Non-zero when fixed disks are offered besides removable media.
int IsSupportFixedDisk();

#endif
