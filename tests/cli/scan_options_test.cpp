/*
 * Tests the scan argument parser directly. ParseRecoveryTypeWords turns comma-separated type words
 * into a bit set, and ParseScanArguments fills ScanOptions from arguments given in any order.
 * Parse passes the arguments without a leading program name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/scan_options.h"

namespace {

struct Parsed {
  bool ok;
  ScanOptions options;
  std::string error;
};

Parsed Parse(std::vector<std::string> args) {
  std::vector<char*> argv;
  // The pointers refer into args, which lives until the parse returns.
  for (std::string& a : args) argv.push_back(&a[0]);
  Parsed p;
  p.ok = ParseScanArguments(static_cast<int>(argv.size()), argv.data(), &p.options, &p.error);
  return p;
}

}  // namespace

TEST(ParseRecoveryTypeWords, WordsMakeTheRecoveryType) {
  // photo is 1, media 2 and document 4, and the words are OR-ed, so photo,document gives 5. all
  // anywhere gives 0 and a repeat changes nothing. Empty words, unknown words and a different case
  // all fail.
  struct Case {
    const char* words;
    bool ok;
    int type;
  } cases[] = {
      {"all", true, 0},           {"photo", true, 1},
      {"media", true, 2},         {"document", true, 4},
      {"photo,media", true, 3},   {"document,photo", true, 5},
      {"photo,media,document", true, 7},
      {"photo,all", true, 0},     {"photo,photo", true, 1},
      {"", false, -1},            {"photos", false, -1},
      {"photo,", false, -1},      {",photo", false, -1},
      {"Photo", false, -1},       {"photo,,media", false, -1},
  };
  for (const Case& c : cases) {
    int type = -1;
    // type is checked only on success, because a failed parse makes no promise about it.
    EXPECT_EQ(ParseRecoveryTypeWords(c.words, &type), c.ok) << c.words;
    if (c.ok) {
      EXPECT_EQ(type, c.type) << c.words;
    }
  }
}

TEST(ParseScanArguments, TakesSourceTypeOutAndJsonInAnyOrder) {
  Parsed p = Parse({"--out", "rescued", "card.img", "--type=photo,document", "--json"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.source, "card.img");
  EXPECT_EQ(p.options.out_dir, "rescued");
  EXPECT_EQ(p.options.type, 5);
  EXPECT_TRUE(p.options.json);

  Parsed plain = Parse({"/dev/sdb1"});
  ASSERT_TRUE(plain.ok);
  EXPECT_EQ(plain.options.type, 0);
  EXPECT_TRUE(plain.options.out_dir.empty());
  EXPECT_FALSE(plain.options.json);

  // Repeated --type options add up: photo then media gives 3.
  Parsed repeated = Parse({"x.img", "--type", "photo", "--type", "media"});
  ASSERT_TRUE(repeated.ok);
  EXPECT_EQ(repeated.options.type, 3);
}

TEST(ParseScanArguments, RefusesWhatItCannotUse) {
  // Each of these must fail with a message: no source, two sources, an option missing or with an
  // empty value, an unknown type word, or an unknown option.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--json"},
      {"a.img", "b.img"},
      {"a.img", "--type"},
      {"a.img", "--type", "videos"},
      {"a.img", "--out"},
      {"a.img", "--out="},
      {"a.img", "--verbose"},
  };
  for (const auto& args : bad) {
    Parsed p = Parse(args);
    EXPECT_FALSE(p.ok) << (args.empty() ? "(none)" : args.back());
    EXPECT_FALSE(p.error.empty());
  }
}
