/*
 * Runs whole sessions against a live helper through the HelperSession fixture, which provides a
 * built photo image, the files placed in it, and Ask, Send, AddImage and Scan. The tests cover the
 * device list reply, scanning and byte-exact recovery, how a stop holds back recoveries until the
 * next begin, two units sent in one write, paths containing framing characters, and a helper that
 * keeps serving after malformed input. Scan results are compared with the placed files in order,
 * by name, offset and size.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include <rapidjson/document.h>
#include <sys/stat.h>
#include <unistd.h>

#include "helper_session.h"
#include "support/image_builder.h"

namespace {

// Compares by index, so the scan must report files in the same order as they were placed; the size
// is asserted first so that indexing stays inside both vectors.
void ExpectFoundEveryPlacedFile(const SessionLog& scan, const std::vector<PlacedFile>& placed) {
  ASSERT_EQ(scan.files.size(), placed.size());
  for (size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(scan.files[i].name, placed[i].name);
    EXPECT_EQ(scan.files[i].offset, placed[i].offset);
    EXPECT_EQ(scan.files[i].size, placed[i].bytes.size()) << placed[i].name;
  }
}

}  // namespace

TEST_F(HelperSession, DeviceListIsTheRootObject) {
  std::string reply = Ask("COMMAND:GetDeviceList:{}", "COMMAND:GetDeviceList:");
  rapidjson::Document root;
  // The JSON starts right after the command prefix of the reply.
  root.Parse(reply.c_str() + strlen("COMMAND:GetDeviceList:"));
  ASSERT_FALSE(root.HasParseError()) << reply;
  EXPECT_STREQ(root["name"].GetString(), "root");
  // children_dir is optional, as it is for a folder without children.
  if (root.HasMember("children_dir")) {
    EXPECT_TRUE(root["children_dir"].IsArray());
  }
}

TEST_F(HelperSession, ImageOfRealPhotosIsScannedAndRecoveredByteForByte) {
  Ask("COMMAND:GetDeviceList:{}", "COMMAND:GetDeviceList:");
  std::string partition = AddImage(image_);
  // The partition is named by the image path itself.
  ASSERT_EQ(partition, image_);
  SessionLog scan = Scan(partition);
  EXPECT_EQ(scan.finishes, 1);
  ExpectFoundEveryPlacedFile(scan, placed_);
  ASSERT_FALSE(scan.percents.empty());
  // Progress must start above 0 and end at exactly 100, with one finish message.
  EXPECT_GT(scan.percents.front(), 0);
  EXPECT_EQ(scan.percents.back(), 100);

  std::string out = folder_ + "/recovered";
  ASSERT_EQ(mkdir(out.c_str(), 0755), 0);
  // The begin announces how many recoveries follow, one for each reported file.
  Send("COMMAND:kRecoverySelectedFileBegin:{" + std::to_string(scan.files.size()) + "}");
  for (const ReportedFile& file : scan.files) {
    std::string path = out + "/" + file.name;
    EXPECT_EQ(Ask("COMMAND:RecoverySelectedFile:" + FileObject(file.name, path, file.offset, file.size),
                  "COMMAND:RecoverySelectedFile:"),
              "COMMAND:RecoverySelectedFile:{" + path + "}");
  }
  for (const PlacedFile& file : placed_) {
    std::string path = out + "/" + file.name;
    EXPECT_EQ(ReadWholeFile(path), file.bytes) << file.name;
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // Outputs belong to the user and group that run the test.
    EXPECT_EQ(info.st_uid, getuid());
    EXPECT_EQ(info.st_gid, getgid());
  }
}

TEST_F(HelperSession, StopRecoveryLeavesTenRecoveriesUnansweredUntilTheNextBegin) {
  ASSERT_EQ(Scan(AddImage(image_)).files.size(), placed_.size());
  // The stop is answered at once with empty braces.
  EXPECT_EQ(Ask("COMMAND:StopRecoveryFile:{5}", "COMMAND:StopRecoveryFile:"),
            "COMMAND:StopRecoveryFile:{}");
  for (int i = 0; i < 10; ++i)
    Send("COMMAND:RecoverySelectedFile:" +
         FileObject("4.jpg", folder_ + "/skipped" + std::to_string(i), placed_[0].offset, 100));
  std::string after = folder_ + "/after.jpg";
  Send("COMMAND:kRecoverySelectedFileBegin:{1}");
  // The first reply read after the stop must belong to this recovery, which shows that the ten
  // earlier ones were dropped rather than answered late; none of their files exist and only 100
  // bytes are written here.
  EXPECT_EQ(Ask("COMMAND:RecoverySelectedFile:" + FileObject("4.jpg", after, placed_[0].offset, 100),
                "COMMAND:RecoverySelectedFile:"),
            "COMMAND:RecoverySelectedFile:{" + after + "}")
      << "the first reply after the stop is the one after the new begin";
  for (int i = 0; i < 10; ++i)
    EXPECT_NE(access((folder_ + "/skipped" + std::to_string(i)).c_str(), F_OK), 0);
  EXPECT_EQ(ReadWholeFile(after).size(), 100u);
}

TEST_F(HelperSession, FreeSubPodDirThenANewScanInOneMessage) {
  std::string partition = AddImage(image_);
  ASSERT_EQ(Scan(partition).files.size(), placed_.size());
  // Both units arrive in one write and must be handled in order, so the freed partition is scanned
  // again from the start, with 60000 ms allowed.
  Send("COMMAND:FreeSubPodDir:{" + partition + "}COMMAND:FindRecoveryDirList:{1:" + partition + "}");
  SessionLog again;
  ASSERT_TRUE(ReadUntil(reader_.get(), &again, kFinish, 60000));
  EXPECT_EQ(again.finishes, 1);
  ExpectFoundEveryPlacedFile(again, placed_);
}

TEST_F(HelperSession, PathsWithQuotesBracesAndColonsWork) {
  // The quote, braces, colon and space all appear in the framing and payload syntax, and must pass
  // through unchanged both in the image path and in the output path.
  std::string odd = folder_ + "/a\"b{c}:d e.img";
  ASSERT_EQ(rename(image_.c_str(), odd.c_str()), 0);
  std::string partition = AddImage(odd);
  ASSERT_EQ(partition, odd);
  SessionLog scan = Scan(partition);
  ExpectFoundEveryPlacedFile(scan, placed_);
  std::string out = folder_ + "/p\"r{e}:v.jpg";
  EXPECT_EQ(Ask("COMMAND:PreviewSelectedFile:" + FileObject(placed_[0].name, out, placed_[0].offset,
                                                            placed_[0].bytes.size()),
                "COMMAND:PreviewSelectedFile:"),
            "COMMAND:PreviewSelectedFile:{" + out + "}");
  EXPECT_EQ(ReadWholeFile(out), placed_[0].bytes);
}

TEST_F(HelperSession, MalformedTextNeverStopsTheHelperAndTheScanStillDeliversEverything) {
  std::string partition = AddImage(image_);
  // A fixed seed gives the same 64 KiB of noise on every run.
  std::mt19937 random(42);
  std::string noise(64 * 1024, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  Send(noise);
  Send("COMMAND:PreviewSelectedFile:{\"name\":\"trunc");
  Send("COMMAND:NoSuchCommand:{}COMMAND:RecoverySelectedFile:{\"name\":[1,2],\"dir\":{}}");
  Send("COMMAND:PauseSearch:{}COMMAND:FindRecoveryDirList:{}COMMAND:AddDeviceAndPartition:{}");
  Send("COMMAND:FindRecoveryDirList:{x:/nowhere}COMMAND:FreeSubPodDir:{:}}}}");
  Send("COMMAND:PreviewSelectedFile:{\"path\":\"" + std::string(1 << 20, 'p') + "\"}");
  // 4 MiB of opening braces inside a JSON string, together with the 1 MiB path above, test very
  // long units.
  std::string huge = "COMMAND:RecoverySelectedFile:{\"name\":\"" + std::string(4 << 20, '{') + "\"}";
  Send(huge);
  SessionLog noise_log;
  // Collects whatever the noise produced, with a 1000 ms limit, so that it is not mistaken for
  // scan output.
  RecordQuiet(reader_.get(), &noise_log, 1000);
  SessionLog scan = Scan(partition);
  EXPECT_EQ(scan.finishes, 1);
  ExpectFoundEveryPlacedFile(scan, placed_);
  // The helper must still answer an ordinary command after the noise and the scan.
  EXPECT_NE(Ask("COMMAND:GetDeviceList:{}", "COMMAND:GetDeviceList:"), "");
}
