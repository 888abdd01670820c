#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carving/document_fixtures.h"
#include "carving/ole_builder.h"
#include "support/image_builder.h"

namespace {

const u64 kPad = 8192;  // zeros after a built file, so that the estimate is not cut

std::vector<OleEntry> Streams(const std::vector<uint32_t>& sizes) {
  std::vector<OleEntry> entries;
  for (size_t i = 0; i < sizes.size(); ++i)
    entries.push_back({"Stream" + std::to_string(i), sizes[i], 2});
  return entries;
}

Bytes Padded(Bytes file) {
  file.resize(file.size() + kPad, 0);
  return file;
}

// The type folders a compound file lands in, by its streams' names and the entries asking.
struct KindCase {
  const char* file;
  std::vector<std::string> folders;  // among "doc,xls,ppt,ole", in that order
  const char* extension;
};

TEST(OleExtractor, EachEntryEmitsOnlyItsKindAndOleEmitsAll) {
  const KindCase cases[] = {
      {"word.doc", {"doc", "ole"}, "doc"},
      {"excel.xls", {"xls", "ole"}, "xls"},
      {"slides.ppt", {"ppt", "ole"}, "ppt"},
      {"plain.ole", {"ole"}, "ole"},
  };
  for (const KindCase& c : cases) {
    Bytes bytes = DocumentFile(c.file);
    ImageBuilder image(4);
    image.Put(2048, bytes);
    image.Fill(2048 + bytes.size() + 4096);
    std::string path = image.Write(TempPath("ole.img"));
    std::vector<Found> expected;
    for (const std::string& folder : c.folders)
      expected.push_back(
          {folder, std::string("4.") + c.extension, 2048, bytes.size() + 2048});
    testing::internal::CaptureStderr();
    EXPECT_EQ(SearchImage(path, {"-Q", "-q", "-t", "doc,xls,ppt,ole"}), expected) << c.file;
    testing::internal::GetCapturedStderr();
  }
}

// The scan goes on within the file, one sector before where its directory ends, so that
// a file right after an overestimated one is not passed over.
TEST(OleExtractor, ScanGoesOnAfterTheHighestSectorRead) {
  Bytes doc = DocumentFile("word.doc");
  EngineFixture engine("ole");
  EXPECT_EQ(engine.Extract(0, Padded(doc), doc.size() + kPad),
            static_cast<long long>(doc.size()) - 512);
  EXPECT_EQ(engine.found(), (std::vector<Found>{{"ole", "0.doc", 0, doc.size() + 2048}}));
}

// Streams above the cut-off take whole sectors, the others 64-byte mini sectors.
TEST(OleExtractor, StreamSizesRoundToTheirSectors) {
  struct SizeCase {
    std::vector<uint32_t> sizes;
    u64 expected;
  };
  // One table sector (512), the directory (512 per four entries), 1024, and the streams,
  // rounded up to a whole sector: 100 -> 128, 5000 -> 5120, 448 and 4000 -> 4032 stay mini.
  const SizeCase cases[] = {
      {{100, 5000, 448}, 8192},        // 512 + 5696 + 512 + 1024 = 7744
      {{100, 100, 100, 100, 4000}, 7168},  // 512 + 4544 + 1024 + 1024 = 7104
  };
  for (const SizeCase& c : cases) {
    OleLayout layout;
    layout.entries = Streams(c.sizes);
    Bytes file = BuildCompound(layout);
    EngineFixture engine("ole");
    engine.Extract(0, Padded(file), file.size() + kPad);
    EXPECT_EQ(engine.found(), (std::vector<Found>{{"ole", "0.ole", 0, c.expected}}))
        << c.sizes.size();
  }
}

TEST(OleExtractor, RejectedFilesAndWhereTheScanGoesOn) {
  struct RejectCase {
    const char* what;
    OleLayout layout;
    long long resume;  // bytes after the header
  };
  OleLayout shift12;
  shift12.entries = Streams({100});
  shift12.sector_shift = 12;
  OleLayout catalog;
  catalog.entries = {{"Catalog", 4000, 2}};
  OleLayout at_sign;
  at_sign.entries = {{"WordDocument", 4000, 2}, {"@Hidden", 100, 2}};
  OleLayout punctuation;
  punctuation.entries = {{"a.b,c;d!", 100, 2}};
  const RejectCase cases[] = {
      {"4096-byte sectors", shift12, 512},
      // Past the header a failure goes on at the first directory sector (sector 1).
      {"thumbnail cache", catalog, 1024},
      {"name with an at sign", at_sign, 1024},
      {"four punctuation marks", punctuation, 1024},
  };
  for (const RejectCase& c : cases) {
    Bytes file = BuildCompound(c.layout);
    EngineFixture engine("ole");
    EXPECT_EQ(engine.Extract(0, Padded(file), file.size() + kPad), c.resume) << c.what;
    EXPECT_TRUE(engine.found().empty()) << c.what;
  }
}

TEST(OleExtractor, DirectoryChainIsBoundedAt300Sectors) {
  OleLayout layout;
  for (int i = 0; i < 4 * 310 - 1; ++i) layout.entries.push_back({"S" + std::to_string(i), 0, 1});
  Bytes file = BuildCompound(layout);
  int first = static_cast<int>(file[48]);
  EngineFixture engine("ole");
  EXPECT_EQ(engine.Extract(0, file, file.size()), 512 * first + 512);
  EXPECT_TRUE(engine.found().empty());
}

// Two full directory sectors pointing at each other: the count gives up, no endless walk.
TEST(OleExtractor, DirectoryChainInACircleIsRejected) {
  OleLayout layout;
  layout.entries = Streams({10, 10, 10, 10, 10, 10, 10});
  Bytes file = BuildCompound(layout);
  SetNext(&file, 2, 1);
  EngineFixture engine("ole");
  EXPECT_EQ(engine.Extract(0, Padded(file), file.size() + kPad), 1024);
  EXPECT_TRUE(engine.found().empty());
}

// The index extension chain is copied into room for 128 * (F + 1) entries; a chain that
// would overfill it is no real file's and is rejected.
TEST(OleExtractor, IndexExtensionChainMustFitTheTable) {
  struct ChainCase {
    int data_sectors;  // one stream of that many sectors; more sectors need more table
    uint32_t chain_length;
    bool emitted;
  };
  const ChainCase cases[] = {{1, 1, true}, {1, 2, false}, {200, 2, true}};
  for (const ChainCase& c : cases) {
    OleLayout layout;
    layout.entries = Streams({512u * c.data_sectors});
    Bytes file = BuildCompound(layout);
    int fat_sectors = static_cast<int>(file[44]);
    int extension = fat_sectors + 1;  // the stream's first sector stands in for it
    PutLe(&file, 68, extension, 4);
    PutLe(&file, 72, c.chain_length, 4);
    // Its last entry names the next extension sector: itself again.
    PutLe(&file, 512 + 512 * extension + 508, extension, 4);
    EngineFixture engine("ole");
    long long r = engine.Extract(0, Padded(file), file.size() + kPad);
    EXPECT_EQ(!engine.found().empty(), c.emitted) << c.data_sectors << " " << c.chain_length;
    if (!c.emitted) {
      EXPECT_EQ(r, 512 * (extension + 1));
    }
  }
}

// A sector counts only when all of its bytes were handed over.
TEST(OleExtractor, DirectoryBeyondTheBytesGivenIsRejected) {
  OleLayout layout;
  layout.entries = Streams({100});
  Bytes file = BuildCompound(layout);
  EngineFixture engine("ole");
  // Header and table sector only, and the directory sector but its last byte.
  EXPECT_EQ(engine.Extract(0, file, 1024), 512);
  EXPECT_EQ(engine.Extract(0, file, 1535), 512);
  EXPECT_TRUE(engine.found().empty());
  engine.Extract(0, file, 1536);
  EXPECT_EQ(engine.found().size(), 1u);
}

}  // namespace
