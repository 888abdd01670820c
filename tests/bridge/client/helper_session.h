#ifndef RELUMO_TESTS_BRIDGE_HELPER_SESSION_H
#define RELUMO_TESTS_BRIDGE_HELPER_SESSION_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "helper_process.h"
#include "photo_image.h"
#include "session_log.h"
#include "unit_reader.h"

// A real RelumoHelper on a socket in a fresh folder, connected and past the handshake
// as the windowed program of this process, with an image of real photos beside it.
class HelperSession : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Send(const std::string& text);
  // Sends a command and reads until the unit that begins with `reply`; "" on timeout.
  std::string Ask(const std::string& text, const std::string& reply);
  // Adds the image and returns the reply's partition path.
  std::string AddImage(const std::string& image);
  // Scans a partition for photos and records everything up to the finish.
  SessionLog Scan(const std::string& partition_path);

  std::string folder_;
  std::string image_;
  std::vector<PlacedFile> placed_;
  HelperRun helper_;
  int fd_ = -1;
  std::unique_ptr<UnitReader> reader_;
  virtual uint64_t ImageSize() const { return 0; }
};

#endif
