/*
 * Tests DomainLanguage: the stored language, an integer kept as text in language.txt under
 * kAppSupportDir, and the table that maps those integers to toolkit languages, menu labels and
 * catalogue folders. The fixture points kAppSupportDir at a scratch folder for each test and
 * clears it afterwards, so no test touches a real settings file.
 */
#include "domain/domain_language.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/translation.h>

#include "common/app_config.h"
#include "common/scratch_dir.h"

namespace {

// The English text itself where the catalogue has no translation.
wxString Translate(const wxTranslations& translations, const char* text) {
  // GetTranslatedString gives null when the loaded catalogues lack the text.
  const wxString* translated = translations.GetTranslatedString(text);
  return translated ? *translated : wxString(text);
}

// Keeps the language file in a scratch folder.
class DomainLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override { kAppSupportDir = scratch_.path(); }
  void TearDown() override { kAppSupportDir.clear(); }

  // Reads the stored file byte for byte, so a trailing newline or padding would make the
  // comparisons fail.
  std::string LanguageFile() const {
    std::ifstream file(scratch_.File("language.txt"), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  ScratchDir scratch_;
};

TEST_F(DomainLanguageTest, FirstStartStoresEnglish) {
  // With no language.txt present, the getter answers 58 and also writes it, so the file exists
  // afterwards.
  EXPECT_EQ(DomainLanguage::GetDefaultLanguage(), 58);
  EXPECT_EQ(LanguageFile(), "58");
}

TEST_F(DomainLanguageTest, StoredTextIsReadLikeAtoiOverEightBytes) {
  const struct {
    const char* stored;
    int language;
  } cases[] = {
      {"89", 89},         {"110abc", 110},   {"123456789", 12345678},
      {"abc", 0},         {"", 0},           {"  47", 47},
  };
  // Each case overwrites the file; only the first eight bytes count, so "123456789" reads as
  // 12345678, and text with no leading digits reads as 0.
  for (const auto& c : cases) {
    scratch_.Write("language.txt", c.stored);
    EXPECT_EQ(DomainLanguage::GetDefaultLanguage(), c.language) << '"' << c.stored << '"';
  }
}

TEST_F(DomainLanguageTest, StoringWritesTheDigitsOnly) {
  DomainLanguage::SetDefaultLanguage(89);
  EXPECT_EQ(LanguageFile(), "89");
  DomainLanguage::SetDefaultLanguage(112);
  EXPECT_EQ(LanguageFile(), "112");
  EXPECT_EQ(DomainLanguage::GetDefaultLanguage(), 112);
}

TEST(DomainLanguageTableTest, StoredIdentifiersMapToTheToolkitsLanguages) {
  EXPECT_EQ(DomainLanguage::ToToolkitLanguage(46), wxLANGUAGE_CHINESE_SIMPLIFIED);
  EXPECT_EQ(DomainLanguage::ToToolkitLanguage(47), wxLANGUAGE_CHINESE_TRADITIONAL);
  EXPECT_EQ(DomainLanguage::ToToolkitLanguage(58), wxLANGUAGE_ENGLISH);
  EXPECT_EQ(DomainLanguage::ToToolkitLanguage(80), wxLANGUAGE_FRENCH);
  EXPECT_EQ(DomainLanguage::ToToolkitLanguage(89), wxLANGUAGE_GERMAN);
  EXPECT_EQ(DomainLanguage::ToToolkitLanguage(110), wxLANGUAGE_ITALIAN);
  EXPECT_EQ(DomainLanguage::ToToolkitLanguage(112), wxLANGUAGE_JAPANESE);
  // Identifiers absent from the table, such as 0 and 175, fall back to wxLANGUAGE_DEFAULT.
  EXPECT_EQ(DomainLanguage::ToToolkitLanguage(0), wxLANGUAGE_DEFAULT);
  EXPECT_EQ(DomainLanguage::ToToolkitLanguage(175), wxLANGUAGE_DEFAULT);
}

TEST(DomainLanguageTableTest, MenuOrderAndLabels) {
  const int ids[] = {46, 47, 89, 58, 80, 110, 112};
  const char* labels[] = {"中文简体", "中文繁体", "Deutsch", "English",
                          "Français", "Italiano", "日本語"};
  // kLanguageCount must not exceed the seven entries in ids and labels, or the loop reads past
  // them.
  for (int i = 0; i < DomainLanguage::kLanguageCount; ++i) {
    EXPECT_EQ(DomainLanguage::kLanguages[i].id, ids[i]);
    EXPECT_STREQ(DomainLanguage::kLanguages[i].label, labels[i]);
  }
}

// The toolkit finds each built catalogue by its own language name.
TEST(DomainLanguageTableTest, EveryLanguageTranslatesThroughItsCatalogue) {
  const char* next[] = {"下一步", "下一步", "Weiter", "Next", "Suivant", "Avanti", "次へ"};
  const char* photo[] = {"照片", "相片", "Fotos", "Photo", "Photos", "Foto", "写真"};
  // Lets wxTranslations find language.mo under the build tree's Language folder.
  wxFileTranslationsLoader::AddCatalogLookupPathPrefix(RELUMO_BUILD_DIR "/Language");
  for (int i = 0; i < DomainLanguage::kLanguageCount; ++i) {
    const LanguageInfo& info = DomainLanguage::kLanguages[i];
    // Each catalogue must exist in both the Language and the Themes folders of the build tree.
    for (const char* prefix : {"/Language/", "/Themes/"}) {
      EXPECT_TRUE(wxFileName::FileExists(wxString(RELUMO_BUILD_DIR) + prefix + info.folder +
                                         "/language.mo"))
          << prefix << info.folder;
    }
    wxTranslations translations;
    // The catalogue named kCatalogName is looked up for this language; a missing one leaves the
    // English text, which the Next and Photo checks would catch.
    translations.SetLanguage(static_cast<wxLanguage>(info.toolkit_language));
    translations.AddCatalog(DomainLanguage::kCatalogName);
    EXPECT_EQ(Translate(translations, "Next"), wxString::FromUTF8(next[i])) << info.folder;
    EXPECT_EQ(Translate(translations, "Photo"), wxString::FromUTF8(photo[i])) << info.folder;
  }
}

}  // namespace
