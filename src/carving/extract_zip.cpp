/*
 * Carves a ZIP archive by walking its local file headers from found, then searching for the end of
 * central directory record after them. The first member's name decides an OpenOffice extension;
 * otherwise member names pick jar or sx while the extension is still zip. The walk fixes where the
 * footer search starts and how far it may go. The file ends after the end record's 22 bytes and
 * its comment. A null result waits for more input when a header, member data or the end record is
 * cut off.
 */
#include <cstring>

#include "carving/byte_order.h"
#include "carving/extractors.h"
#include "carving/media_fields.h"
#include "carving/scanner.h"

namespace {

const u64 kOfficeWindow = 1048576;
const char kOfficeMime[] = "mimetypeapplication/vnd.sun.xml.";

bool starts_with(const byte* data, const char* text) {
  return memcmp(data, text, strlen(text)) == 0;
}

bool name_contains(const byte* name, u64 length, const char* text) {
  return memmem(name, length, text, strlen(text)) != nullptr;
}

// An OpenOffice document stores its "mimetype" member first, uncompressed.
const char* first_member_extension(const byte* found) {
  // The mime string is 32 bytes long and follows the 30-byte local header, so the application name
  // begins at 62.
  if (!starts_with(found + 30, kOfficeMime)) return "zip";
  const byte* app = found + 62;
  if (starts_with(app, "calc")) return "sxc";
  if (starts_with(app, "impress")) return "sxi";
  if (starts_with(app, "writer")) return "sxw";
  return "sx";
}

bool is_office(const char* extension) { return strncmp(extension, "sx", 2) == 0; }

const char* member_extension(const byte* name, u64 length) {
  // A content.xml member marks an office document of unknown application as sx.
  if (length >= 11 && starts_with(name, "content.xml")) return "sx";
  if (name_contains(name, length, ".class") || name_contains(name, length, ".jar") ||
      name_contains(name, length, ".java"))
    return "jar";
  return "zip";
}

struct Walk {
  u64 end;            // bytes from found to where the local headers stop
  bool streamed;      // ended at a member whose sizes follow its data
  const char* extension;
};

enum WalkResult { kWalkDone, kWalkNeedMore, kWalkGiveUp };

WalkResult walk_members(const byte* found, u64 available, const SearchSpec* spec, Walk* walk) {
  u64 p = 0;
  // Only bytes 2 and 3 of the signature are tested; fewer than 4 bytes left ends the walk as done.
  while (field_fits(available, p, 4) && found[p + 2] == 0x03 && found[p + 3] == 0x04) {
    if (!field_fits(available, p, 30)) return kWalkNeedMore;
    const byte* h = found + p;
    unsigned flags = htos(h + 6, 1);
    u64 compressed = htoi(h + 18, 1);
    u64 uncompressed = htoi(h + 22, 1);
    u64 name_length = htos(h + 26, 1);
    u64 extra_length = htos(h + 28, 1);
    walk->end = p;
    // An over-long member or a name of 101 bytes or more gives up, and the caller skips past end
    // plus the header length.
    if (compressed > spec->max_length || name_length >= 101) return kWalkGiveUp;
    if (compressed + 30 > available - p) return kWalkNeedMore;
    // Names are looked at only while the extension is still zip, so the first jar or sx match
    // sticks.
    if (strcmp(walk->extension, "zip") == 0) {
      if (!field_fits(available, p + 30, name_length)) return kWalkNeedMore;
      walk->extension = member_extension(h + 30, name_length);
    }
    p += 30 + name_length + extra_length + compressed;
    walk->end = p;
    // With flag bit 3 set and both sizes zero, the sizes come after the data, so the walk cannot
    // step on and stops here.
    if ((flags & 0x8) != 0 && uncompressed == 0 && compressed == 0) {
      walk->streamed = true;
      return kWalkDone;
    }
  }
  walk->end = p;
  return kWalkDone;
}

u64 footer_window(const Walk& walk, u64 available, const SearchSpec* spec) {
  if (walk.end >= available) return 0;
  u64 left = available - walk.end;
  // An office document's footer is looked for within 1 MiB, a streamed one within max_length, and
  // any other over all bytes left.
  if (is_office(walk.extension)) return smaller(kOfficeWindow, left);
  if (walk.streamed) return smaller(spec->max_length, left);
  return left;
}

}  // namespace

RELUMO_EXTRACTOR(extract_zip) {
  if (available < 100) return nullptr;
  Walk walk = {0, false, first_member_extension(found)};
  WalkResult result = walk_members(found, available, spec, &walk);
  // The extension is stored even when the result waits for more input or gives up.
  spec->extension = walk.extension;
  if (result == kWalkNeedMore) return nullptr;
  if (result == kWalkGiveUp) return found + walk.end + spec->header_length;
  u64 window = footer_window(walk, available, spec);
  byte* from = found + smaller(walk.end, available);
  byte* e = window == 0 ? nullptr : find_footer(spec, from, window);
  if (e == nullptr) return from;
  u64 end_record = static_cast<u64>(e - found);
  // The 22-byte end record and its comment, whose length is the 16-bit field at 20, must both be
  // held.
  if (!field_fits(available, end_record, 22)) return nullptr;
  u64 comment = htos(e + 20, 1);
  if (!field_fits(available, end_record + 22, comment)) return nullptr;
  // Unlike the RIFF extractor, kind must equal the extension exactly unless it is all.
  if (strcmp(kind, "all") == 0 || strcmp(kind, walk.extension) == 0)
    write_to_disk(state, spec, end_record + 22 + comment,
                  chunk_offset + static_cast<u64>(header_offset));
  return e + 20 + comment;
}
