#ifndef RELUMO_DOMAIN_DOMAIN_LANGUAGE_H
#define RELUMO_DOMAIN_DOMAIN_LANGUAGE_H

#include <wx/string.h>

// One of the interface languages, by its stored identifier.
struct LanguageInfo {
  int id;                 // stored in language.txt and used as the menu id
  const char* label;      // menu label, UTF-8, never translated
  int toolkit_language;   // the toolkit's wxLANGUAGE_* value
  const char* folder;     // catalogue folder under Language/ and Themes/
};

// The stored interface language and the catalogues of the seven languages.
class DomainLanguage {
 public:
  static const int kEnglish = 58;
  static const int kLanguageCount = 7;
  // In menu order.
  static const LanguageInfo kLanguages[kLanguageCount];
  static const char* const kCatalogName;

  // Creates the language file with English when it is missing.
  static int GetDefaultLanguage();
  static void SetDefaultLanguage(int language);
  // The toolkit's identifier; the system's default for an unknown one.
  static int ToToolkitLanguage(int language);
};

#endif
