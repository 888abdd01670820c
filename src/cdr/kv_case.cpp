/*
 * Maps case in place. Each char is passed as unsigned char, because toupper and tolower take only
 * unsigned char values or EOF.
 */
#include "cdr/kv_case.h"

#include <cctype>

void ToLU(char* s, int (*map)(int)) {
  if (s == nullptr || map == nullptr) return;
  for (char* p = s; *p != '\0'; ++p) *p = static_cast<char>(map(static_cast<unsigned char>(*p)));
}

static int upper(int c) { return toupper(c); }
static int lower(int c) { return tolower(c); }

void KVToUpper(char* s) { ToLU(s, upper); }

void KVToLower(char* s) { ToLU(s, lower); }
