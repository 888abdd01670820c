/*
 * Holds the table of seven interface languages, keeps the chosen one as decimal text in
 * language.txt, and maps stored ids to the toolkit's language values.
 */
#include "domain/domain_language.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <wx/filename.h>
#include <wx/language.h>

#include "common/file_util.h"
#include "common/product_paths.h"

const LanguageInfo DomainLanguage::kLanguages[kLanguageCount] = {
    {46, "中文简体", wxLANGUAGE_CHINESE_SIMPLIFIED, "zh_CN"},
    {47, "中文繁体", wxLANGUAGE_CHINESE_TRADITIONAL, "zh_TW"},
    {89, "Deutsch", wxLANGUAGE_GERMAN, "de"},
    {58, "English", wxLANGUAGE_ENGLISH, "en"},
    {80, "Français", wxLANGUAGE_FRENCH, "fr"},
    {110, "Italiano", wxLANGUAGE_ITALIAN, "it"},
    {112, "日本語", wxLANGUAGE_JAPANESE, "ja"},
};

const char* const DomainLanguage::kCatalogName = "language";

namespace {

struct FileCloser {
  void operator()(FILE* file) const { fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

}  // namespace

int DomainLanguage::GetDefaultLanguage() {
  const wxString path = GetLanguageFilePath();
  // A missing file is created holding English, and English is returned, so the next start finds it
  // on disk.
  if (!wxFileName::FileExists(path)) {
    SetDefaultLanguage(kEnglish);
    return kEnglish;
  }
  FilePtr file(FileUtil::WXfopen(path.utf8_str(), "rb"));
  char text[9] = {0};
  // At most 8 bytes go into a zeroed 9-byte buffer, so atoi always sees a terminated string; an
  // unreadable or empty file returns 0, which ToToolkitLanguage maps to the system default.
  if (!file || fread(text, 1, 8, file.get()) == 0) return 0;
  return atoi(text);
}

void DomainLanguage::SetDefaultLanguage(int language) {
  FilePtr file(FileUtil::WXfopen(GetLanguageFilePath().utf8_str(), "wb"));
  // "wb" truncates the old value; if the file cannot be opened, nothing is written.
  if (file) fprintf(file.get(), "%d", language);
}

int DomainLanguage::ToToolkitLanguage(int language) {
  // A linear search over the table; an id absent from it, such as 0, falls through to
  // wxLANGUAGE_DEFAULT.
  for (const LanguageInfo& info : kLanguages) {
    if (info.id == language) return info.toolkit_language;
  }
  return wxLANGUAGE_DEFAULT;
}
