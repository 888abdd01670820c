#ifndef RELUMO_CARVING_OLE_WORK_AREA_H
#define RELUMO_CARVING_OLE_WORK_AREA_H

#include <cstddef>
#include <cstdint>

#include "carving/engine_state.h"

enum {
  kOleSector = 512,
  kOleEntriesPerSector = 128,  // 32-bit entries of one allocation table sector
  kOleDirEntry = 128,
  kOleDirEntriesPerSector = 4,
  kOleMaxDirEntries = 500,
  kOleNameLength = 64,
  kOleNoSector = -1,
  kOleEndOfChain = -2,
};

// One parsed directory entry.
struct OleDirEntry {
  char name[kOleNameLength + 1];
  int type;  // 2: a stream
  uint32_t size;
};

// What the compound-file extractor keeps between the steps of one candidate.
struct OleWorkArea {
  uint32_t* FAT;            // sector numbers of the allocation table's sectors
  size_t fat_room;          // entries FAT has room for
  size_t fat_filled;        // entries collected from the header and its extension chain
  byte block_list[kOleSector];
  int currFATblk;           // the sector block_list holds; kOleNoSector when none
  byte buffer[kOleSector];  // one directory sector
  OleDirEntry* dirlist;
  int dir_room;
  int dir_count;
  int highblk;              // one more than the highest sector copied so far
};

// Allocation that reports a failure with the size asked for instead of ending the process.
void* Malloc(size_t size);

// The state's work area, made on first use; null when it cannot be allocated.
OleWorkArea* ole_work_area(EngineState* state);

// Releases the previous candidate's tables and starts afresh.
void init_ole(OleWorkArea* work);

#endif
