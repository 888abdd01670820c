/*
 * Turns build settings into runtime values; each "+" in the alias becomes a space, and a
 * non-numeric fixed-disk setting reads as 0.
 */
#include "common/product_info.h"

#include <cstdlib>

#include "common/build_config.h"

wxString GetProductVersion() {
  return wxString::FromUTF8(kProductVersion);
}

wxString GetProductAlias() {
  wxString alias = wxString::FromUTF8(kProductAliasSetting);
  alias.Replace("+", " ");
  return alias;
}

wxString GetWholeProductAlias() {
  return GetProductAlias();
}

int IsSupportFixedDisk() {
  return atoi(kSupportFixedDiskSetting);
}
