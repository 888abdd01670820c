/*
 * Tests DomainOption, which reads an XML options file and assigns its root's children by position,
 * whatever their names, to seven entries from help_url to entry_7. Init succeeds only when all
 * seven are present, and CheckIntegrity reports false for a missing or malformed file.
 */
#include "domain/domain_option.h"

#include <string>

#include <gtest/gtest.h>

#include "common/scratch_dir.h"

namespace {

TEST(DomainOptionTest, SevenChildrenOfAnyNameAreTheEntriesInOrder) {
  ScratchDir scratch;
  const std::string path = scratch.Write("option.cfg",
                                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<settings>\n"
                                         "  <a>https://h/help</a>\n"
                                         "  <b>two</b>\n"
                                         "  <c>https://h/support</c>\n"
                                         "  <a>four</a>\n"
                                         "  <z>https://h/update/relumo</z>\n"
                                         "  <y>https://h/home</y>\n"
                                         "  <x>seven</x>\n"
                                         "  <w>eighth is ignored</w>\n"
                                         "</settings>\n");
  DomainOption option(path);
  EXPECT_TRUE(option.CheckIntegrity());
  // Succeeds with eight children: anything past the seventh is ignored.
  EXPECT_TRUE(option.Init());
  EXPECT_EQ(option.help_url, "https://h/help");
  EXPECT_EQ(option.entry_2, "two");
  EXPECT_EQ(option.support_url, "https://h/support");
  EXPECT_EQ(option.entry_4, "four");
  // The fifth entry is stored with "-update.xml" appended to its text.
  EXPECT_EQ(option.update_url, "https://h/update/relumo-update.xml");
  EXPECT_EQ(option.home_url, "https://h/home");
  EXPECT_EQ(option.entry_7, "seven");
}

TEST(DomainOptionTest, FourChildrenFillFourEntriesAndFail) {
  ScratchDir scratch;
  const std::string path =
      scratch.Write("option.cfg", "<o><a>1</a><b>2</b><c>3</c><d>4</d></o>");
  DomainOption option(path);
  // Init fails with only four children but keeps what it read, so the first four entries are
  // filled and the other three stay empty.
  EXPECT_FALSE(option.Init());
  EXPECT_EQ(option.help_url, "1");
  EXPECT_EQ(option.entry_2, "2");
  EXPECT_EQ(option.support_url, "3");
  EXPECT_EQ(option.entry_4, "4");
  EXPECT_EQ(option.update_url, "");
  EXPECT_EQ(option.home_url, "");
  EXPECT_EQ(option.entry_7, "");
}

TEST(DomainOptionTest, MissingOrBrokenFileLeavesEverythingEmpty) {
  ScratchDir scratch;
  DomainOption option(scratch.File("absent.cfg"));
  EXPECT_FALSE(option.CheckIntegrity());
  EXPECT_FALSE(option.Init());

  // SetFilePath points the same object at another file; the mismatched closing tag makes both
  // calls fail.
  option.SetFilePath(scratch.Write("broken.cfg", "<o><a>1</a><b>2</o>"));
  EXPECT_FALSE(option.CheckIntegrity());
  EXPECT_FALSE(option.Init());

  option.SetFilePath(scratch.Write("empty.cfg", ""));
  EXPECT_FALSE(option.Init());
  EXPECT_EQ(option.help_url, "");
  EXPECT_EQ(option.update_url, "");
}

TEST(DomainOptionTest, ShippedOptionsHoldSevenAddresses) {
  // Reads the option.cfg copied into the build tree, so this test checks the shipped settings
  // rather than made-up ones.
  DomainOption option(RELUMO_BUILD_DIR "/option.cfg");
  ASSERT_TRUE(option.Init());
  for (const wxString* address : {&option.help_url, &option.support_url, &option.update_url,
                                  &option.home_url}) {
    EXPECT_TRUE(address->StartsWith("https://")) << *address;
  }
  // The ending confirms the suffix was appended to the shipped fifth entry.
  EXPECT_TRUE(option.update_url.EndsWith("-update.xml"));
}

}  // namespace
