/*
 * Drives the in-process dispatcher through a socket pair with a fake core. The tests check which
 * control commands are answered, how many finishes a scan sends, and how scan requests, frees and
 * previews wait behind a running scan. They also check that malformed or unknown requests never
 * leave the client waiting. Each test gets a fresh folder, a 64 KiB medium file and a new harness.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "dispatcher_harness.h"
#include "helper_process.h"
#include "session_log.h"
#include "support/image_builder.h"

namespace {

// The dispatcher and receive loop in this process over a socket pair, a fake core
// whose scans run until stopped, and the client's end read by a UnitReader.
class ScanControl : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = MakeTestFolder("control");
    ImageBuilder medium(3);
    medium.Fill(64 * 1024);
    medium_bytes_ = medium.bytes();
    // Write returns the medium's path, which the fake partitions open.
    core_.medium = medium.Write(folder_ + "/medium.img");
    opener_ = {-1, -1, 1};
    // The harness starts its threads here and reader_ needs its client end, so this order is
    // fixed; TearDown destroys the harness first to join those threads.
    harness_ = std::make_unique<DispatcherHarness>(&core_, &opener_);
    reader_ = std::make_unique<UnitReader>(harness_->client());
  }
  void TearDown() override {
    harness_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  void Send(const std::string& text) { SendText(harness_->client(), text); }
  void ListDevices() {
    Send("COMMAND:GetDeviceList:{}");
    ASSERT_TRUE(ReadUntil(reader_.get(), &log_, "COMMAND:GetDeviceList:{"));
  }
  void StartScanAndSeeProgress(const char* path = "/fake/p1") {
    Send(std::string("COMMAND:FindRecoveryDirList:{1:") + path + "}");
    ASSERT_TRUE(ReadUntil(reader_.get(), &log_, "COMMAND:FindRecoveryDirList:percent:"));
  }
  bool Acknowledged(const std::string& name) {
    return ReadUntil(reader_.get(), &log_, "COMMAND:" + name + ":{}");
  }

  std::string folder_;
  std::vector<unsigned char> medium_bytes_;
  FakeCore core_;
  FileOpener opener_;
  std::unique_ptr<DispatcherHarness> harness_;
  std::unique_ptr<UnitReader> reader_;
  SessionLog log_;
};

using DispatcherCommands = ScanControl;

}  // namespace

TEST_F(ScanControl, PauseResumeStopAreAcknowledgedAndStaleNumbersIgnored) {
  ListDevices();
  StartScanAndSeeProgress();
  Send("COMMAND:PauseSearch:{1}");
  ASSERT_TRUE(Acknowledged("PauseSearch"));
  SessionLog paused;
  RecordQuiet(reader_.get(), &paused, 300);
  EXPECT_TRUE(paused.all.empty()) << "a paused scan reports nothing";

  Send("COMMAND:ResumeSearch:{2}");
  ASSERT_TRUE(Acknowledged("ResumeSearch"));
  ASSERT_TRUE(ReadUntil(reader_.get(), &log_, "COMMAND:FindRecoveryDirList:percent:"));

  // The pause reuses number 1 and is expected to go unanswered, while the stop numbered 4 ends the
  // scan.
  Send("COMMAND:PauseSearch:{1}COMMAND:StopSearch:{4}");
  ASSERT_TRUE(Acknowledged("StopSearch"));
  // After the stop, the pause numbered 3 and the resume numbered 4 are expected to get no reply,
  // which leaves one answer of each kind.
  Send("COMMAND:PauseSearch:{3}COMMAND:ResumeSearch:{4}");
  RecordQuiet(reader_.get(), &log_, 300);
  EXPECT_EQ(log_.finishes, 1);
  EXPECT_EQ(Count(log_.others, "COMMAND:PauseSearch:{}"), 1) << "stale numbers get no reply";
  EXPECT_EQ(Count(log_.others, "COMMAND:ResumeSearch:{}"), 1);
  for (size_t i = 1; i < log_.percents.size(); ++i) EXPECT_GT(log_.percents[i], log_.percents[i - 1]);
}

TEST_F(ScanControl, ControlWithoutAScanIsAnsweredAtOnce) {
  // All three controls arrive in one write with no scan running, and each is expected to be
  // answered.
  Send("COMMAND:PauseSearch:{1}COMMAND:ResumeSearch:{2}COMMAND:StopSearch:{3}");
  EXPECT_TRUE(Acknowledged("PauseSearch"));
  EXPECT_TRUE(Acknowledged("ResumeSearch"));
  EXPECT_TRUE(Acknowledged("StopSearch"));
}

TEST_F(ScanControl, StopWhilePausedEndsTheScanWithOneFinish) {
  ListDevices();
  StartScanAndSeeProgress();
  Send("COMMAND:PauseSearch:{1}");
  ASSERT_TRUE(Acknowledged("PauseSearch"));
  Send("COMMAND:StopSearch:{2}");
  ASSERT_TRUE(Acknowledged("StopSearch"));
  RecordQuiet(reader_.get(), &log_, 300);
  EXPECT_EQ(log_.finishes, 1);
}

TEST_F(ScanControl, ScanThatEndsByItselfSendsOneFinishAndRisingPercentages) {
  // With 25 steps and no sleep the scan ends by itself. Files at steps 0, 10 and 20 give three
  // files, the last "20.jpg", and the last progress, 25 of 25, is expected as 100.
  core_.steps = 25;
  core_.step_micros = 0;
  ListDevices();
  Send("COMMAND:FindRecoveryDirList:{1:/fake/p1}");
  ASSERT_TRUE(ReadUntil(reader_.get(), &log_, kFinish));
  RecordQuiet(reader_.get(), &log_, 200);
  EXPECT_EQ(log_.finishes, 1);
  ASSERT_EQ(log_.files.size(), 3u);
  EXPECT_EQ(log_.files[2].name, "20.jpg");
  ASSERT_FALSE(log_.percents.empty());
  EXPECT_GT(log_.percents.front(), 0);
  EXPECT_EQ(log_.percents.back(), 100);
  for (size_t i = 1; i < log_.percents.size(); ++i) EXPECT_GT(log_.percents[i], log_.percents[i - 1]);
}

TEST_F(ScanControl, ScanRequestWhileAScanRunsStartsAfterItsFinish) {
  ListDevices();
  StartScanAndSeeProgress();
  // The second request waits: two more percent units arrive while only one scan has started and no
  // finish has come.
  Send("COMMAND:FindRecoveryDirList:{1:/fake/p2}");
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(ReadUntil(reader_.get(), &log_, "COMMAND:FindRecoveryDirList:percent:"));
  EXPECT_EQ(core_.scans_started, 1);
  EXPECT_EQ(log_.finishes, 0);
  Send("COMMAND:StopSearch:{1}");
  ASSERT_TRUE(ReadUntil(reader_.get(), &log_, kFinish));
  // first_finish marks the log's size at the first finish, so that units of the second scan can be
  // shown to follow it.
  size_t first_finish = log_.all.size();
  ASSERT_TRUE(ReadUntil(reader_.get(), &log_, "COMMAND:FindRecoveryDirList:percent:"));
  EXPECT_EQ(core_.scans_started, 2);
  Send("COMMAND:StopSearch:{2}");
  ASSERT_TRUE(ReadUntil(reader_.get(), &log_, kFinish));
  RecordQuiet(reader_.get(), &log_, 200);
  EXPECT_EQ(log_.finishes, 2);
  EXPECT_EQ(Count(log_.others, "COMMAND:StopSearch:{}"), 2);
  EXPECT_GT(log_.all.size(), first_finish);
}

TEST_F(ScanControl, FreeOfTheScannedPartitionWaitsForTheScansEnd) {
  ListDevices();
  StartScanAndSeeProgress();
  // The free and the stop share one write, so the free is queued while the scan still runs.
  Send("COMMAND:FreeSubPodDir:{/fake/p1}COMMAND:StopSearch:{1}");
  ASSERT_TRUE(ReadUntil(reader_.get(), &log_, kFinish));
  // The free ran after the finish; a new scan then starts on an emptied partition.
  core_.steps = 15;
  core_.step_micros = 0;
  Send("COMMAND:FindRecoveryDirList:{1:/fake/p1}");
  ASSERT_TRUE(ReadUntil(reader_.get(), &log_, kFinish));
  EXPECT_EQ(log_.finishes, 2);
}

TEST_F(ScanControl, PreviewAfterTheTreeWasFreedWritesNothing) {
  ListDevices();
  StartScanAndSeeProgress();
  std::string out = folder_ + "/preview.jpg";
  // Freeing the device tree and previewing share one write during a scan, and the stop comes
  // separately. The preview reply is expected after the finish, and no file is expected to be
  // written.
  Send("COMMAND:FreeDevicePartition:{}COMMAND:PreviewSelectedFile:" +
       FileObject("4.jpg", out, 2048, 100));
  Send("COMMAND:StopSearch:{1}");
  ASSERT_TRUE(ReadUntil(reader_.get(), &log_, "COMMAND:PreviewSelectedFile:{"));
  EXPECT_EQ(log_.others.back(), "COMMAND:PreviewSelectedFile:{" + out + "}");
  EXPECT_EQ(log_.finishes, 1) << "the free waited for the scan";
  EXPECT_NE(access(out.c_str(), F_OK), 0);
}

TEST_F(ScanControl, PreviewDuringAScanCopiesAtOnce) {
  ListDevices();
  StartScanAndSeeProgress();
  std::string out = folder_ + "/preview.bin";
  // Offset 1000 and size 3000 ask for medium bytes 1000 to 3999, which are compared below with the
  // medium built in SetUp.
  Send("COMMAND:PreviewSelectedFile:" + FileObject("5.jpg", out, 1000, 3000));
  ASSERT_TRUE(ReadUntil(reader_.get(), &log_, "COMMAND:PreviewSelectedFile:{"));
  EXPECT_EQ(log_.finishes, 0);
  std::vector<unsigned char> expected(medium_bytes_.begin() + 1000, medium_bytes_.begin() + 4000);
  EXPECT_EQ(ReadWholeFile(out), expected);
}

TEST_F(DispatcherCommands, OpenCasesAreAnsweredSoTheClientNeverWaits) {
  std::string out = folder_ + "/early.jpg";
  // A scan request without the ':' between number and path, and one for an unknown partition, each
  // still get a finish.
  Send("COMMAND:FindRecoveryDirList:{1/fake/p1}");
  ASSERT_TRUE(ReadUntil(reader_.get(), &log_, kFinish)) << "request without ':'";
  Send("COMMAND:FindRecoveryDirList:{1:/fake/none}");
  ASSERT_TRUE(ReadUntil(reader_.get(), &log_, kFinish)) << "no such partition";
  // With no scan yet, a preview is answered with its output path but writes nothing.
  Send("COMMAND:PreviewSelectedFile:" + FileObject("4.jpg", out, 0, 10));
  ASSERT_TRUE(ReadUntil(reader_.get(), &log_, "COMMAND:PreviewSelectedFile:"));
  EXPECT_EQ(log_.others.back(), "COMMAND:PreviewSelectedFile:{" + out + "}");
  EXPECT_NE(access(out.c_str(), F_OK), 0) << "no scan yet: nothing written";
  // A size that is not a number still gets a reply that names the path.
  Send("COMMAND:PreviewSelectedFile:{\"path\":\"/x/y\",\"size\":\"big\"}");
  ASSERT_TRUE(ReadUntil(reader_.get(), &log_, "COMMAND:PreviewSelectedFile:"));
  EXPECT_EQ(log_.others.back(), "COMMAND:PreviewSelectedFile:{/x/y}");
  // A recovery with a bad name, an unknown command and a free of an unknown path get no reply, so
  // the add that follows gives the third reply, after the two previews.
  Send("COMMAND:RecoverySelectedFile:{\"name\":1}COMMAND:Nonsense:{}COMMAND:FreeSubPodDir:{/no}");
  Send("COMMAND:AddDeviceAndPartition:{" + core_.medium + "}");
  ASSERT_TRUE(ReadUntil(reader_.get(), &log_, "COMMAND:AddDeviceAndPartition:"));
  EXPECT_EQ(log_.others.size(), 3u) << "a malformed recovery and unknown names get no reply";
  EXPECT_NE(log_.others.back().find("\"children_dir\":[{\"name\":\"medium.img\""), std::string::npos);
  // The two finishes are those of the two failed scan requests.
  EXPECT_EQ(log_.finishes, 2);
}
