/*
 * Builds a card image of 80 sectors of filler with five real media files written at fixed sectors,
 * and returns them as the scan should list them.
 */
#include "photo_image.h"

#include <unistd.h>

#include "support/image_builder.h"

std::vector<PlacedFile> BuildPhotoImage(const std::string& path, uint64_t size) {
  struct Source {
    const char* file;
    const char* folder;
    uint64_t sector;
  };
  const Source sources[] = {{"jfif.jpg", "jpg", 4},   {"exif.jpg", "jpg", 20},
                            {"image.png", "png", 40}, {"gif89a.gif", "gif", 50},
                            {"image.bmp", "bmp", 60}};
  ImageBuilder builder(7);
  builder.Fill(80 * 512);
  std::vector<PlacedFile> placed;
  for (const Source& s : sources) {
    PlacedFile file;
    file.folder = s.folder;
    // A name is the sector and the folder, so sector 20 in "jpg" gives "20.jpg" at offset 20 × 512
    // = 10240.
    file.name = std::to_string(s.sector) + "." + s.folder;
    file.offset = s.sector * 512;
    file.bytes = ReadWholeFile(std::string(RELUMO_MEDIA_DATA) + "/" + s.file);
    builder.Put(file.offset, file.bytes);
    placed.push_back(file);
  }
  builder.Write(path);
  // truncate only ever grows the image here; if it fails, an empty list is returned.
  if (size > builder.bytes().size() && truncate(path.c_str(), static_cast<off_t>(size)) != 0)
    return {};
  return placed;
}
