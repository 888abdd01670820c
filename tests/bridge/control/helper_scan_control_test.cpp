/*
 * Checks pause, resume and stop against a real helper that scans a 4 GiB image whose photos all
 * lie in its first 80 sectors. The rest of the image is a hole, so the scan is still running when
 * the controls arrive.
 */
#include <gtest/gtest.h>

#include <string>

#include "helper_session.h"

namespace {

// A card image of real photos followed by a long hole, so that the scan is still
// running while it is paused, resumed and stopped.
class HelperScanControl : public HelperSession {
 protected:
  uint64_t ImageSize() const override { return 4ULL << 30; }
};

}  // namespace

TEST_F(HelperScanControl, PauseResumeStopOfARealScan) {
  std::string partition = AddImage(image_);
  ASSERT_EQ(partition, image_);
  SessionLog log;
  Send("COMMAND:FindRecoveryDirList:{1:" + partition + "}");
  ASSERT_TRUE(ReadUntil(reader_.get(), &log, "COMMAND:FindRecoveryDirList:percent:"));
  Send("COMMAND:PauseSearch:{1}");
  ASSERT_TRUE(ReadUntil(reader_.get(), &log, "COMMAND:PauseSearch:{}"));
  ASSERT_EQ(log.finishes, 0) << "the scan ended before it could be paused";
  SessionLog paused;
  RecordQuiet(reader_.get(), &paused, 300);
  EXPECT_TRUE(paused.all.empty()) << "a paused scan reports nothing";

  Send("COMMAND:ResumeSearch:{2}");
  ASSERT_TRUE(ReadUntil(reader_.get(), &log, "COMMAND:ResumeSearch:{}"));
  // The stop and a pause numbered 2 share one write; the expectations below allow only one
  // PauseSearch answer, so that pause must get none.
  Send("COMMAND:StopSearch:{3}COMMAND:PauseSearch:{2}");
  ASSERT_TRUE(ReadUntil(reader_.get(), &log, "COMMAND:StopSearch:{}"));
  RecordQuiet(reader_.get(), &log, 500);
  EXPECT_EQ(log.finishes, 1);
  EXPECT_EQ(Count(log.others, "COMMAND:PauseSearch:{}"), 1) << "the stale pause is not answered";
  EXPECT_EQ(log.files.size(), placed_.size()) << "every file before the hole was reported";
  ASSERT_FALSE(log.percents.empty());
  // Because the scan was stopped early, its last percentage stays below 100.
  EXPECT_LT(log.percents.back(), 100);
}
