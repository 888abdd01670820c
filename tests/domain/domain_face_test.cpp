/*
 * Tests DomainFace::LoadFace, which parses a skin XML file into gFaceConfigMap as one wxRect per
 * full element path, and the getters that read it back. Each test writes its XML into a scratch
 * folder and starts and ends with an empty table, because the map is global and would otherwise
 * carry keys between tests.
 */
#include "domain/domain_face.h"

#include <string>

#include <gtest/gtest.h>

#include "common/scratch_dir.h"

namespace {

// Loads one skin description per test into an empty table.
class DomainFaceTest : public ::testing::Test {
 protected:
  void SetUp() override { DomainFace::ClearFace(); }
  void TearDown() override { DomainFace::ClearFace(); }

  int Load(const std::string& xml) {
    path_ = scratch_.Write("face.xml", xml);
    return DomainFace::LoadFace(path_);
  }

  // count is 1 only when LoadFace stored a record for exactly this path; GetRecord alone cannot
  // tell a missing key from one whose fields are all zero.
  bool Has(const char* key) const { return gFaceConfigMap->count(key) == 1; }
  wxRect Record(const char* key) const { return DomainFace::GetRecord(key); }

  ScratchDir scratch_;
  std::string path_;
};

TEST_F(DomainFaceTest, KeysAreFullElementPaths) {
  ASSERT_EQ(Load("<face><type-window><tiptext><colour x='1' y='2' width='3'/></tiptext>"
                 "</type-window><tiptext><colour x='9'/></tiptext></face>"),
            0);
  EXPECT_EQ(Record("/face/type-window/tiptext/colour"), wxRect(1, 2, 3, 0));
  EXPECT_EQ(Record("/face/tiptext/colour"), wxRect(9, 0, 0, 0));
  // Elements without attributes, like this tiptext and the root, get no entry.
  EXPECT_FALSE(Has("/face/type-window/tiptext"));
  EXPECT_FALSE(Has("/face"));
}

TEST_F(DomainFaceTest, ElementIsBothValueAndContainer) {
  Load("<face><toolwindow height='80'><logo x='18' y='16'/></toolwindow></face>");
  EXPECT_EQ(Record("/face/toolwindow"), wxRect(0, 0, 0, 80));
  EXPECT_EQ(Record("/face/toolwindow/logo"), wxRect(18, 16, 0, 0));
}

TEST_F(DomainFaceTest, AttributeNamesChooseTheField) {
  // Trace for c: X is not x, so X, other and last each write height in turn, 5 then 1 then 4,
  // leaving 4; only exact x, y and width pick their own field.
  Load("<face><a y='7'/><b size='12'/><c X='5' other='1' last='4'/><d width='3' x='1'/></face>");
  EXPECT_EQ(Record("/face/a"), wxRect(0, 7, 0, 0));
  EXPECT_EQ(Record("/face/b"), wxRect(0, 0, 0, 12));
  EXPECT_EQ(Record("/face/c"), wxRect(0, 0, 0, 4));  // names are case-sensitive; the last wins
  EXPECT_EQ(Record("/face/d"), wxRect(1, 0, 3, 0));
}

TEST_F(DomainFaceTest, ValuesAreReadLikeAtoi) {
  Load("<face><v x='12abc' y='abc' width='-7' h=' 5'/><w x='+3' y='' width='0x10'/></face>");
  // atoi skips leading spaces and stops at the first non-digit: '12abc' gives 12, ' 5' gives 5,
  // 'abc' and '' give 0, '0x10' gives 0, '+3' gives 3.
  EXPECT_EQ(Record("/face/v"), wxRect(12, 0, -7, 5));
  EXPECT_EQ(Record("/face/w"), wxRect(3, 0, 0, 0));
}

TEST_F(DomainFaceTest, RepeatedKeyKeepsTheLastRecord) {
  Load("<face><k x='1' y='1'/><k y='2'/></face>");
  EXPECT_EQ(Record("/face/k"), wxRect(0, 2, 0, 0));
}

TEST_F(DomainFaceTest, ColoursUseTheLowEightBits) {
  Load("<face><c x='256' y='300' width='255' alpha='511'/></face>");
  // Each channel keeps value & 255: 256 gives 0, 300 gives 44 (300 - 256) and alpha 511 gives 255.
  EXPECT_EQ(DomainFace::GetColour("/face/c"), wxColour(0, 44, 255, 255));
  EXPECT_EQ(DomainFace::GetColourWithAlpha("/face/c"), wxColour(0, 44, 255, 255));
  Load("<face><c x='1' y='2' width='3' alpha='40'/></face>");
  EXPECT_EQ(DomainFace::GetColourWithAlpha("/face/c"), wxColour(1, 2, 3, 40));
}

TEST_F(DomainFaceTest, SyntaxErrorIsReportedAndKeepsWhatCameBefore) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(Load("<face>\n<a x='1'/>\n<b x='2'>\n</c>\n<d x='4'/></face>"), 0);
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find(" at line 4 ->" + path_ + "\n"), std::string::npos) << message;
  EXPECT_EQ(Record("/face/a"), wxRect(1, 0, 0, 0));
  EXPECT_TRUE(Has("/face/b"));
  EXPECT_FALSE(Has("/face/d"));
}

TEST_F(DomainFaceTest, UnclosedRootKeepsItsEntriesSilently) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(Load("<face><a x='1'/>"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(Has("/face/a"));
}

TEST_F(DomainFaceTest, MissingFileIsMinusOne) {
  EXPECT_EQ(DomainFace::LoadFace(scratch_.File("absent.xml")), -1);
  EXPECT_TRUE(gFaceConfigMap->empty());
}

TEST_F(DomainFaceTest, DescriptionsLongerThanOneBlockAreReadWhole) {
  std::string xml = "<face>";
  for (int i = 0; i < 200; ++i) xml += "<item" + std::to_string(i) + " x='" + std::to_string(i) + "'/>";
  xml += "</face>";
  // Over 3000 bytes, so item199 appears only if the whole file is read across more than one block.
  ASSERT_GT(xml.size(), 3000u);
  Load(xml);
  EXPECT_EQ(gFaceConfigMap->size(), 200u);
  EXPECT_EQ(Record("/face/item199").x, 199);
}

TEST_F(DomainFaceTest, UndefinedKeyReadsAsZerosAndIsLoggedOnce) {
  Load("<face/>");
  testing::internal::CaptureStderr();
  EXPECT_EQ(Record("/face/nowhere"), wxRect(0, 0, 0, 0));
  EXPECT_EQ(Record("/face/nowhere"), wxRect(0, 0, 0, 0));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("/face/nowhere"), std::string::npos);
  // First and last match at the same place means the name was logged once though it was looked up
  // twice.
  EXPECT_EQ(log.find("/face/nowhere"), log.rfind("/face/nowhere"));
  EXPECT_FALSE(Has("/face/nowhere"));
}

}  // namespace
