#ifndef RELUMO_CARVING_OLE_COMPOUND_H
#define RELUMO_CARVING_OLE_COMPOUND_H

#include "carving/ole_work_area.h"

// Sector s is the 512 bytes at found + 512 + 512 * s; -1 is the header itself.
int ole_sector_readable(int sector, u64 available);

int valid_ole_header(const byte* header);

// Copies a readable sector into dest and raises highblk; 0 when not readable.
int get_block(OleWorkArea* work, const byte* found, int sector, byte* dest, u64 available);

// Makes block_list hold the allocation table sector that covers sector; 0 when it cannot.
int get_FAT_block(OleWorkArea* work, const byte* found, int sector, u64 available);

// The successor of sector in its chain, through get_FAT_block; 0 when it cannot be had.
int ole_next_sector(OleWorkArea* work, const byte* found, int sector, u64 available, int* next);

// 0: not readable; 1: all four entries in use; 3: one is not (the last directory sector).
int get_dir_block(const byte* found, int sector, u64 available);

// Parses a directory sector's four entries into dirlist; 0 on a bad entry.
int get_dir_info(OleWorkArea* work, const byte* sector_data);

// The extension a stream name stands for, or null.
const char* check_ole_name(const char* name);

#endif
