/*
 * Parses directory sectors of a compound file into the work area's dirlist and maps stream names
 * to extensions. get_dir_info reads up to four 128-byte entries per sector, stopping at the first
 * unused one. read_name turns each name into the printable bytes it holds.
 */
#include <cstring>

#include "carving/byte_order.h"
#include "carving/ole_compound.h"

namespace {

const int kMaxPunctuation = 3;

bool printable(byte b) { return b >= 0x20 && b <= 0x7e; }

// Punctuation as the POSIX locale has it, whatever the process's locale.
bool punctuation(byte b) {
  return (b >= 0x21 && b <= 0x2f) || (b >= 0x3a && b <= 0x40) || (b >= 0x5b && b <= 0x60) ||
         (b >= 0x7b && b <= 0x7e);
}

// Keeps the printable characters of a UTF-16 name; 0 for a name no program writes.
int read_name(const byte* entry, OleDirEntry* out) {
  // The 16-bit length at 64 counts bytes, so a UTF-16 Book with its terminator gives 10 bytes
  // whose printable ones are kept as Book.
  unsigned length = htos(entry + 64, 1);
  if (length < 1 || length > kOleNameLength) return 0;
  // A first byte outside 32 to 127 is skipped along with the byte after it.
  const byte* name = (entry[0] < 32 || entry[0] > 127) ? entry + 2 : entry;
  int kept = 0;
  int marks = 0;
  for (unsigned i = 0; i < length; ++i) {
    if (!printable(name[i])) continue;
    if (punctuation(name[i])) ++marks;
    out->name[kept++] = static_cast<char>(name[i]);
  }
  out->name[kept] = '\0';
  // More than three punctuation marks reject the name.
  if (marks > kMaxPunctuation) return 0;
  // A thumbnail cache is no document.
  return strstr(out->name, "Catalog") == nullptr;
}

}  // namespace

int get_dir_info(OleWorkArea* work, const byte* sector_data) {
  for (int i = 0; i < kOleDirEntriesPerSector; ++i) {
    const byte* entry = sector_data + i * kOleDirEntry;
    signed char type = static_cast<signed char>(entry[66]);
    // A negative type rejects the sector; type 0 is an unused entry and ends the sector with
    // success.
    if (type < 0) return 0;
    if (type == 0) return 1;
    // The entry must fit both the fixed limit of 500 and the room dirlist was given.
    if (work->dir_count + 1 > kOleMaxDirEntries || work->dir_count + 1 > work->dir_room) return 0;
    OleDirEntry* slot = &work->dirlist[work->dir_count];
    if (!read_name(entry, slot)) return 0;
    slot->type = type;
    slot->size = htoi(entry + 120, 1);
    // dir_count advances only once the name is accepted, so a rejected entry is never counted.
    work->dir_count++;
  }
  return 1;
}

const char* check_ole_name(const char* name) {
  static const struct {
    const char* part;
    const char* extension;
  } kNames[] = {
      {"WordDocument", "doc"}, {"Worksheet", "xls"}, {"Book", "xls"},
      {"Workbook", "xls"},     {"Power", "ppt"},     {"Access", "mbd"},
      {"AccessObjSiteData", "mbd"}, {"Visio", "vis"}, {"Sfx", "sdw"},
  };
  // Matching is case-sensitive and by substring in table order, so the first match wins and
  // PowerPoint Document gives ppt.
  for (const auto& n : kNames)
    if (strstr(name, n.part) != nullptr) return n.extension;
  return nullptr;
}
