/*
 * Google Test checks of the helper's access pieces: the read-right decision from token, peer
 * identity and group; reading the token from a descriptor; peer credentials of a Unix socket;
 * command-line parsing; and the installed unit and polkit texts.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <sys/socket.h>
#include <unistd.h>

#include "bridge/authorization.h"
#include "bridge/helper_options.h"
#include "bridge/helper_unit_texts.h"
#include "common/build_config.h"

namespace {

// Zeroes the whole struct, then fills the token with bytes 0, 1, 2 and so on, whether or not
// has_token is set; pkcheck names a path that does not exist.
AuthorizationSettings Settings(bool with_token) {
  AuthorizationSettings settings;
  memset(&settings, 0, sizeof(settings));
  settings.has_token = with_token;
  for (int i = 0; i < kExternalFormLength; ++i) settings.token[i] = static_cast<unsigned char>(i);
  settings.group = "disk";
  settings.pkcheck = "/nonexistent/pkcheck";
  return settings;
}

}  // namespace

TEST(Authorization, RightIsDecidedByTokenRootOrGroup) {
  const unsigned char zeros[kExternalFormLength] = {};
  AuthorizationSettings token = Settings(true);
  unsigned char wrong[kExternalFormLength];
  memcpy(wrong, token.token, sizeof(wrong));
  // Flipping the top bit of the first byte turns 0 into 0x80, so this form differs from the token
  // in just one byte.
  wrong[0] ^= 0x80;
  struct Case {
    const AuthorizationSettings* settings;
    struct ucred peer;
    const unsigned char* form;
    bool granted;
  };
  AuthorizationSettings plain = Settings(false);
  // Each peer is {pid, uid, gid}; every case pairs a settings struct, a peer and a presented form
  // with the expected answer.
  const Case cases[] = {
      {&token, {1, 65534, 65534}, token.token, true},
      {&token, {1, 0, 0}, wrong, false},  // with a token even root must present it
      {&plain, {1, 0, 0}, zeros, true},
      {&plain, {1, 65534, 6}, zeros, true},  // group "disk"
      {&plain, {1, 65534, 65534}, zeros, false},
  };
  // The streamed uid and gid identify which case failed.
  for (const Case& c : cases)
    EXPECT_EQ(ClientHasReadRight(c.settings, &c.peer, c.form), c.granted)
        << c.peer.uid << ":" << c.peer.gid;
}

TEST(Authorization, TokenIsReadFromADescriptorAndPeersFromTheKernel) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  unsigned char token[kExternalFormLength];
  ASSERT_EQ(write(pipe_fds[1], "0123456789abcdef0123456789abcdef", 32), 32);
  close(pipe_fds[1]);
  // A 32-byte write followed by EOF must read back as true, with the bytes unchanged.
  EXPECT_TRUE(ReadToken(pipe_fds[0], token));
  EXPECT_EQ(memcmp(token, "0123456789abcdef0123456789abcdef", 32), 0);
  ASSERT_EQ(pipe(pipe_fds), 0);
  ASSERT_EQ(write(pipe_fds[1], "short", 5), 5);
  close(pipe_fds[1]);
  // Five bytes followed by EOF must fail.
  EXPECT_FALSE(ReadToken(pipe_fds[0], token));

  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  struct ucred peer;
  // Both ends of the pair belong to this process, so the kernel must report this pid and the
  // effective uid.
  ASSERT_TRUE(GetPeerCredentials(pair[0], &peer));
  EXPECT_EQ(peer.pid, getpid());
  EXPECT_EQ(peer.uid, geteuid());
  close(pair[0]);
  close(pair[1]);
}

TEST(HelperOptions, CommandLine) {
  const char* full[] = {"RelumoHelper", "--socket", "/tmp/s", "--token-fd", "5", "--group", "plugdev"};
  HelperOptions options;
  ASSERT_TRUE(ParseHelperOptions(7, const_cast<char**>(full), &options));
  EXPECT_STREQ(options.socket_path, "/tmp/s");
  EXPECT_EQ(options.token_fd, 5);
  EXPECT_STREQ(options.group, "plugdev");
  const char* bare[] = {"RelumoHelper"};
  // With no options, the socket path stays null, the token descriptor is -1 and the group is
  // "disk".
  ASSERT_TRUE(ParseHelperOptions(1, const_cast<char**>(bare), &options));
  EXPECT_EQ(options.socket_path, nullptr);
  EXPECT_EQ(options.token_fd, -1);
  EXPECT_STREQ(options.group, "disk");
  // Each of these must be rejected: a non-numeric descriptor, an unknown option, and --socket as
  // the last argument with no value.
  const char* bad[][3] = {{"RelumoHelper", "--token-fd", "x"}, {"RelumoHelper", "--what", "1"},
                          {"RelumoHelper", "--socket", nullptr}};
  EXPECT_FALSE(ParseHelperOptions(3, const_cast<char**>(bad[0]), &options));
  EXPECT_FALSE(ParseHelperOptions(3, const_cast<char**>(bad[1]), &options));
  EXPECT_FALSE(ParseHelperOptions(2, const_cast<char**>(bad[2]), &options));
}

// What --install writes: socket activation on the system socket, root service with
// its two logs, the polkit action the helper checks.
TEST(HelperInstall, UnitTextsNameTheLabelAndTheInstalledHelper) {
  std::string label = kHelperLabel;
  std::string socket_unit = kSocketUnitText;
  // Each line is searched together with its trailing newline, so a longer value on the same line
  // would not match.
  EXPECT_NE(socket_unit.find("ListenStream=/run/" + label + ".socket\n"), std::string::npos);
  EXPECT_NE(socket_unit.find("SocketMode=0666\n"), std::string::npos);
  EXPECT_NE(socket_unit.find("Accept=no\n"), std::string::npos);
  std::string service = kServiceUnitText;
  // ExecStart must name kHelperInstallPath exactly, and the polkit action id is the label followed
  // by ".read".
  EXPECT_NE(service.find(std::string("ExecStart=") + kHelperInstallPath + "\n"), std::string::npos);
  EXPECT_NE(service.find("StandardOutput=append:/var/log/" + label + ".out.log\n"), std::string::npos);
  EXPECT_NE(service.find("StandardError=append:/var/log/" + label + ".err.log\n"), std::string::npos);
  EXPECT_NE(std::string(kPolkitActionText).find("<action id=\"" + label + ".read\">"),
            std::string::npos);
}
