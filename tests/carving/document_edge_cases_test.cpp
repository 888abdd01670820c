#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carving/document_fixtures.h"
#include "support/image_builder.h"

namespace {

const u64 kPad = 4096;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes Padded(Bytes b, unsigned char fill = 0) {
  b.resize(b.size() + kPad, fill);
  return b;
}

// What one extractor made of a hit at the start of the bytes.
struct Outcome {
  long long resume;          // -1: gave the header up
  std::vector<Found> found;
};

Outcome Hand(const std::string& type, const Bytes& bytes, u64 available) {
  EngineFixture engine(type);
  long long r = engine.Extract(0, bytes, available);
  return {r, engine.found()};
}

Outcome HandPadded(const std::string& type, const Bytes& bytes, unsigned char fill = 0) {
  return Hand(type, Padded(bytes, fill), bytes.size() + kPad);
}

std::vector<Found> One(const std::string& folder, const std::string& extension, u64 size) {
  return {{folder, "0." + extension, 0, size}};
}

// A stored ZIP archive laid out as its format describes: local headers with their data,
// the central directory, the end record with the archive comment.
struct ZipMember {
  std::string name;
  std::string data;
};

Bytes ZipArchive(const std::vector<ZipMember>& members, const std::string& comment) {
  Bytes zip;
  Bytes central;
  for (const ZipMember& m : members) {
    uint32_t crc = Crc32(reinterpret_cast<const unsigned char*>(m.data.data()), m.data.size());
    u64 offset = zip.size();
    Bytes local = Text("PK\x03\x04");
    AppendLe(&local, 20, 2);
    AppendLe(&local, 0, 2);  // flags
    AppendLe(&local, 0, 2);  // stored
    AppendLe(&local, 0x3c210000, 4);
    AppendLe(&local, crc, 4);
    AppendLe(&local, m.data.size(), 4);
    AppendLe(&local, m.data.size(), 4);
    AppendLe(&local, m.name.size(), 2);
    AppendLe(&local, 0, 2);
    zip.insert(zip.end(), local.begin(), local.end());
    zip.insert(zip.end(), m.name.begin(), m.name.end());
    zip.insert(zip.end(), m.data.begin(), m.data.end());
    Bytes entry = Text("PK\x01\x02");
    AppendLe(&entry, 20, 2);
    entry.insert(entry.end(), local.begin() + 4, local.end());
    AppendLe(&entry, 0, 2);  // comment length
    AppendLe(&entry, 0, 2);  // disk
    AppendLe(&entry, 0, 2);  // internal attributes
    AppendLe(&entry, 0, 4);  // external attributes
    AppendLe(&entry, offset, 4);
    central.insert(central.end(), entry.begin(), entry.end());
    central.insert(central.end(), m.name.begin(), m.name.end());
  }
  u64 central_at = zip.size();
  zip.insert(zip.end(), central.begin(), central.end());
  Bytes end = Text("PK\x05\x06");
  AppendLe(&end, 0, 4);
  AppendLe(&end, members.size(), 2);
  AppendLe(&end, members.size(), 2);
  AppendLe(&end, central.size(), 4);
  AppendLe(&end, central_at, 4);
  AppendLe(&end, comment.size(), 2);
  zip.insert(zip.end(), end.begin(), end.end());
  zip.insert(zip.end(), comment.begin(), comment.end());
  return zip;
}

u64 LocalHeaderSize(const ZipMember& m) { return 30 + m.name.size() + m.data.size(); }

TEST(ZipEdgeCases, NamesCommentsAndGivingUp) {
  const std::string data = "member data, long enough to make the archive pass 100 bytes\n";
  struct ZipCase {
    const char* what;
    std::vector<ZipMember> members;
    const char* comment;
    const char* extension;  // null: not emitted
  };
  const ZipCase cases[] = {
      {"ten-byte comment", {{"a.txt", data}}, "ten bytes!", "zip"},
      {"100-byte name", {{std::string(96, 'n') + ".txt", data}}, "", "zip"},
      {"class file", {{"a.txt", data}, {"demo/Hello.class", data}}, "", "jar"},
      {"java source", {{"Hello.java", data}}, "", "jar"},
      {"nested archive", {{"lib/inner.jar", data}}, "", "jar"},
      {"content.xml", {{"content.xml", data}, {"Hello.class", data}}, "", "sx"},
      {"other office mimetype", {{"mimetype", "application/vnd.sun.xml.draw"}, {"x", data}}, "",
       "sx"},
      {"120-byte name", {{"a.txt", data}, {std::string(116, 'n') + ".txt", data}}, "", nullptr},
  };
  for (const ZipCase& c : cases) {
    Bytes zip = ZipArchive(c.members, c.comment);
    Outcome out = HandPadded("zip", zip);
    if (c.extension == nullptr) {
      // Given up at the long-named member, just past its signature.
      EXPECT_EQ(out.resume, static_cast<long long>(LocalHeaderSize(c.members[0]) + 4)) << c.what;
      EXPECT_TRUE(out.found.empty()) << c.what;
      continue;
    }
    EXPECT_EQ(out.found, One("zip", c.extension, zip.size())) << c.what;
    // The scan goes on at the comment's end less two bytes.
    EXPECT_EQ(out.resume, static_cast<long long>(zip.size()) - 2) << c.what;
  }
}

TEST(ZipEdgeCases, CommentRunningPastTheBytesGivenIsNoArchive) {
  Bytes zip = ZipArchive({{"a.txt", std::string(100, 'x')}}, "a comment of 25 bytes....");
  EXPECT_EQ(Hand("zip", zip, zip.size() - 1).resume, -1);
  EXPECT_EQ(Hand("zip", zip, zip.size()).found, One("zip", "zip", zip.size()));
}

// An office entry emits only its own kind; the "zip" entry emits every archive, named
// by what it was recognised as.
TEST(ZipEdgeCases, OfficeEntriesEmitOnlyTheirKind) {
  struct ScanCase {
    const char* file;
    const char* types;
    std::vector<std::pair<std::string, std::string>> found;  // folder, extension
  };
  const ScanCase cases[] = {
      {"writer.sxw", "zip,sxw,sxc", {{"zip", "sxw"}, {"sxw", "sxw"}}},
      {"calc.sxc", "sxi,sxc", {{"sxc", "sxc"}}},
      {"classes.jar", "zip,sxc", {{"zip", "jar"}}},
      {"comment.zip", "sxw,sxc,sxi", {}},
  };
  for (const ScanCase& c : cases) {
    Bytes bytes = DocumentFile(c.file);
    ImageBuilder image(6);
    image.Put(1024, bytes);
    image.Fill(8192);
    std::string path = image.Write(TempPath("office.img"));
    std::vector<Found> expected;
    for (const auto& f : c.found) expected.push_back({f.first, "2." + f.second, 1024, bytes.size()});
    testing::internal::CaptureStderr();
    EXPECT_EQ(SearchImage(path, {"-Q", "-q", "-t", c.types}), expected) << c.file;
    testing::internal::GetCapturedStderr();
  }
}

// "%PDF-1." then "obj" early on, "/Linearized" with "/L length", filler, "%%EOF" at eof_at.
Bytes LinearizedPdf(const std::string& length, u64 eof_at, u64 total) {
  Bytes pdf = Text("%PDF-1.4\n1 0 obj\n<< /Linearized 1 /L " + length + " /N 1 >>\nendobj\n");
  pdf.resize(total, ' ');
  const std::string eof = "%%EOF\n";
  std::copy(eof.begin(), eof.end(), pdf.begin() + static_cast<long>(eof_at));
  return pdf;
}

TEST(PdfEdgeCases, LinearizedFileEndsWhereItsLengthSays) {
  struct EofCase {
    u64 eof_at;
    long long size;  // -1: not emitted
  };
  // With "/L 5000" the "%%EOF" must lie wholly within bytes 4985 to 4998.
  const EofCase cases[] = {
      {4984, -1}, {4985, 4991}, {4990, 4996}, {4993, 4999}, {4994, 5000}, {4995, -1},
  };
  for (const EofCase& c : cases) {
    Outcome out = HandPadded("pdf", LinearizedPdf("5000", c.eof_at, 6000), ' ');
    if (c.size < 0) {
      EXPECT_EQ(out.resume, -1) << c.eof_at;
      EXPECT_TRUE(out.found.empty()) << c.eof_at;
    } else {
      EXPECT_EQ(out.found, One("pdf", "pdf", static_cast<u64>(c.size))) << c.eof_at;
      EXPECT_EQ(out.resume, c.size) << c.eof_at;
    }
  }
}

TEST(PdfEdgeCases, LengthsThatCannotBeUsed) {
  Bytes pdf = LinearizedPdf("0", 100, 700);
  long long after_l = static_cast<long long>(std::string(pdf.begin(), pdf.end()).find("/L ")) + 3;
  struct LengthCase {
    const char* length;
    long long resume;
  };
  const LengthCase cases[] = {
      {"0", after_l},          // no length: go on after it
      {"-5", after_l},         // not a length either
      {"99999999", after_l},   // beyond the type's largest size
      {"650", -1},             // beyond the bytes given, so they cannot decide
  };
  for (const LengthCase& c : cases) {
    Bytes bytes = LinearizedPdf(c.length, 100, 700);
    Outcome out = Hand("pdf", bytes, 600);
    EXPECT_EQ(out.resume, c.resume) << c.length;
    EXPECT_TRUE(out.found.empty()) << c.length;
  }
}

// An incremental update appends a second "%%EOF"; the file is cut at the first.
TEST(PdfEdgeCases, PlainFileEndsAtItsFirstEof) {
  Bytes pdf = DocumentFile("plain.pdf");
  Bytes updated = pdf;
  Bytes update = Text("5 0 obj\n<< /Title (update) >>\nendobj\nstartxref\n2000\n%%EOF\n");
  updated.insert(updated.end(), update.begin(), update.end());
  EXPECT_EQ(HandPadded("pdf", updated).found, One("pdf", "pdf", pdf.size()));
}

TEST(PdfEdgeCases, HeadersWithoutAFile) {
  Bytes late_obj = Text("%PDF-1.4\n%" + std::string(120, 'c') + "\n1 0 obj\n%%EOF\n");
  late_obj.resize(1000, ' ');
  EXPECT_EQ(Hand("pdf", late_obj, 1000).resume, 7 + 100);
  Bytes short_pdf = Text("%PDF-1.4\n1 0 obj\n%%EOF\n");
  EXPECT_EQ(Hand("pdf", Padded(short_pdf), 7 + 511).resume, -1);
  EXPECT_EQ(HandPadded("pdf", Text("%PDF-1.4\n1 0 obj\nno end\n")).resume, -1);
}

TEST(HtmlEdgeCases, PagesAndNonPages) {
  struct HtmlCase {
    const char* text;
    long long resume;
    long long size;  // -1: not emitted
  };
  const HtmlCase cases[] = {
      {"<html>\n<body>text</body>\n</html>", 32, 32},
      {"<HtMl>\n<BODY>text</BODY>\n</hTmL>", 32, 32},
      {"<html>\x01<body>text</body>\n</html>", 21, -1},     // not text after the tag
      {"<html>\n<body>text</body>\n<html>", -1, -1},        // no end tag
  };
  for (const HtmlCase& c : cases) {
    Outcome out = HandPadded("htm", Text(c.text));
    EXPECT_EQ(out.resume, c.resume) << c.text;
    if (c.size < 0)
      EXPECT_TRUE(out.found.empty()) << c.text;
    else
      EXPECT_EQ(out.found, One("htm", "htm", static_cast<u64>(c.size))) << c.text;
  }
}

TEST(CppEdgeCases, TextAroundTheInclude) {
  struct CppCase {
    const char* text;
    long long resume;
    bool emitted;  // whole text
  };
  const CppCase cases[] = {
      {"#include <a.h>\nint x;\n", 21, false},  // under 50 bytes: back to its last byte
      {"#include <stdio.h>\nint main(void) {\n  return 0;\n}\n", 50, true},
      {"#include \"local.h\"\nstatic char name[] = \"no such word here\";\n", -1, false},
      {"#include stdio.h without a file name, and int\nint main(void) {}\n", 8, false},
  };
  for (const CppCase& c : cases) {
    Bytes text = Text(c.text);
    Outcome out = HandPadded("cpp", text);
    if (c.emitted) {
      EXPECT_EQ(out.found, One("cpp", "cpp", text.size())) << c.text;
      EXPECT_EQ(out.resume, static_cast<long long>(text.size())) << c.text;
    } else {
      EXPECT_TRUE(out.found.empty()) << c.text;
      EXPECT_EQ(out.resume, c.resume) << c.text;
    }
  }
}

// A quick scan meets "#include" at a block start; the lines before it belong to the file.
TEST(CppEdgeCases, TextBeforeTheIncludeBelongsToTheFile) {
  Bytes source = Text("/* lead */\n#include <stdio.h>\nint main(void) {\n  return 0;\n}\n");
  ImageBuilder image(8);
  image.Fill(4096);
  image.Put(2048 - 12, {0});
  image.Put(2048 - 11, source);
  image.Put(2048 - 11 + source.size(), {0});
  std::string path = image.Write(TempPath("lead.img"));
  testing::internal::CaptureStderr();
  EXPECT_EQ(SearchImage(path, {"-Q", "-q", "-t", "cpp"}),
            (std::vector<Found>{{"cpp", "3.cpp", 2048 - 11, source.size()}}));
  testing::internal::GetCapturedStderr();
}

TEST(ExeEdgeCases, PatchedHeadersAreRejected) {
  Bytes exe = DocumentFile("program.exe");
  const u64 pe = exe[60] | (exe[61] << 8);
  const u64 sections = exe[pe + 6] | (exe[pe + 7] << 8);
  const u64 last = pe + 248 + 40 * (sections - 1);  // the last section's header
  const long long after_sections = static_cast<long long>(pe + 248 + 40 * sections + 60);
  struct Patch {
    u64 at;
    uint64_t value;
    int width;
  };
  struct ExeCase {
    const char* what;
    std::vector<Patch> patches;
    long long resume;
  };
  const ExeCase cases[] = {
      {"ends beyond 4 MiB", {{last + 20, 4194304 - 100, 4}}, after_sections},
      {"ends before 512", {{last + 20, 0, 4}, {last + 16, 100, 4}}, after_sections},
      {"neither program nor library", {{pe + 22, 0x0100, 2}}, static_cast<long long>(pe)},
      {"no PE signature", {{pe, 'X', 1}}, static_cast<long long>(pe)},
      {"header offset beyond 1000", {{60, 1001, 2}}, 60},
      {"no sections", {{pe + 6, 0, 2}}, static_cast<long long>(pe + 308)},
  };
  EXPECT_EQ(HandPadded("exe", exe).found, One("exe", "exe", exe.size()));
  for (const ExeCase& c : cases) {
    Bytes patched = exe;
    for (const Patch& p : c.patches) PutLe(&patched, p.at, p.value, p.width);
    Outcome out = HandPadded("exe", patched);
    EXPECT_EQ(out.resume, c.resume) << c.what;
    EXPECT_TRUE(out.found.empty()) << c.what;
  }
}

TEST(RarEdgeCases, BlocksWalkedToTheEndBlock) {
  Bytes one = RarArchive({{"a.txt", "alpha\n"}});
  Bytes two = RarArchive({{"a.txt", "alpha\n"}, {"b.txt", "beta\n"}});
  // The end block starts 7 bytes before the archive's end.
  EXPECT_EQ(HandPadded("rar", one).found, One("rar", "rar", one.size()));
  EXPECT_EQ(HandPadded("rar", one).resume, static_cast<long long>(one.size()));
  EXPECT_EQ(HandPadded("rar", two).found, One("rar", "rar", two.size()));
}

TEST(RarEdgeCases, DamagedAndForeignBlocks) {
  Bytes two = RarArchive({{"a.txt", "alpha\n"}, {"b.txt", "beta\n"}});
  const u64 second = 7 + 13 + 32 + 5 + 6;  // marker, archive header, first block and data
  // A packed size larger than the whole window: damaged after one good block, so the
  // archive runs to 7 bytes past the zeros that follow.
  Bytes damaged = two;
  PutLe(&damaged, second + 7, 0x7fffffff, 4);
  Bytes filler(300, 0x41);
  damaged.insert(damaged.end(), filler.begin(), filler.end());
  Outcome out = HandPadded("rar", damaged);
  EXPECT_EQ(out.found, One("rar", "rar", damaged.size() + 7));
  // Damaged at the first block: nothing was walked, nothing is emitted.
  Bytes first_damaged = two;
  PutLe(&first_damaged, 7 + 13 + 7, 0x7fffffff, 4);
  EXPECT_TRUE(HandPadded("rar", first_damaged).found.empty());
  // No archive header after the marker block.
  Bytes foreign = two;
  foreign[7 + 2] = 0x11;
  Outcome f = HandPadded("rar", foreign);
  EXPECT_EQ(f.resume, 7);
  EXPECT_TRUE(f.found.empty());
}

}  // namespace
