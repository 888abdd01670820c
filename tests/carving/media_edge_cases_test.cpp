/*
 * Runs the carving engine over synthetic images that each hold one altered media file, and checks
 * what it reports. Cases() builds every candidate from a real fixture changed by small helpers. It
 * pairs each candidate with its -t options, the files expected and the exact standard output. The
 * Table test puts each candidate at 4096 in a 65536-byte image, scans it in two modes and compares
 * the results. Two more tests check where the scan goes on after a WAVE that hides an AVI, and
 * call extract_file directly with two max_length values.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "carving/engine_state.h"
#include "carving/media_fixtures.h"
#include "carving/scanner.h"
#include "carving/search_spec.h"
#include "cdr/relumo_service.h"
#include "support/engine_harness.h"
#include "support/image_builder.h"

namespace {

typedef std::vector<unsigned char> Bytes;

const u64 kAt = 4096;           // where each case's candidate starts
const u64 kImageSize = 65536;
const u64 kToEnd = ~0ull;       // expected size: up to the image's end

// One file a case should produce: its folder, its name and its size, where kToEnd is replaced by
// the bytes from the candidate's offset to the end of the image.
struct Expected {
  const char* folder;
  const char* name;
  u64 size;
};

// A candidate's bytes and the -t and other options for it; an empty found list means the scan must
// report nothing at all.
struct EdgeCase {
  const char* what;
  Bytes candidate;
  std::vector<std::string> options;
  std::vector<Expected> found;
  std::string out;  // expected standard output
};

// Reads a big-endian 16-bit value, the form JPEG segment lengths are stored in; at + 1 must lie
// inside b, since indexing is unchecked.
u64 Be16(const Bytes& b, size_t at) { return static_cast<u64>(b[at] << 8 | b[at + 1]); }

void PutLe32(Bytes* b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*b)[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

void PutBe32(Bytes* b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*b)[at + i] = static_cast<unsigned char>(v >> (8 * (3 - i)));
}

// Loads a fixture and lets the lambda overwrite bytes in place; the lambda must stay within the
// file's size.
Bytes Patched(const char* file, const std::function<void(Bytes*)>& patch) {
  Bytes b = MediaFile(file);
  patch(&b);
  return b;
}

// A JPEG whose APP0 segment is cut out, so a quantisation table follows SOI.
Bytes JpegWithoutApp0() {
  Bytes b = MediaFile("jfif.jpg");
  // The segment after SOI starts at 2 with its marker, and its length at 4 counts the two length
  // bytes but not the marker. So erasing up to 4 + length drops the marker, the length and the
  // payload; with a length of 16, bytes 2 to 19 go.
  b.erase(b.begin() + 2, b.begin() + 4 + static_cast<long>(Be16(b, 4)));
  return b;
}

// A JPEG whose Huffman tables are relabelled as APP14 segments.
Bytes JpegWithoutHuffman() {
  Bytes b = MediaFile("exif.jpg");
  // Walks segment by segment from just after SOI, stepping over the 2 marker bytes plus the
  // segment's length. It stops at the first byte that is not 0xff or at 0xda, so tables after that
  // marker are left alone.
  for (size_t p = 2; p + 4 <= b.size() && b[p] == 0xff && b[p + 1] != 0xda; p += 2 + Be16(b, p + 2))
    if (b[p + 1] == 0xc4) b[p + 1] = 0xee;
  return b;
}

// An MPEG-1 pack and system header, one video packet of payload bytes, and the end code.
Bytes MpegStream(size_t payload) {
  // The 33-byte head ends with the packet's two-byte length field at 31 and 32, which the next
  // lines fill in big-endian.
  Bytes b = {0x00, 0x00, 0x01, 0xba, 0x21, 0x00, 0x01, 0x00, 0x01, 0x80, 0x01, 0x01,
             0x00, 0x00, 0x01, 0xbb, 0x00, 0x09, 0x80, 0x01, 0x01, 0x00, 0x21, 0xff,
             0xe0, 0xe0, 0xe6, 0x00, 0x00, 0x01, 0xe0, 0x00, 0x00};
  b[31] = static_cast<unsigned char>(payload >> 8);
  b[32] = static_cast<unsigned char>(payload);
  // The total size is 33 + payload + 4, so 986 gives 1023 bytes and 987 gives 1024, the two sides
  // the mpg cases test.
  b.insert(b.end(), payload, 0x0f);
  b.insert(b.end(), {0x00, 0x00, 0x01, 0xb9});
  return b;
}

// A zero-filled atom whose first four bytes give its size big-endian and whose next four give its
// type; size must be at least 8 for the memcpy to fit.
Bytes Atom(const char* type, uint32_t size) {
  Bytes b(size, 0);
  PutBe32(&b, 0, size);
  memcpy(b.data() + 4, type, 4);
  return b;
}

Bytes Joined(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<EdgeCase> Cases() {
  Bytes wmv = MediaFile("video.wmv");
  u64 wmv_header = 0;
  // The eight bytes at 16 are read little-endian into a 64-bit value; the last case's expected
  // error line prints it as headerSize.
  for (int i = 7; i >= 0; --i) wmv_header = wmv_header << 8 | wmv[16 + i];
  Bytes mov = MediaFile("moov.mov");
  // Taken before the joined cases, so their expected sizes can add the extra atom's 16 or 20 bytes
  // to it.
  const size_t mov_size = mov.size();
  // Names are the start sector, offset / 512: 4096 gives 8, and a QuickTime candidate placed at
  // 4092 gives 7. An AVI whose size field holds 1000 is 1008 bytes long, because the field leaves
  // out the 8 bytes of tag and field.
  return {
      {"JPEG whose first marker is a quantisation table", JpegWithoutApp0(), {"-t", "jpg"}, {}, ""},
      {"JPEG without a Huffman table", JpegWithoutHuffman(), {"-t", "jpg"}, {}, ""},
      {"PNG of 4000 x 10", MediaFile("wide.png"), {"-t", "png"}, {}, ""},
      {"GIF88a", Patched("gif89a.gif", [](Bytes* b) { (*b)[4] = '8'; }), {"-t", "gif"}, {}, ""},
      {"top-down BMP",
       Patched("image.bmp", [](Bytes* b) { PutLe32(b, 22, static_cast<uint32_t>(-12)); }),
       {"-t", "bmp"}, {}, ""},
      {"AVI whose size field holds 1000", Patched("video.avi", [](Bytes* b) { PutLe32(b, 4, 1000); }),
       {"-t", "avi"}, {{"avi", "8.avi", 1008}}, ""},
      {"the same AVI met by the rif entry",
       Patched("video.avi", [](Bytes* b) { PutLe32(b, 4, 1000); }), {"-t", "rif"},
       {{"rif", "8.avi", 1008}}, ""},
      // Not emitted, but dumped in write-all mode under the extension the extractor settled on.
      {"WAVE met by the avi entry", MediaFile("sound.wav"), {"-a", "-t", "avi"},
       {{"avi", "8.wav", kToEnd}}, ""},
      {"WAVE met by the wav entry", MediaFile("sound.wav"), {"-t", "wav"},
       {{"wav", "8.wav", MediaFile("sound.wav").size()}}, ""},
      {"moov without mdat", Patched("moov.mov", [](Bytes* b) { memcpy(b->data() + 718, "junk", 4); }),
       {"-t", "mov"}, {}, ""},
      {"moov, mdat, then free: the free atom belongs to the file", Joined(mov, Atom("free", 16)),
       {"-t", "mov"}, {{"mov", "7.mov", mov_size + 16}}, ""},
      {"moov, mdat, then an unknown atom", Joined(mov, Atom("abcd", 16)), {"-t", "mov"},
       {{"mov", "7.mov", mov_size}}, ""},
      {"pnot preview atom before moov and mdat", Joined(Atom("pnot", 20), mov), {"-t", "vjpeg"},
       {{"mov", "7.mov", 20 + mov_size}}, ""},
      {"MPEG stream of 1023 bytes", MpegStream(986), {"-t", "mpg"}, {}, ""},
      {"MPEG stream of 1024 bytes", MpegStream(987), {"-t", "mpg"}, {{"mpg", "8.mpg", 1024}}, ""},
      {"ASF whose header object lacks its reserved 01",
       Patched("video.wmv", [](Bytes* b) { (*b)[28] = 0; }), {"-t", "wmv"}, {},
       "WMV err num_header_objs=5 headerSize=" + std::to_string(wmv_header) + "\n"},
  };
}

TEST(MediaEdgeCases, Table) {
  for (const EdgeCase& c : Cases()) {
    ImageBuilder image(5);
    image.Fill(kImageSize);
    // QuickTime is met at its first atom's type, 4 bytes in: keep that on a block boundary.
    bool quicktime = c.candidate.size() > 8 && (memcmp(c.candidate.data() + 4, "moov", 4) == 0 ||
                                                memcmp(c.candidate.data() + 4, "pnot", 4) == 0);
    u64 at = quicktime ? kAt - 4 : kAt;
    image.Put(at, c.candidate);
    std::string path = image.Write(TempPath("edge.img"));
    // Each case is scanned in both modes and must give the same output and the same files each
    // time.
    for (const char* mode : {"-q", "-v"}) {
      std::vector<std::string> options = {"-Q", mode};
      options.insert(options.end(), c.options.begin(), c.options.end());
      testing::internal::CaptureStdout();
      std::vector<Found> found = Scan(path, options);
      EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out) << c.what << " " << mode;
      std::vector<Found> expected;
      for (const Expected& e : c.found)
        expected.push_back({e.folder, e.name, at, e.size == kToEnd ? kImageSize - at : e.size});
      EXPECT_EQ(found, expected) << c.what << " " << mode;
    }
  }
}

// The avi entry passes over a WAVE file whole: a RIFF header inside its samples is not looked at.
TEST(MediaEdgeCases, ScanGoesOnAfterAWaveMetByTheAviEntry) {
  // The AVI, cut to 1008 bytes by its size field, is copied into the WAVE's samples at 600 without
  // changing the WAVE's length. This needs a WAVE of at least 1608 bytes.
  Bytes avi = Patched("video.avi", [](Bytes* b) { PutLe32(b, 4, 1000); });
  Bytes wav = MediaFile("sound.wav");
  std::copy(avi.begin(), avi.begin() + 1008, wav.begin() + 600);
  ImageBuilder image(9);
  image.Fill(kImageSize);
  image.Put(kAt, wav);
  // A whole AVI at 16384, named 32, must still be found, while the copy at 4096 + 600 must not be.
  image.Put(4 * kAt, MediaFile("video.avi"));
  std::string path = image.Write(TempPath("wave_then_avi.img"));
  EXPECT_EQ(Scan(path, {"-Q", "-t", "avi"}),
            (std::vector<Found>{{"avi", "32.avi", 4 * kAt, MediaFile("video.avi").size()}}));
  // For the wav entry the same WAVE is one whole file.
  EXPECT_EQ(Scan(path, {"-Q", "-t", "wav"}),
            (std::vector<Found>{{"wav", "8.wav", kAt, wav.size()}}));
}

// The end marker is looked for only within max_length bytes of the marker segments.
TEST(MediaEdgeCases, JpegEndBeyondMaxLengthIsGivenUp) {
  Bytes jpeg = MediaFile("exif.jpg");
  // The first max_length covers the whole file; the second ends before the file does.
  for (unsigned max_length : {static_cast<unsigned>(jpeg.size()), 1000u}) {
    EngineHarness engine("jpg", max_length);
    SearchSpec* spec = engine.spec(0);
    // On success the returned pointer is one past the file's last byte; when the extractor gives
    // up, it is null and nothing is added to the type's folder.
    byte* r = extract_file(engine.state(), 0, jpeg.data(), jpeg.size(), spec, 0);
    if (max_length == 1000u) {
      EXPECT_EQ(r, nullptr);
      EXPECT_EQ(spec->type_folder->first_file, nullptr);
    } else {
      EXPECT_EQ(r, jpeg.data() + jpeg.size());
    }
  }
}

}  // namespace
