#include "common/string_util.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

TEST(StringUtilTest, YearIsTheTextAfterTheLastSpaceOfTheBuildDate) {
  EXPECT_STREQ(StringUtil::YearOfBuildDate("May 20 2014"), "2014");
  // The compiler pads single-digit days with a second space.
  EXPECT_STREQ(StringUtil::YearOfBuildDate("Jan  5 2031"), "2031");
}

TEST(StringUtilTest, CompileYearIsThisBuildsYear) {
  const char* year = StringUtil::GetCompileYear();
  EXPECT_EQ(strlen(year), 4u);
  EXPECT_STREQ(year, &__DATE__[7]);  // "Mmm dd yyyy"
}

}  // namespace
