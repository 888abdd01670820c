#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <map>
#include <string>
#include <vector>

#include "fat_card.h"
#include "run_relumo.h"
#include "support/image_builder.h"

namespace {

// One card and one run of "relumo scan CARD --out DIR --json" shared by the tests.
class FatRecovery : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    card_ = new FatCard();
    std::string error;
    if (!BuildFatCard(TempPath("card.img"), card_, &error)) {
      build_error_ = new std::string(error);
      return;
    }
    out_dir_ = new std::string(TempPath("recovered"));
    run_ = new RunResult(RunRelumo({"scan", card_->image, "--out", *out_dir_, "--json"}));
  }
  static void TearDownTestSuite() {
    delete card_;
    delete run_;
    delete out_dir_;
    delete build_error_;
  }
  void SetUp() override {
    ASSERT_EQ(build_error_, nullptr) << *build_error_;
    ASSERT_EQ(run_->status, 0) << run_->err;
    ASSERT_FALSE(report_.Parse(run_->out.c_str()).HasParseError()) << run_->out;
    ASSERT_TRUE(report_.IsObject());
  }

  static FatCard* card_;
  static RunResult* run_;
  static std::string* out_dir_;
  static std::string* build_error_;
  rapidjson::Document report_;
};

FatCard* FatRecovery::card_ = nullptr;
RunResult* FatRecovery::run_ = nullptr;
std::string* FatRecovery::out_dir_ = nullptr;
std::string* FatRecovery::build_error_ = nullptr;

std::vector<unsigned char> Prefix(const std::vector<unsigned char>& v, uint64_t n) {
  return std::vector<unsigned char>(v.begin(), v.begin() + static_cast<long>(n));
}

}  // namespace

// Every file the engine's rules accept, deleted or not, comes back byte for byte.
TEST_F(FatRecovery, EveryAcceptedFileIsRecoveredByteForByte) {
  std::map<uint64_t, std::string> written_at;  // offset on the card -> recovered file
  for (const auto& f : report_["files"].GetArray())
    if (f["path"].IsString()) written_at[f["offset"].GetUint64()] = f["path"].GetString();
  int deleted = 0;
  int kept = 0;
  int photos = 0;
  for (const CardFile& f : card_->files) {
    if (f.accepted == 0) continue;
    (f.deleted ? deleted : kept)++;
    photos += f.name.substr(f.name.size() - 4) == ".JPG" && f.accepted == f.bytes.size() ? 1 : 0;
    auto w = written_at.find(f.offset);
    ASSERT_NE(w, written_at.end()) << f.name << (f.deleted ? " (deleted)" : "");
    EXPECT_EQ(ReadWholeFile(w->second), Prefix(f.bytes, f.accepted)) << f.name;
  }
  // The machine must offer both kinds for the test to mean something.
  EXPECT_GT(deleted, 0);
  EXPECT_GT(kept, 0);
  // At least the three drawn photos: baseline, EXIF and progressive.
  EXPECT_GE(photos, 3);
}

// Each found file is written where the windowed program would put it, holds exactly
// the card's bytes at its offset, and lies inside a file that was put on the card.
TEST_F(FatRecovery, FoundFilesAreLaidOutByFolderAndNameAndHoldTheCardsBytes) {
  std::vector<unsigned char> image = ReadWholeFile(card_->image);
  size_t counted = 0;
  for (const auto& c : report_["folders"].GetObject()) counted += c.value.GetUint64();
  EXPECT_EQ(counted, report_["files"].Size());
  ASSERT_GT(counted, 0u);
  for (const auto& f : report_["files"].GetArray()) {
    std::string folder = f["folder"].GetString();
    std::string name = f["name"].GetString();
    uint64_t offset = f["offset"].GetUint64();
    uint64_t size = f["size"].GetUint64();
    ASSERT_TRUE(f["path"].IsString()) << name;
    EXPECT_EQ(f["path"].GetString(), *out_dir_ + "/" + folder + "/" + name);
    EXPECT_EQ(f["written"].GetUint64(), size);
    EXPECT_EQ(name, std::to_string(offset / 512) + "." + name.substr(name.find('.') + 1));
    ASSERT_LE(offset + size, image.size());
    std::vector<unsigned char> expected(image.begin() + static_cast<long>(offset),
                                        image.begin() + static_cast<long>(offset + size));
    EXPECT_EQ(ReadWholeFile(f["path"].GetString()), expected) << name;
    bool inside = false;
    for (const CardFile& c : card_->files)
      inside |= offset >= c.offset && offset + size <= c.offset + c.bytes.size();
    EXPECT_TRUE(inside) << name << " was found where no file was put";
  }
}

TEST_F(FatRecovery, ReportsTheScanOnStandardError) {
  EXPECT_NE(run_->err.find("Scanning: 100%"), std::string::npos) << run_->err;
  EXPECT_NE(run_->err.find("Recovering: 100%"), std::string::npos) << run_->err;
  EXPECT_EQ(report_["source"].GetString(), card_->image);
  EXPECT_FALSE(report_["stopped"].GetBool());
}

// Without --json the summary counts the files per folder; without --out nothing is copied.
TEST_F(FatRecovery, SummaryWithoutOutputFolderCopiesNothing) {
  RunResult photo = RunRelumo({"scan", card_->image, "--type", "photo"});
  ASSERT_EQ(photo.status, 0) << photo.err;
  size_t jpg = 0;
  for (const auto& f : report_["files"].GetArray())
    jpg += std::string(f["folder"].GetString()) == "jpg" ? 1 : 0;
  if (jpg > 0) {
    EXPECT_NE(photo.out.find("jpg      " + std::to_string(jpg) + "\n"), std::string::npos)
        << photo.out;
  }
  EXPECT_NE(photo.out.find(" files found in " + card_->image), std::string::npos) << photo.out;
  EXPECT_EQ(photo.out.find("recovered"), std::string::npos);

  RunResult documents = RunRelumo({"scan", card_->image, "--type=document", "--json"});
  ASSERT_EQ(documents.status, 0);
  rapidjson::Document d;
  ASSERT_FALSE(d.Parse(documents.out.c_str()).HasParseError()) << documents.out;
  EXPECT_EQ(d["type"].GetInt(), 4);
  EXPECT_TRUE(d["out"].IsNull());
  for (const auto& f : d["files"].GetArray()) {
    EXPECT_STRNE(f["folder"].GetString(), "jpg");
    EXPECT_TRUE(f["path"].IsNull());
  }
}
