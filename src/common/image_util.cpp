/*
 * Reads theme pictures from inside the theme archive through wxFileSystem, cuts rectangles out of
 * bitmaps by blitting between memory DCs, turns a mask into an alpha channel, and loads a file as
 * a raw RGB buffer. The buffer path flattens any transparency onto black, so its callers get
 * exactly three bytes per pixel.
 */
#include "common/image_util.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/log.h>

#include "common/product_paths.h"

namespace {

// The preview pane is black, so what is transparent shows as black.
void CompositeOverBlack(unsigned char* rgb, const unsigned char* alpha, size_t pixels) {
  // Every channel byte is scaled by the alpha of its pixel, found at i / 3; red 200 under alpha
  // 128 gives 200 * 128 / 255 = 100.
  for (size_t i = 0; i < pixels * 3; ++i) {
    rgb[i] = static_cast<unsigned char>(rgb[i] * alpha[i / 3] / 255);
  }
}

}  // namespace

wxBitmap ImageUtil::GetBitmapResource(const wxString& entry, wxBitmapType type) {
  // While this object is in scope, a missing or broken entry raises no log message; the caller
  // sees only the null bitmap.
  wxLogNull quiet;
  // The "#zip:" part asks wxFileSystem to open the named entry inside the archive file given
  // before it.
  const wxString location =
      wxFileSystem::FileNameToURL(wxFileName(GetThemeArchivePath())) + "#zip:" + entry;
  wxFileSystem file_system;
  std::unique_ptr<wxFSFile> file(file_system.OpenFile(location));
  if (!file) return wxNullBitmap;
  // Index -1 lets the image handler pick the stream's default image.
  wxImage image(*file->GetStream(), type, -1);
  if (!image.IsOk()) return wxNullBitmap;
  wxBitmap bitmap(image);
  return bitmap.IsOk() ? bitmap : wxNullBitmap;
}

wxBitmap ImageUtil::GetBackgroundImageFromPosition(const wxBitmap& source, int x, int y, int width,
                                                   int height) {
  wxBitmap piece(width, height);
  wxMemoryDC target_dc(piece);
  wxMemoryDC source_dc;
  source_dc.SelectObjectAsSource(source);
  target_dc.Blit(0, 0, width, height, &source_dc, x, y, wxCOPY, true);
  // Both bitmaps are deselected before the DCs are destroyed, so the returned piece is not left
  // selected into a DC.
  source_dc.SelectObject(wxNullBitmap);
  target_dc.SelectObject(wxNullBitmap);
  return piece;
}

wxBitmap* ImageUtil::GetBackgroundImageFromPositionP(const wxBitmap& source, int x, int y,
                                                     int width, int height) {
  return new wxBitmap(GetBackgroundImageFromPosition(source, x, y, width, height));
}

void ImageUtil::ConvertMaskToAlpha(wxImage& image) {
  wxASSERT(image.HasMask() && !image.HasAlpha());
  const unsigned char mask_red = image.GetMaskRed();
  const unsigned char mask_green = image.GetMaskGreen();
  const unsigned char mask_blue = image.GetMaskBlue();
  // SetAlpha with no argument allocates the alpha buffer that the loop below fills.
  image.SetAlpha();
  const unsigned char* rgb = image.GetData();
  unsigned char* alpha = image.GetAlpha();
  const long pixels = static_cast<long>(image.GetWidth()) * image.GetHeight();
  for (long i = 0; i < pixels; ++i, rgb += 3) {
    const bool masked = rgb[0] == mask_red && rgb[1] == mask_green && rgb[2] == mask_blue;
    alpha[i] = masked ? 0 : 255;
  }
  // The mask is dropped once the alpha channel carries the same transparency.
  image.SetMask(false);
}

unsigned char* ImageUtil::GetImageRGBData(const wxString& path, int& width, int& height) {
  wxLogNull quiet;
  wxImage image;
  if (!image.LoadFile(path, wxBITMAP_TYPE_ANY) || !image.IsOk()) return nullptr;
  // A mask becomes alpha here so that masked pixels turn black in the composite below.
  if (image.HasMask()) image.InitAlpha();
  const size_t pixels = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
  // The buffer comes from malloc rather than new because the caller releases it with free().
  unsigned char* rgb = static_cast<unsigned char*>(malloc(pixels * 3));
  if (!rgb) return nullptr;
  memcpy(rgb, image.GetData(), pixels * 3);
  if (image.HasAlpha()) CompositeOverBlack(rgb, image.GetAlpha(), pixels);
  // Width and height are written only on success.
  width = image.GetWidth();
  height = image.GetHeight();
  return rgb;
}
