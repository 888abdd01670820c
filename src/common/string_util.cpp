/*
 * Takes the year of __DATE__, whose form is "Mmm dd yyyy", as the text after its last space.
 */
#include "common/string_util.h"

#include <cstring>

const char* StringUtil::GetCompileYear() {
  return YearOfBuildDate(__DATE__);
}

const char* StringUtil::YearOfBuildDate(const char* build_date) {
  const char* last_space = strrchr(build_date, ' ');
  return last_space ? last_space + 1 : build_date;
}
