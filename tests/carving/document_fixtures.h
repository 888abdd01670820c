#ifndef RELUMO_TESTS_CARVING_DOCUMENT_FIXTURES_H
#define RELUMO_TESTS_CARVING_DOCUMENT_FIXTURES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "carving/engine_state.h"
#include "carving/search_spec.h"
#include "carving/scanner.h"
#include "cdr/relumo_service.h"
#include "support/engine_harness.h"
#include "support/image_builder.h"

typedef std::vector<unsigned char> Bytes;

inline void PrintTo(const Found& f, std::ostream* os) {
  *os << f.folder << "/" << f.name << " at " << f.offset << " size " << f.size;
}

inline Bytes DocumentFile(const std::string& name) {
  return ReadWholeFile(std::string(RELUMO_TEST_DATA) + "/documents/" + name);
}

inline uint32_t Crc32(const unsigned char* data, size_t length) {
  uint32_t crc = 0xffffffffu;
  for (size_t i = 0; i < length; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline void PutLe(Bytes* b, size_t at, uint64_t value, int width) {
  for (int i = 0; i < width; ++i) (*b)[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

inline void AppendLe(Bytes* b, uint64_t value, int width) {
  b->resize(b->size() + width);
  PutLe(b, b->size() - width, value, width);
}

// A RAR 2.9 block: its header CRC is the low half of the CRC-32 of the header from
// the type byte on.
inline Bytes RarBlock(unsigned char type, unsigned flags, const Bytes& fields) {
  Bytes block = {0, 0, type};
  AppendLe(&block, flags, 2);
  AppendLe(&block, 7 + fields.size(), 2);
  block.insert(block.end(), fields.begin(), fields.end());
  PutLe(&block, 0, Crc32(block.data() + 2, block.size() - 2) & 0xffffu, 2);
  return block;
}

// A RAR archive of stored files, laid out as the RAR 2.9 format describes it: marker
// block, archive header, one file block per file (header, then the data), end block.
inline Bytes RarArchive(const std::vector<std::pair<std::string, std::string>>& files) {
  Bytes rar = {'R', 'a', 'r', '!', 0x1a, 0x07, 0x00};
  Bytes archive = RarBlock(0x73, 0, Bytes(6, 0));
  rar.insert(rar.end(), archive.begin(), archive.end());
  for (const auto& f : files) {
    Bytes fields;
    AppendLe(&fields, f.second.size(), 4);  // packed size
    AppendLe(&fields, f.second.size(), 4);  // unpacked size
    fields.push_back(0);                    // host: MS-DOS
    AppendLe(&fields, Crc32(reinterpret_cast<const unsigned char*>(f.second.data()),
                            f.second.size()), 4);
    AppendLe(&fields, 0x3c210000, 4);  // 2010-01-01 00:00:00, DOS time
    fields.push_back(29);              // version needed: 2.9
    fields.push_back(0x30);            // method: store
    AppendLe(&fields, f.first.size(), 2);
    AppendLe(&fields, 0x20, 4);  // attributes: archive
    fields.insert(fields.end(), f.first.begin(), f.first.end());
    Bytes block = RarBlock(0x74, 0x8000, fields);
    rar.insert(rar.end(), block.begin(), block.end());
    rar.insert(rar.end(), f.second.begin(), f.second.end());
  }
  Bytes end = RarBlock(0x7b, 0x4000, {});
  rar.insert(rar.end(), end.begin(), end.end());
  return rar;
}

// A search state with some types registered, for handing bytes to one extractor.
class EngineFixture : public EngineHarness {
 public:
  explicit EngineFixture(const std::string& types) : EngineHarness(types) {}

  // Runs entry index over a copy of data followed by the scanner's zero slack only, so
  // that a read past it is caught; returns the result as an offset, -1 for null.
  long long Extract(int index, const Bytes& data, u64 available) {
    Bytes copy(data.begin(), data.begin() + static_cast<long>(available));
    copy.resize(available + kChunkSlack, 0);
    spec(index)->emitted = 0;
    byte* r = extract_file(state(), 0, copy.data(), available, spec(index), 0);
    return r == nullptr ? -1 : static_cast<long long>(r - copy.data());
  }
};

#endif
