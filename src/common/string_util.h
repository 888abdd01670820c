#ifndef RELUMO_COMMON_STRING_UTIL_H
#define RELUMO_COMMON_STRING_UTIL_H

// Text helpers shared by the windows.
class StringUtil {
 public:
  // The four-digit year in which this program was built.
  static const char* GetCompileYear();
  // The text after the last space of a build date such as "May 20 2014".
  static const char* YearOfBuildDate(const char* build_date);
};

#endif
