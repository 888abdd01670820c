/*
 * Builds compound-file images byte by byte for the OLE extractor tests. BuildCompound first sizes
 * the table, the directory and the streams, then writes the header. It fills an in-memory
 * allocation table while linking each region into a chain, writes the directory entries, and
 * copies the table into its sectors last. SetNext then lets a test rewire one link of the result.
 * Sector s always starts at 512 + 512 * s, whatever sector_shift says.
 */
#ifndef RELUMO_TESTS_CARVING_OLE_BUILDER_H
#define RELUMO_TESTS_CARVING_OLE_BUILDER_H

#include <cstdint>
#include <string>
#include <vector>

#include "carving/document_fixtures.h"

// One directory entry after the root entry.
struct OleEntry {
  std::string name;
  uint32_t size;
  // Written as the entry's type byte; a stream's size also decides how many sectors it takes.
  int type;  // 1 storage, 2 stream
};

// A compound file laid out as the format describes it: the allocation table's sectors
// first, then the directory, then every stream in whole sectors of its own.
struct OleLayout {
  std::vector<OleEntry> entries;
  // Only written into the header; the layout always uses 512-byte sectors.
  uint16_t sector_shift = 9;
  // Written into the header as is; streams below it are still laid out in whole sectors.
  uint32_t cut_off = 4096;
};

// Written as 32-bit values, these become 0xffffffff, 0xfffffffe and 0xfffffffd.
const int kOleFree = -1, kOleEnd = -2, kOleFatMark = -3;

inline Bytes BuildCompound(const OleLayout& layout) {
  // Four 128-byte entries fit in a sector, counting the root: 3 entries need 1 sector, and 4
  // entries need 2.
  int dir_sectors = (static_cast<int>(layout.entries.size()) + 1 + 3) / 4;
  int data_sectors = 0;
  for (const OleEntry& e : layout.entries) data_sectors += (e.size + 511) / 512;
  int fat_sectors = 1;
  while (fat_sectors * 128 < fat_sectors + dir_sectors + data_sectors) ++fat_sectors;
  int total = fat_sectors + dir_sectors + data_sectors;
  Bytes file(512 + 512 * static_cast<size_t>(total), 0);
  auto sector = [&](int s) { return 512 + 512 * static_cast<size_t>(s); };
  const unsigned char signature[] = {0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1};
  std::copy(signature, signature + 8, file.begin());
  PutLe(&file, 24, 0x3e, 2);
  PutLe(&file, 26, 3, 2);
  PutLe(&file, 28, 0xfffe, 2);
  PutLe(&file, 30, layout.sector_shift, 2);
  PutLe(&file, 32, 6, 2);
  PutLe(&file, 44, fat_sectors, 4);
  PutLe(&file, 48, fat_sectors, 4);  // the directory follows the table
  PutLe(&file, 56, layout.cut_off, 4);
  PutLe(&file, 60, static_cast<uint32_t>(kOleEnd), 4);
  PutLe(&file, 68, static_cast<uint32_t>(kOleEnd), 4);
  // The header's 109 table slots list sectors 0 to F - 1 and mark the rest free.
  for (int i = 0; i < 109; ++i)
    PutLe(&file, 76 + 4 * i, i < fat_sectors ? i : static_cast<uint32_t>(kOleFree), 4);
  std::vector<int> fat(fat_sectors * 128, kOleFree);
  for (int i = 0; i < fat_sectors; ++i) fat[i] = kOleFatMark;
  // Links count consecutive sectors starting at first and ends the last with kOleEnd: chain(3, 2)
  // sets 3 -> 4 and 4 -> end.
  auto chain = [&](int first, int count) {
    for (int i = 0; i < count; ++i) fat[first + i] = i + 1 < count ? first + i + 1 : kOleEnd;
  };
  chain(fat_sectors, dir_sectors);
  auto put_entry = [&](int index, const std::string& name, int type, uint32_t size, int start) {
    // Entries sit back to back from the first directory sector, so entry 4 starts the second
    // sector.
    size_t at = sector(fat_sectors) + 128 * static_cast<size_t>(index);
    // Each name character becomes the low byte of a UTF-16 unit, at most 31 of them; the length
    // field counts bytes including the terminator, so Root Entry gets 22.
    for (size_t c = 0; c < name.size() && c < 31; ++c) file[at + 2 * c] = name[c];
    PutLe(&file, at + 64, 2 * (name.size() + 1), 2);
    file[at + 66] = static_cast<unsigned char>(type);
    // All three link fields are -1, so no entry points to a sibling or a child.
    PutLe(&file, at + 68, static_cast<uint32_t>(kOleFree), 4);
    PutLe(&file, at + 72, static_cast<uint32_t>(kOleFree), 4);
    PutLe(&file, at + 76, static_cast<uint32_t>(kOleFree), 4);
    PutLe(&file, at + 116, static_cast<uint32_t>(start), 4);
    PutLe(&file, at + 120, size, 4);
  };
  put_entry(0, "Root Entry", 5, 0, kOleEnd);
  int next = fat_sectors + dir_sectors;
  for (size_t i = 0; i < layout.entries.size(); ++i) {
    const OleEntry& e = layout.entries[i];
    int count = static_cast<int>((e.size + 511) / 512);
    // A stream of size 0 gets no sectors and start kOleEnd; any other stream takes whole 512-byte
    // sectors from next onward.
    put_entry(static_cast<int>(i) + 1, e.name, e.type, e.size, count > 0 ? next : kOleEnd);
    if (count > 0) chain(next, count);
    // Only each sector's first byte is marked, with a letter chosen by entry index starting from
    // a; the rest of the sector stays zero.
    for (int s = 0; s < count; ++s) file[sector(next + s)] = static_cast<unsigned char>('a' + i % 26);
    next += count;
  }
  // fat holds exactly fat_sectors * 128 entries, so the table fills sectors 0 to F - 1 and nothing
  // else.
  for (size_t i = 0; i < fat.size(); ++i)
    PutLe(&file, sector(0) + 4 * i, static_cast<uint32_t>(fat[i]), 4);
  return file;
}

// Sets a sector's successor in the allocation table of a built file.
inline void SetNext(Bytes* file, int sector, int next) {
  // The link for a sector sits in table sector sector / 128, at slot sector % 128. This works
  // because table sectors start at sector 0: SetNext(file, 2, 1) writes at byte 520.
  size_t at = 512 + 512 * static_cast<size_t>(sector / 128) + 4 * static_cast<size_t>(sector % 128);
  PutLe(file, at, static_cast<uint32_t>(next), 4);
}

#endif
