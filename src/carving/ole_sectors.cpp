/*
 * Reads the 512-byte sectors of a compound file held from found, where the header takes the first
 * 512 bytes. get_FAT_block keeps one allocation table sector cached in block_list, tagged by
 * currFATblk. ole_next_sector therefore copies only when a chain crosses into another table
 * sector, and every copy raises highblk.
 */
#include <cstring>

#include "carving/byte_order.h"
#include "carving/ole_compound.h"

// The whole sector must lie within the available bytes.
int ole_sector_readable(int sector, u64 available) {
  if (sector < kOleNoSector) return 0;
  // Sector 0 needs 1024 bytes, and sector -1 only the 512 of the header.
  return static_cast<u64>(static_cast<i64>(sector) + 2) * kOleSector <= available;
}

static const byte* sector_at(const byte* found, int sector) {
  return found + kOleSector + static_cast<i64>(sector) * kOleSector;
}

static void raise_highblk(OleWorkArea* work, int sector) {
  if (sector + 1 > work->highblk) work->highblk = sector + 1;
}

int get_block(OleWorkArea* work, const byte* found, int sector, byte* dest, u64 available) {
  if (!ole_sector_readable(sector, available)) return 0;
  memcpy(dest, sector_at(found, sector), kOleSector);
  raise_highblk(work, sector);
  return 1;
}

int get_FAT_block(OleWorkArea* work, const byte* found, int sector, u64 available) {
  // A negative sector becomes a large unsigned number and so an index past fat_filled. Sector 300
  // uses FAT entry 2 and slot 44 of that table sector.
  size_t index = static_cast<unsigned>(sector) / kOleEntriesPerSector;
  if (index >= work->fat_filled) return 0;
  int fat_sector = static_cast<int>(work->FAT[index]);
  // When the sector is already cached, block_list is left as it is and highblk is not raised
  // again.
  if (fat_sector == work->currFATblk) return 1;
  if (!ole_sector_readable(fat_sector, available)) return 0;
  memcpy(work->block_list, sector_at(found, fat_sector), kOleSector);
  raise_highblk(work, fat_sector);
  work->currFATblk = fat_sector;
  return 1;
}

int ole_next_sector(OleWorkArea* work, const byte* found, int sector, u64 available, int* next) {
  if (!get_FAT_block(work, found, sector, available)) return 0;
  unsigned slot = static_cast<unsigned>(sector) % kOleEntriesPerSector;
  *next = static_cast<int>(htoi(work->block_list + 4 * slot, 1));
  return 1;
}

int get_dir_block(const byte* found, int sector, u64 available) {
  if (!ole_sector_readable(sector, available)) return 0;
  const byte* data = sector_at(found, sector);
  int in_use = 0;
  while (in_use < kOleDirEntriesPerSector && data[in_use * kOleDirEntry + 66] != 0) ++in_use;
  return in_use == kOleDirEntriesPerSector ? 1 : 3;
}
