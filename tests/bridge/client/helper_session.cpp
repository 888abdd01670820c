/*
 * Gives each test a helper started in a fresh folder beside a built photo image, connected and
 * past the handshake. Everything is torn down afterwards, and the helper's log is printed when the
 * test failed. Ask, AddImage and Scan all read through the one reader_, and each keeps its own
 * log, so units read by one call are not seen by the next.
 */
#include "helper_session.h"

#include <filesystem>

#include <rapidjson/document.h>
#include <unistd.h>

void HelperSession::SetUp() {
  folder_ = MakeTestFolder("session");
  image_ = folder_ + "/card.img";
  placed_ = BuildPhotoImage(image_, ImageSize());
  ASSERT_FALSE(placed_.empty());
  helper_ = StartHelper(folder_, nullptr);
  fd_ = ConnectTo(helper_.socket_path);
  ASSERT_GE(fd_, 0) << HelperLog(helper_);
  SendHandshakeAsSelf(fd_, std::vector<unsigned char>(32, 0));
  reader_ = std::make_unique<UnitReader>(fd_);
}

void HelperSession::TearDown() {
  EXPECT_FALSE(SanitizerReported(helper_));
  if (HasFailure()) fprintf(stderr, "helper log:\n%s\n", HelperLog(helper_).c_str());
  reader_.reset();
  if (fd_ >= 0) close(fd_);
  StopHelper(&helper_);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void HelperSession::Send(const std::string& text) { SendText(fd_, text); }

std::string HelperSession::Ask(const std::string& text, const std::string& reply) {
  Send(text);
  SessionLog log;
  if (!ReadUntil(reader_.get(), &log, reply)) return "";
  return log.all.back();
}

std::string HelperSession::AddImage(const std::string& image) {
  const std::string prefix = "COMMAND:AddDeviceAndPartition:";
  std::string reply = Ask(prefix + "{" + image + "}", prefix);
  rapidjson::Document device;
  // The min keeps a short or empty reply, as after a timeout, from pointing past its end; such a
  // reply then fails to parse and "" is returned.
  device.Parse(reply.c_str() + std::min(reply.size(), prefix.size()));
  if (device.HasParseError() || !device.IsObject() || !device.HasMember("children_dir"))
    return "";
  const rapidjson::Value& partition = device["children_dir"][0];
  return partition["path"].GetString();
}

SessionLog HelperSession::Scan(const std::string& partition_path) {
  Send("COMMAND:FindRecoveryDirList:{1:" + partition_path + "}");
  SessionLog log;
  // The log is returned even when no finish came within 60 s.
  ReadUntil(reader_.get(), &log, kFinish, 60000);
  return log;
}
