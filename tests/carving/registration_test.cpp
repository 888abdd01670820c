/*
 * Checks how type names become search specs and folders. It covers set_search_def for the all
 * list, for single names and for the max length override, and the search command's option parsing
 * through SearchWith. EngineHarness gives a fresh engine state for each registration, whose
 * folders are read back by name. The command-line cases build a partition directory whose children
 * are the folders made.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "carving/engine_state.h"
#include "carving/search.h"
#include "carving/search_spec.h"
#include "cdr/relumo_service.h"
#include "support/engine_harness.h"

namespace {

// Runs search's option handling over a command line against an empty input.
int SearchWith(std::vector<std::string> args, sPodDir* partition) {
  // argv[0] is the command name, and -i /dev/null gives an input that holds no bytes. args is
  // taken by value, so the char pointers into its strings stay valid until search returns; the
  // trailing null is not counted in argc.
  args.insert(args.begin(), "search");
  args.push_back("-i");
  args.push_back("/dev/null");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  return search(static_cast<int>(args.size()), argv.data(), partition, nullptr, nullptr);
}

TEST(Registration, AllMakesFourteenFoldersInOrder) {
  EngineHarness e;
  // Returns 1 when the name is known; all registers fourteen specs, indexed in folder order.
  ASSERT_EQ(set_search_def(e.state(), "all", 0, 0), 1);
  EXPECT_EQ(e.Folders(), (std::vector<std::string>{"jpg", "gif", "bmp", "wmv", "mov", "rif", "htm",
                                                   "ole", "zip", "rar", "exe", "png", "mpg", "pdf"}));
  EXPECT_EQ(e.state()->search_spec[3].max_length, 40u * 1048576);  // wmv differs from its own 20 MiB
  EXPECT_EQ(e.state()->search_spec[7].max_length, 5u * 1048576);
  // Index 13 is pdf, the last of the all list; its third marker is read as a null-terminated
  // string.
  const SearchSpec& pdf = e.state()->search_spec[13];
  ASSERT_EQ(pdf.marker_count, 3u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(pdf.markers[2].value)), "/Linearized");
  // Index 12, mpg, carries a single marker.
  EXPECT_EQ(e.state()->search_spec[12].marker_count, 1u);
}

TEST(Registration, SingleNames) {
  struct Case {
    const char* name;
    const char* extension;
    int type_id;
    const char* header;
    unsigned header_length;
    int case_sensitive;
  } cases[] = {
      {"jpeg", "jpg", 0, "\xff\xd8\xff", 3, 1},   {"vjpeg", "mov", 19, "pnot", 4, 1},
      {"html", "htm", 8, "<html", 5, 0},          {"office", "ole", 15, "\xd0\xcf\x11\xe0", 4, 1},
      {"gz", "gz", 16, "\x1f\x8b", 2, 1},         {"rar", "rar", 25, "Rar!\x1a\x07\x00", 7, 1},
  };
  // Each name is registered into a new state, so it lands at index 0 and makes exactly one folder
  // named by its extension. vjpeg makes a mov folder with its own type id, and html alone matches
  // case-insensitively.
  for (const Case& c : cases) {
    EngineHarness e;
    ASSERT_EQ(set_search_def(e.state(), c.name, 0, 0), 1) << c.name;
    const SearchSpec& s = e.state()->search_spec[0];
    EXPECT_STREQ(s.extension, c.extension);
    EXPECT_EQ(s.type_id, c.type_id);
    EXPECT_EQ(memcmp(s.header, c.header, c.header_length), 0) << c.name;
    EXPECT_EQ(s.case_sensitive, c.case_sensitive);
    EXPECT_EQ(e.Folders(), std::vector<std::string>{c.extension});
  }
  EngineHarness e;
  // Names are matched case-sensitively, and an empty name is unknown; both calls return 0 and
  // leave spec_count at 0.
  EXPECT_EQ(set_search_def(e.state(), "JPG", 0, 0), 0);
  EXPECT_EQ(set_search_def(e.state(), "", 0, 0), 0);
  EXPECT_EQ(e.state()->spec_count, 0);
}

TEST(Registration, MaxLengthOverrideIsCarriedInTwoHalves) {
  EngineHarness e;
  // The third argument is the low 32 bits and the fourth the high ones: 5 and 1 give 4294967301.
  set_search_def(e.state(), "jpg", 5, 1);
  EXPECT_EQ(e.state()->search_spec[0].max_length, (1ull << 32) + 5);
}

TEST(Registration, TypeListsOnTheCommandLine) {
  struct Case {
    std::vector<std::string> args;
    int result;
    std::vector<std::string> folders;
  } cases[] = {
      {{"-q"}, kSearchOk, {"jpg", "gif", "bmp", "wmv", "mov", "rif", "htm", "ole", "zip", "rar",
                           "exe", "png", "mpg", "pdf"}},
      {{"-t", "jpg,jpg"}, kSearchOk, {"jpg", "jpg"}},
      {{"-t", "mpg,avi,wmv,mov,wav,vjpeg,rif"}, kSearchOk,
       {"mpg", "avi", "wmv", "mov", "wav", "mov", "rif"}},
      {{"-t", "jpg,,gif"}, kSearchUnknownType, {"jpg"}},
      {{"-t", "jpg,"}, kSearchUnknownType, {"jpg"}},
      {{"-t", "nosuch"}, kSearchUnknownType, {}},
      {{"-x"}, kSearchUsageError, {}},
      {{"-h"}, kSearchExit, {}},
  };
  // Without -t the all list is used. Duplicates and vjpeg each add a further folder. With an empty
  // item, the names before it stay registered and the result is kSearchUnknownType. -x and -h
  // register nothing.
  for (const Case& c : cases) {
    sPodDir* partition = NewPodDir(nullptr, "partition");
    testing::internal::CaptureStderr();
    EXPECT_EQ(SearchWith(c.args, partition), c.result) << c.args[0];
    testing::internal::GetCapturedStderr();
    std::vector<std::string> folders;
    // Folders are read in the partition's child order, which follows the order of registration.
    for (sPodDir* d = partition->first_child; d; d = d->next) folders.push_back(d->name);
    EXPECT_EQ(folders, c.folders) << c.args[0];
    FreeDeviceList(partition);
  }
}

TEST(Registration, OptionWithoutItsArgumentIsAUsageError) {
  char name[] = "search";
  char option[] = "-t";
  char* argv[] = {name, option, nullptr};
  testing::internal::CaptureStderr();
  // argc of 2 leaves -t without its value, which gives a usage error and a hint on standard error.
  EXPECT_EQ(search(2, argv, nullptr, nullptr, nullptr), kSearchUsageError);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Try `search -h` for more information."),
            std::string::npos);
}

TEST(Registration, ExtractorChangingExtensionKeepsTheFolderName) {
  EngineHarness e;
  set_search_def(e.state(), "ole", 0, 0);
  // The folder name is fixed at registration, so changing the extension afterwards leaves the
  // folder named ole.
  e.state()->search_spec[0].extension = "doc";
  EXPECT_EQ(e.Folders(), std::vector<std::string>{"ole"});
}

}  // namespace
