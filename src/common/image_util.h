#ifndef RELUMO_COMMON_IMAGE_UTIL_H
#define RELUMO_COMMON_IMAGE_UTIL_H

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

// Theme pictures and picture cutting for the skinned windows.
class ImageUtil {
 public:
  virtual ~ImageUtil() = default;

  // An entry of the theme archive; the null bitmap when missing or undecodable.
  static wxBitmap GetBitmapResource(const wxString& entry, wxBitmapType type);
  // The width x height piece of source whose top-left corner is (x, y).
  static wxBitmap GetBackgroundImageFromPosition(const wxBitmap& source, int x, int y, int width,
                                                 int height);
  // The same piece as a new bitmap that the caller owns.
  static wxBitmap* GetBackgroundImageFromPositionP(const wxBitmap& source, int x, int y, int width,
                                                   int height);
  // For an image with a mask and no alpha: masked pixels become transparent.
  static void ConvertMaskToAlpha(wxImage& image);
  // The file's pixels as packed red, green, blue bytes row by row, transparent
  // parts over black; null when it is no image. The caller frees it with free().
  static unsigned char* GetImageRGBData(const wxString& path, int& width, int& height);
};

#endif
