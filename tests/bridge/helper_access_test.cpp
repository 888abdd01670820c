/*
 * Tests that the helper admits a client only when its handshake carries the right token and the
 * ids of the process actually connected, and that an admitted client of another user acts with
 * that user's own file rights. Each test starts a helper in a fresh folder, connects to its socket
 * path, sends a handshake and then commands as text, and reads reply units with a UnitReader. A
 * refusal is seen only from outside: the client's end closes and the helper exits with status 255.
 * Several tests switch to the nobody user or fork, so they rely on running as root.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "helper_process.h"
#include "photo_image.h"
#include "session_log.h"
#include "support/image_builder.h"
#include "unit_reader.h"

namespace {

// 65534 is the usual id of nobody and nogroup, an unprivileged user that differs from the test's
// own.
const uid_t kNobody = 65534;
const gid_t kNogroup = 65534;

// Both the helper and the client get this fixed 32-byte token, with byte i equal to i*7+1 (1, 8,
// 15, ... up to 218 at index 31), so a test can flip a single bit to make a wrong one.
std::vector<unsigned char> Token() {
  std::vector<unsigned char> token(32);
  for (size_t i = 0; i < token.size(); ++i) token[i] = static_cast<unsigned char>(i * 7 + 1);
  return token;
}

class HelperAccess : public ::testing::Test {
 protected:
  // Each test gets its own folder, which holds the socket, the images and the outputs.
  void SetUp() override { folder_ = MakeTestFolder("access"); }
  void TearDown() override {
    // A sanitizer report fails every test, including those where a refusal is the expected
    // outcome.
    EXPECT_FALSE(SanitizerReported(helper_));
  if (HasFailure()) fprintf(stderr, "helper log:\n%s\n", HelperLog(helper_).c_str());
    StopHelper(&helper_);
    std::error_code ignored;
    // Errors are ignored so that teardown never throws on a folder that is already gone or only
    // partly removed.
    std::filesystem::remove_all(folder_, ignored);
  }
  // The helper ends with status -1 before serving and the client sees its end close.
  void ExpectRefused(int fd) {
    UnitReader reader(fd);
    EXPECT_TRUE(reader.Closed(10000));
    // exit(-1) shows as 255 in WEXITSTATUS, which keeps only the low 8 bits; both waits allow 10
    // seconds.
    int status = 0;
    ASSERT_TRUE(WaitHelperExit(&helper_, 10000, &status));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 255);
  }
  // Returns the last unit that ReadUntil recorded, or an empty string when the awaited reply never
  // came, so a missing reply fails as a mismatch in the caller.
  std::string Ask(int fd, UnitReader* reader, const std::string& text, const std::string& reply) {
    SendText(fd, text);
    SessionLog log;
    return ReadUntil(reader, &log, reply) ? log.all.back() : "";
  }

  std::string folder_;
  // Set by StartHelper in each test body, and stopped and inspected in TearDown.
  HelperRun helper_;
};

}  // namespace

TEST_F(HelperAccess, WrongTokenIsRefused) {
  std::vector<unsigned char> token = Token();
  helper_ = StartHelper(folder_, &token);
  int fd = ConnectTo(helper_.socket_path);
  ASSERT_GE(fd, 0);
  std::vector<unsigned char> wrong = token;
  // Flips the low bit of the last byte, so the token differs by exactly one bit while the ids sent
  // are the process's own.
  wrong[31] ^= 1;
  SendHandshakeAsSelf(fd, wrong);
  ExpectRefused(fd);
  close(fd);
}

TEST_F(HelperAccess, ShortHandshakeIsRefused) {
  helper_ = StartHelper(folder_, nullptr);
  int fd = ConnectTo(helper_.socket_path);
  ASSERT_GE(fd, 0);
  // Ten zero bytes, followed by a half-close, give the helper end of stream before a full
  // handshake arrives.
  SendText(fd, std::string(10, '\0'));
  shutdown(fd, SHUT_WR);
  ExpectRefused(fd);
  close(fd);
}

TEST_F(HelperAccess, HandshakeIdsOtherThanTheConnectingProcesssAreRefused) {
  helper_ = StartHelper(folder_, nullptr);
  int fd = ConnectTo(helper_.socket_path);
  ASSERT_GE(fd, 0);
  // No token is configured, so only the ids decide: the real uid and gid are sent but 1 as the
  // remaining id, which is not the connecting process's.
  SendHandshake(fd, std::vector<unsigned char>(32, 0), getuid(), getgid(), 1);
  ExpectRefused(fd);
  close(fd);
}

// The child connects as root, becomes nobody, and then claims nobody's ids.
TEST_F(HelperAccess, ForkedChildThatChangedItsUserIsRefused) {
  helper_ = StartHelper(folder_, nullptr);
  // The socket is made before fork so that the parent still holds the same connection after the
  // child exits, and can then watch the helper close it.
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  pid_t child = fork();
  if (child == 0) {
    if (!ConnectSocket(fd, helper_.socket_path) || !BecomeUser(kNobody, kNogroup)) _exit(1);
    SendHandshakeAsSelf(fd, std::vector<unsigned char>(32, 0));
    _exit(0);
  }
  int child_status = 0;
  waitpid(child, &child_status, 0);
  // Status 0 means the child connected, switched user and sent its handshake, so the refusal that
  // follows comes from the helper and not from a failed setup.
  ASSERT_EQ(child_status, 0);
  ExpectRefused(fd);
  close(fd);
}

// A client of another user with the token: its images are opened and its outputs
// created with its own identity, so it gets nothing it could not reach itself.
TEST_F(HelperAccess, ClientOfAnotherUserWorksWithItsOwnRights) {
  std::vector<unsigned char> token = Token();
  helper_ = StartHelper(folder_, &token);
  // Lets nobody connect to a socket created by the test's user.
  ASSERT_EQ(chmod(helper_.socket_path.c_str(), 0666), 0);
  std::string image = folder_ + "/card.img";
  std::vector<PlacedFile> placed = BuildPhotoImage(image);
  ASSERT_EQ(chmod(image.c_str(), 0644), 0);
  std::string secret = folder_ + "/secret.img";
  std::filesystem::copy_file(image, secret);
  // The secret copy is readable only by its owner, so nobody cannot open it even though the helper
  // can.
  ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
  std::string shared = folder_ + "/out";
  std::string private_folder = folder_ + "/private";
  ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
  // chmod again because the umask may have removed write bits from the mode given to mkdir.
  ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
  ASSERT_EQ(mkdir(private_folder.c_str(), 0700), 0);
  std::string victim = folder_ + "/victim";
  // The link points to a path that does not exist yet; if recovery followed it, victim would be
  // created.
  ASSERT_EQ(symlink(victim.c_str(), (shared + "/link.jpg").c_str()), 0);

  ForeignClient client;
  ASSERT_TRUE(ConnectAsUser(&client, helper_.socket_path, kNobody, kNogroup, token));
  UnitReader reader(client.fd);
  std::string added = Ask(client.fd, &reader, "COMMAND:AddDeviceAndPartition:{" + secret + "}",
                          "COMMAND:AddDeviceAndPartition:");
  // A size of 0 in the reply shows that the helper failed to open the image with nobody's rights.
  EXPECT_NE(added.find("\"size\":0"), std::string::npos) << "nobody cannot open it: " << added;
  SendText(client.fd, "COMMAND:FindRecoveryDirList:{1:" + secret + "}");
  SessionLog refused_scan;
  ASSERT_TRUE(ReadUntil(&reader, &refused_scan, kFinish));
  // The refused scan still ends with kFinish but reports no files.
  EXPECT_TRUE(refused_scan.files.empty());

  Ask(client.fd, &reader, "COMMAND:AddDeviceAndPartition:{" + image + "}",
      "COMMAND:AddDeviceAndPartition:");
  SendText(client.fd, "COMMAND:FindRecoveryDirList:{1:" + image + "}");
  SessionLog scan;
  ASSERT_TRUE(ReadUntil(&reader, &scan, kFinish));
  ASSERT_EQ(scan.files.size(), placed.size());

  const ReportedFile& first = scan.files[0];
  std::string mine = shared + "/" + first.name;
  std::string hidden = private_folder + "/" + first.name;
  std::string through_link = shared + "/link.jpg";
  // The begin announces the three recoveries that follow.
  SendText(client.fd, "COMMAND:kRecoverySelectedFileBegin:{3}");
  // Every reply echoes the requested path, even where the write was refused, so the file checks
  // below are what tell success apart from failure.
  for (const std::string& path : {mine, hidden, through_link})
    EXPECT_EQ(Ask(client.fd, &reader,
                  "COMMAND:RecoverySelectedFile:" + FileObject(first.name, path, first.offset, first.size),
                  "COMMAND:RecoverySelectedFile:"),
              "COMMAND:RecoverySelectedFile:{" + path + "}");
  struct stat info;
  ASSERT_EQ(stat(mine.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kNobody);
  EXPECT_EQ(info.st_gid, kNogroup);
  // Mode 0644 under a 022 umask stays 0644.
  EXPECT_EQ(info.st_mode & 0777, 0644u & ~0022u);
  EXPECT_EQ(ReadWholeFile(mine), placed[0].bytes);
  EXPECT_NE(access(hidden.c_str(), F_OK), 0) << "nobody may not write there";
  EXPECT_NE(access(victim.c_str(), F_OK), 0) << "a final symbolic link is not followed";
}

// The embedded default: the helper runs as the user and checks the token.
TEST_F(HelperAccess, HelperRunningAsTheUserServesWithAToken) {
  // The helper runs as nobody here, so the folder must be writable by it for its outputs.
  ASSERT_EQ(chmod(folder_.c_str(), 0777), 0);
  std::vector<unsigned char> token = Token();
  helper_ = StartHelper(folder_, &token, kNobody);
  std::string image = folder_ + "/card.img";
  std::vector<PlacedFile> placed = BuildPhotoImage(image);
  ASSERT_EQ(chmod(image.c_str(), 0644), 0);
  ForeignClient client;
  ASSERT_TRUE(ConnectAsUser(&client, helper_.socket_path, kNobody, kNogroup, token));
  UnitReader reader(client.fd);
  Ask(client.fd, &reader, "COMMAND:AddDeviceAndPartition:{" + image + "}",
      "COMMAND:AddDeviceAndPartition:");
  SendText(client.fd, "COMMAND:FindRecoveryDirList:{1:" + image + "}");
  SessionLog scan;
  ASSERT_TRUE(ReadUntil(&reader, &scan, kFinish));
  EXPECT_EQ(scan.files.size(), placed.size());
  std::string out = folder_ + "/" + scan.files[0].name;
  Ask(client.fd, &reader,
      "COMMAND:PreviewSelectedFile:" +
          FileObject(scan.files[0].name, out, scan.files[0].offset, scan.files[0].size),
      "COMMAND:PreviewSelectedFile:");
  EXPECT_EQ(ReadWholeFile(out), placed[0].bytes);
  struct stat info;
  ASSERT_EQ(stat(out.c_str(), &info), 0);
  // The output belongs to nobody because the helper process itself runs as nobody.
  EXPECT_EQ(info.st_uid, kNobody);
}

TEST_F(HelperAccess, MonitorEndsTheHelperSoonAfterTheClientProcess) {
  helper_ = StartHelper(folder_, nullptr);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  pid_t child = fork();
  if (child == 0) {
    // The child is served one reply and then exits, leaving the helper with a client process that
    // has gone.
    if (!ConnectSocket(fd, helper_.socket_path)) _exit(1);
    SendHandshakeAsSelf(fd, std::vector<unsigned char>(32, 0));
    SendText(fd, "COMMAND:GetDeviceList:{}");
    UnitReader reader(fd);
    std::string unit;
    _exit(reader.Next(&unit) ? 0 : 1);
  }
  int child_status = 0;
  waitpid(child, &child_status, 0);
  // The timing starts once the child has been reaped; the helper must then exit normally (status
  // 0, not a refusal) within 2000 ms, and the 5000 ms wait only bounds a hang.
  auto ended = std::chrono::steady_clock::now();
  ASSERT_EQ(child_status, 0) << "the helper served the child";
  int status = 0;
  ASSERT_TRUE(WaitHelperExit(&helper_, 5000, &status));
  auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - ended);
  EXPECT_LE(waited.count(), 2000);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  close(fd);
}
