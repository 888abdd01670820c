/*
 * Tests the Boyer-Moore table builder, the wildcard-aware compare and the search built on them.
 * For a pattern of length n, a byte's shift is n-1 minus its last position, and n when it is
 * absent; the last byte itself takes part, so its shift is 0. A '?' matches any byte and lowers
 * every shift to the wildcard's own value, and the case-insensitive mode gives both cases of a
 * letter the same shift.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "carving/bm_search.h"

namespace {

// Views a char string as the byte pointer the search functions take.
const byte* B(const char* s) { return reinterpret_cast<const byte*>(s); }

struct Table {
  unsigned t[256];
  // The pattern length is taken from strlen, so the patterns used here contain no NUL.
  Table(const char* pattern, int case_sensitive) {
    init_bm_table(B(pattern), t, static_cast<unsigned>(strlen(pattern)), case_sensitive, 0);
  }
  // Indexes through byte, so chars above 127 map to entries 128 to 255 and never to a negative
  // index.
  unsigned operator[](char c) const { return t[static_cast<byte>(c)]; }
};

TEST(BmTable, ShiftsCountFromTheLastByteAndLaterPositionsWin) {
  Table tab("abca", 1);
  EXPECT_EQ(tab['a'], 0u);  // last byte also occurs first: the later position wins
  EXPECT_EQ(tab['b'], 2u);
  EXPECT_EQ(tab['c'], 1u);
  // Absent bytes, including 'A' in a case-sensitive table, get the full length 4.
  EXPECT_EQ(tab['z'], 4u);
  EXPECT_EQ(tab['A'], 4u);
}

TEST(BmTable, CaseInsensitivePatternGivesBothCasesTheSameShift) {
  Table tab("<html", 0);
  for (const char* pair : {"hH", "tT", "mM", "lL"}) EXPECT_EQ(tab[pair[0]], tab[pair[1]]);
  // In "<html", 'h' sits at position 1, so its shift is 5-1-1 = 3, and '<' at position 0 gets 4.
  EXPECT_EQ(tab['h'], 3u);
  EXPECT_EQ(tab['<'], 4u);
}

TEST(BmTable, WildcardSetsEveryEntryAndEmptyPatternLeavesZeros) {
  Table wild("a?c", 1);
  EXPECT_EQ(wild['z'], 1u);
  EXPECT_EQ(wild['a'], 1u);  // the wildcard after it overrides every earlier shift
  EXPECT_EQ(wild['c'], 0u);
  unsigned empty[256];
  // Filling with 0xff first shows that every entry is written, as 0.
  memset(empty, 0xff, sizeof empty);
  init_bm_table(B(""), empty, 0, 1, 0);
  for (unsigned v : empty) EXPECT_EQ(v, 0u);
}

TEST(MemWildcardCmp, Cases) {
  struct Case {
    const char* pattern;
    const char* text;
    int case_sensitive;
    bool equal;
  } cases[] = {
      {"abc", "abc", 1, true},   {"a?c", "axc", 1, true},  {"abc", "ABC", 1, false},
      {"abc", "ABC", 0, true},   {"<HTML", "<html", 0, true}, {"a[", "a{", 0, false},
      {"ab", "ac", 0, false},    {"", "x", 1, true},
  };
  for (const Case& c : cases) {
    int r = memwildcardcmp(B(c.pattern), B(c.text), static_cast<unsigned>(strlen(c.pattern)),
                           c.case_sensitive);
    EXPECT_EQ(r == 0, c.equal) << c.pattern << " vs " << c.text;
  }
  // A mismatch returns the difference of the first differing bytes, here 'b'-'d' = -2.
  EXPECT_EQ(memwildcardcmp(B("ab"), B("ad"), 2, 1), 'b' - 'd');
}

TEST(BmSearch, FindsFirstMatchOrNothing) {
  // The text holds a partial "PK" at offset 2, a full match at 5 and another at 11.
  std::string text = "xxPKxPK\x03\x04yyPK\x03\x04";
  Table tab("PK\x03\x04", 1);
  const byte* t = B(text.c_str());
  byte* hit = bm_search(B("PK\x03\x04"), 4, t, static_cast<unsigned>(text.size()), tab.t, 1, 0);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit - t, 5);
  // With skip argument 9, beyond the first match's last byte at 8, the search finds the match at
  // 11.
  byte* next = bm_search_skipn(B("PK\x03\x04"), 4, t, static_cast<unsigned>(text.size()), tab.t, 1,
                               0, 6 + 3);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next - t, 11);
  // Only 8 bytes are searched, while the match at 5 needs bytes 5 to 8, so nothing is found.
  EXPECT_EQ(bm_search(B("PK\x03\x04"), 4, t, 8, tab.t, 1, 0), nullptr);
  // An empty pattern matches at the start of the text.
  EXPECT_EQ(bm_search(B(""), 0, t, 8, tab.t, 1, 0), t);
}

TEST(BmSearch, CaseInsensitiveAndWildcardPatterns) {
  Table html("<html", 0);
  std::string text = "....<HtMl>";
  byte* hit = bm_search(B("<html"), 5, B(text.c_str()), static_cast<unsigned>(text.size()), html.t,
                        0, 0);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit - B(text.c_str()), 4);
  Table wild("R??F", 1);
  std::string riff = "zzRIFFzz";
  hit = bm_search(B("R??F"), 4, B(riff.c_str()), 8, wild.t, 1, 0);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit - B(riff.c_str()), 2);
}

}  // namespace
