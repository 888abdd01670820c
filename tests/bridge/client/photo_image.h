#ifndef RELUMO_TESTS_BRIDGE_PHOTO_IMAGE_H
#define RELUMO_TESTS_BRIDGE_PHOTO_IMAGE_H

#include <cstdint>
#include <string>
#include <vector>

// A real file placed in an image, as the scan should report it.
struct PlacedFile {
  std::string folder;
  std::string name;
  uint64_t offset;
  std::vector<unsigned char> bytes;
};

// Writes an image of real JPEG, PNG, GIF and BMP files between filler and returns them
// in the order a photo scan reports them. A larger `size` extends the image with a
// hole of zeros, which holds no file.
std::vector<PlacedFile> BuildPhotoImage(const std::string& path, uint64_t size = 0);

#endif
