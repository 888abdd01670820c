/*
 * Tests ImageUtil: loading bitmaps from the theme archive, cutting a piece out of a bitmap,
 * turning a mask colour into alpha, and reading a picture file into an RGB buffer that the caller
 * releases with free. Pixel checks draw into a wxMemoryDC or save small PNG files into a
 * ScratchDir, then compare exact colours.
 */
#include "common/image_util.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/log.h>

#include "common/scratch_dir.h"

namespace {

// Counts what the toolkit would have shown the user.
class CountingLog : public wxLog {
 public:
  // Public so the test can read the count after the loads.
  int messages = 0;

 protected:
  // Every record counts, whatever its level.
  void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++messages; }
};

wxColour PixelOf(const wxBitmap& bitmap, int x, int y) {
  const wxImage image = bitmap.ConvertToImage();
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// 40 x 20: left half red, right half blue, a green dot at (25, 5).
wxBitmap TwoColourBitmap() {
  // 24-bit depth, so no alpha channel affects the colours read back.
  wxBitmap bitmap(40, 20, 24);
  wxMemoryDC dc(bitmap);
  // With a transparent pen the rectangles are filled by the brush only, which keeps their edges
  // exact.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxColour(255, 0, 0)));
  dc.DrawRectangle(0, 0, 20, 20);
  dc.SetBrush(wxBrush(wxColour(0, 0, 255)));
  dc.DrawRectangle(20, 0, 20, 20);
  dc.SetBrush(wxBrush(wxColour(0, 255, 0)));
  dc.DrawRectangle(25, 5, 1, 1);
  // Deselecting the bitmap finishes the drawing before the bitmap is returned.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

TEST(ImageUtilTest, ThemeEntryLoadsFromTheArchive) {
  const wxBitmap icon = ImageUtil::GetBitmapResource("application/application.png",
                                                     wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(icon.IsOk());
  EXPECT_GT(icon.GetWidth(), 0);
}

TEST(ImageUtilTest, MissingEntryIsTheNullBitmapWithoutAMessage) {
  CountingLog* log = new CountingLog;
  // Installs the counting log and keeps the previous target so it can be restored.
  wxLog* previous = wxLog::SetActiveTarget(log);
  const wxBitmap missing = ImageUtil::GetBitmapResource("image/base/none.png", wxBITMAP_TYPE_PNG);
  // A name without an extension must also give the null bitmap and log nothing.
  const wxBitmap not_png = ImageUtil::GetBitmapResource("image", wxBITMAP_TYPE_PNG);
  // Flushing delivers any buffered messages from the loads to the counter before the target is
  // swapped back.
  wxLog::FlushActive();
  wxLog::SetActiveTarget(previous);
  EXPECT_FALSE(missing.IsOk());
  EXPECT_FALSE(not_png.IsOk());
  EXPECT_EQ(log->messages, 0);
  // SetActiveTarget does not take ownership, so the test deletes the log after restoring the
  // previous target.
  delete log;
}

TEST(ImageUtilTest, CutsThePieceAtThePosition) {
  const wxBitmap source = TwoColourBitmap();
  // A 12 x 6 piece taken at (15, 2). Source x 15 to 19 is red, which becomes piece x 0 to 4, and
  // source x 20 is blue at piece x 5. The green dot at (25, 5) lands at (10, 3).
  const wxBitmap piece = ImageUtil::GetBackgroundImageFromPosition(source, 15, 2, 12, 6);
  ASSERT_EQ(piece.GetSize(), wxSize(12, 6));
  EXPECT_EQ(PixelOf(piece, 0, 0), wxColour(255, 0, 0));
  EXPECT_EQ(PixelOf(piece, 4, 5), wxColour(255, 0, 0));
  EXPECT_EQ(PixelOf(piece, 5, 0), wxColour(0, 0, 255));
  EXPECT_EQ(PixelOf(piece, 10, 3), wxColour(0, 255, 0));

  std::unique_ptr<wxBitmap> owned(
      ImageUtil::GetBackgroundImageFromPositionP(source, 15, 2, 12, 6));
  ASSERT_TRUE(owned);
  EXPECT_EQ(owned->GetSize(), wxSize(12, 6));
  EXPECT_EQ(PixelOf(*owned, 10, 3), wxColour(0, 255, 0));
}

TEST(ImageUtilTest, MaskColourBecomesTransparent) {
  wxImage image(2, 2);
  image.SetRGB(0, 0, 255, 0, 255);
  image.SetRGB(1, 0, 10, 20, 30);
  image.SetRGB(0, 1, 255, 0, 254);  // one step off the mask colour
  image.SetRGB(1, 1, 255, 0, 255);
  image.SetMaskColour(255, 0, 255);
  // The mask is replaced by alpha: 0 where the exact mask colour was, and 255 everywhere else.
  ImageUtil::ConvertMaskToAlpha(image);
  EXPECT_FALSE(image.HasMask());
  ASSERT_TRUE(image.HasAlpha());
  EXPECT_EQ(image.GetAlpha(0, 0), 0);
  EXPECT_EQ(image.GetAlpha(1, 0), 255);
  EXPECT_EQ(image.GetAlpha(0, 1), 255);
  EXPECT_EQ(image.GetAlpha(1, 1), 0);
}

TEST(ImageUtilTest, RgbDataOfAThreeByTwoPicture) {
  ScratchDir scratch;
  wxImage image(3, 2);
  const unsigned char pixels[18] = {1, 2, 3,    4,  5,  6,  7,  8,  9,
                                    10, 11, 12, 13, 14, 15, 16, 17, 18};
  memcpy(image.GetData(), pixels, sizeof pixels);
  const std::string path = scratch.File("small.png");
  ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));

  int width = 0;
  int height = 0;
  // Three bytes per pixel, row by row, with no padding, so a 3 x 2 picture gives the 18 bytes that
  // were written.
  unsigned char* rgb = ImageUtil::GetImageRGBData(path, width, height);
  ASSERT_NE(rgb, nullptr);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(std::vector<unsigned char>(rgb, rgb + 18),
            std::vector<unsigned char>(pixels, pixels + 18));
  free(rgb);
}

TEST(ImageUtilTest, RgbDataShowsTransparentPartsAsBlack) {
  ScratchDir scratch;
  wxImage image(2, 1);
  image.SetRGB(0, 0, 200, 100, 50);
  image.SetRGB(1, 0, 200, 100, 50);
  image.SetAlpha();
  image.SetAlpha(0, 0, 255);
  // The second pixel is fully transparent, so it reads back as 0, 0, 0 instead of 200, 100, 50.
  image.SetAlpha(1, 0, 0);
  const std::string path = scratch.File("alpha.png");
  ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));

  int width = 0;
  int height = 0;
  unsigned char* rgb = ImageUtil::GetImageRGBData(path, width, height);
  ASSERT_NE(rgb, nullptr);
  EXPECT_EQ(std::vector<unsigned char>(rgb, rgb + 6),
            (std::vector<unsigned char>{200, 100, 50, 0, 0, 0}));
  free(rgb);
}

TEST(ImageUtilTest, RgbDataOfNoPictureIsNullAndLeavesTheSizeAlone) {
  ScratchDir scratch;
  const std::string text = scratch.Write("note.jpg", "not a picture at all");
  // A file that starts like a PNG but ends inside its header.
  const std::string truncated_png = scratch.Write("cut.png", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR");
  // The odd starting values show that a failed read writes neither width nor height.
  int width = -5;
  int height = -6;
  EXPECT_EQ(ImageUtil::GetImageRGBData(text, width, height), nullptr);
  EXPECT_EQ(ImageUtil::GetImageRGBData(truncated_png, width, height), nullptr);
  EXPECT_EQ(ImageUtil::GetImageRGBData(scratch.File("absent.png"), width, height), nullptr);
  EXPECT_EQ(width, -5);
  EXPECT_EQ(height, -6);
}

}  // namespace
