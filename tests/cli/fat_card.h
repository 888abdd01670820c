#ifndef RELUMO_TESTS_CLI_FAT_CARD_H
#define RELUMO_TESTS_CLI_FAT_CARD_H

#include <cstdint>
#include <string>
#include <vector>

// A file put on the demonstration card.
struct CardFile {
  std::string name;  // its name on the card
  std::vector<unsigned char> bytes;
  bool deleted;
  // What a scan of the file alone accepts at its start: 0 when nothing, else the
  // number of leading bytes the engine's rules take for a file.
  uint64_t accepted;
  uint64_t offset;  // where its bytes lie in the image
};

struct FatCard {
  std::string image;
  std::vector<CardFile> files;
};

// A FAT image made with mtools from real files of this machine (photos drawn with
// python3-pil beside them), with every other file deleted again afterwards. Only
// files that a scan finds nothing reaching past the end of are used, so one file's
// result cannot depend on its neighbour. False with a reason when it cannot be built.
bool BuildFatCard(const std::string& image, FatCard* card, std::string* error);

#endif
