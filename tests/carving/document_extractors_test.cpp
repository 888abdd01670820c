#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "carving/document_fixtures.h"
#include "support/image_builder.h"

namespace {

// A real file and how a scan for its type should report it.
struct DocumentCase {
  const char* file;       // in tests/data/documents; "" for the RAR archive built here
  const char* type;       // name given to "-t"
  const char* folder;
  const char* extension;  // of the found file's name
  const char* also;       // a second folder that reports it among the document types, or null
  u64 header_at;          // bytes from the file's start to the header a quick scan meets
  u64 estimate_extra;     // bytes a compound file's size estimate adds after the file
};

// A compound file has no length field: its size is estimated as four sectors past the
// highest sector the extractor read, which for these files is their last.
const u64 kOleMargin = 2048;

const DocumentCase kCases[] = {
    {"comment.zip", "zip", "zip", "zip", nullptr, 0, 0},
    {"classes.jar", "zip", "zip", "jar", nullptr, 0, 0},
    // Its first member's sizes follow the data: the walk stops there, so no name is seen.
    {"streamed.jar", "zip", "zip", "zip", nullptr, 0, 0},
    {"writer.sxw", "sxw", "sxw", "sxw", "zip", 0, 0},
    {"calc.sxc", "sxc", "sxc", "sxc", "zip", 0, 0},
    {"impress.sxi", "sxi", "sxi", "sxi", "zip", 0, 0},
    // Also stops before "content.xml": "manifest.rdf" comes first, with its sizes after it.
    {"text.odt", "zip", "zip", "zip", nullptr, 0, 0},
    {"plain.pdf", "pdf", "pdf", "pdf", nullptr, 0, 0},
    {"linear.pdf", "pdf", "pdf", "pdf", nullptr, 0, 0},
    {"page.htm", "htm", "htm", "htm", nullptr, 0, 0},
    {"source.c", "cpp", "cpp", "cpp", nullptr, 58, 0},
    {"program.exe", "exe", "exe", "exe", nullptr, 0, 0},
    {"library.dll", "exe", "exe", "dll", nullptr, 0, 0},
    {"", "rar", "rar", "rar", nullptr, 0, 0},
    {"word.doc", "doc", "doc", "doc", "ole", 0, kOleMargin},
    {"excel.xls", "xls", "xls", "xls", "ole", 0, kOleMargin},
    {"slides.ppt", "ppt", "ppt", "ppt", "ole", 0, kOleMargin},
    {"plain.ole", "ole", "ole", "ole", nullptr, 0, kOleMargin},
};

const char kDocumentTypes[] = "zip,sxw,sxc,sxi,pdf,htm,cpp,exe,rar,doc,xls,ppt,ole";

const std::vector<std::vector<std::string>> kModes = {{"-Q", "-q"}, {"-Q"}};

Bytes CaseBytes(const DocumentCase& c) {
  if (c.file[0] == '\0') return RarArchive({{"readme.txt", "A file stored in a RAR archive.\n"}});
  return DocumentFile(c.file);
}

std::string Name(u64 offset, const std::string& extension) {
  return std::to_string(offset / 512) + "." + extension;
}

std::vector<Found> Scan(const std::string& image, std::vector<std::string> options,
                        const std::string& types) {
  options.push_back("-t");
  options.push_back(types);
  testing::internal::CaptureStderr();
  std::vector<Found> found = SearchImage(image, options);
  testing::internal::GetCapturedStderr();
  return found;
}

std::vector<Found> Sorted(std::vector<Found> found) {
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return std::tie(a.folder, a.offset) < std::tie(b.folder, b.offset);
  });
  return found;
}

// Places a file so that its header sits at slot, with a zero byte on either side so that
// text files end where they do.
u64 Place(ImageBuilder* image, const DocumentCase& c, const Bytes& bytes, u64 slot) {
  u64 at = slot - c.header_at;
  image->Put(at - 1, {0});
  image->Put(at, bytes);
  image->Put(at + bytes.size(), {0});
  return at;
}

TEST(DocumentExtractors, EachKindAloneIsFoundWithItsSize) {
  for (const DocumentCase& c : kCases) {
    Bytes bytes = CaseBytes(c);
    ASSERT_GT(bytes.size(), 100u) << c.file;
    ImageBuilder image(5);
    image.Fill(8192);
    u64 at = Place(&image, c, bytes, 4096);
    image.Fill(at + bytes.size() + 8192);
    std::string path = image.Write(TempPath("document.img"));
    Found expected = {c.folder, Name(at, c.extension), at, bytes.size() + c.estimate_extra};
    for (const std::vector<std::string>& mode : kModes)
      EXPECT_EQ(Scan(path, mode, c.type), std::vector<Found>{expected})
          << c.file << " " << mode.size();
  }
}

TEST(DocumentExtractors, AllKindsInOneImage) {
  ImageBuilder image(9);
  image.Fill(4096);
  std::vector<Found> expected;
  u64 slot = 4096;
  for (const DocumentCase& c : kCases) {
    Bytes bytes = CaseBytes(c);
    u64 at = Place(&image, c, bytes, slot);
    u64 size = bytes.size() + c.estimate_extra;
    expected.push_back({c.folder, Name(at, c.extension), at, size});
    if (c.also != nullptr) expected.push_back({c.also, Name(at, c.extension), at, size});
    slot = (at + size + 2 * 4096) / 4096 * 4096;
    image.Fill(slot);
  }
  std::string path = image.Write(TempPath("documents.img"));
  for (const std::vector<std::string>& mode : kModes)
    EXPECT_EQ(Sorted(Scan(path, mode, kDocumentTypes)), Sorted(expected)) << mode.size();
}

// The entry's extension names only the file being emitted: an executable after a
// library is named "exe" again.
TEST(DocumentExtractors, LibraryThenProgramKeepTheirOwnNames) {
  Bytes dll = DocumentFile("library.dll");
  Bytes exe = DocumentFile("program.exe");
  ImageBuilder image(2);
  image.Put(1024, dll);
  image.Put(32768, exe);
  image.Put(1024 + 32768 + exe.size(), {0});
  std::string path = image.Write(TempPath("dll_exe.img"));
  EXPECT_EQ(Scan(path, {"-Q", "-q"}, "exe"),
            (std::vector<Found>{{"exe", "2.dll", 1024, dll.size()},
                                {"exe", "64.exe", 32768, exe.size()}}));
}

// Handed every length of a real file, no extractor emits more than it was given or
// answers with a position before the header; under the sanitizers it also never reads
// past the bytes given plus the scanner's slack.
TEST(DocumentExtractors, CutFilesStayWithinTheBytesGiven) {
  for (const DocumentCase& c : kCases) {
    Bytes bytes = CaseBytes(c);
    EngineFixture engine(c.type);
    u64 header = engine.spec(0)->header_length;
    u64 step = bytes.size() / 61 + 1;
    for (u64 n = header; n <= bytes.size(); n += (bytes.size() - n < 600 ? 1 : step)) {
      Bytes from_header(bytes.begin() + static_cast<long>(c.header_at), bytes.end());
      if (n > from_header.size()) break;
      long long r = engine.Extract(0, from_header, n);
      EXPECT_TRUE(r == -1 || r > 0) << c.file << " " << n;
    }
    for (const Found& f : engine.found()) EXPECT_LE(f.size, bytes.size() + c.estimate_extra);
  }
}

}  // namespace
