/*
 * Checks the skin in the build tree against the layout the windows use: every key and picture they
 * read must exist, button states must share sizes, and texts and pictures must fit in the space
 * the keys and picture sizes leave. The description is loaded once for the suite into the global
 * face table and cleared afterwards. Text sizes are measured with a screen device context in the
 * default GUI font, so the results depend on the display's fonts.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/splitter.h>

#include "common/image_util.h"
#include "common/product_paths.h"
#include "domain/domain_face.h"
#include "domain/skin_manifest.h"

namespace {

// The skin in the build tree, laid out as the windows lay it out.
class ShippedSkinTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    DomainFace::ClearFace();
    ASSERT_EQ(DomainFace::LoadFace(GetSkinDescriptionPath()), 0);
  }
  static void TearDownTestSuite() { DomainFace::ClearFace(); }

  static wxSize PictureSize(const char* entry) {
    const wxBitmap picture = ImageUtil::GetBitmapResource(entry, wxBITMAP_TYPE_PNG);
    EXPECT_TRUE(picture.IsOk()) << entry;
    // A missing picture is reported as a failure and measured as 0 by 0, so callers keep going.
    return picture.IsOk() ? picture.GetSize() : wxSize(0, 0);
  }

  static const wxRect& Key(const char* key) { return DomainFace::GetRecord(key); }

  // Extent of a text in the default GUI font at a point size.
  static wxSize TextSize(const wxString& text, int points, bool bold) {
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetPointSize(points);
    if (bold) font.MakeBold();
    wxScreenDC dc;
    dc.SetFont(font);
    return dc.GetTextExtent(text);
  }

  static wxSize Background() { return PictureSize("image/base/bg.png"); }
  static int ToolbarHeight() { return Key("/face/toolwindow").height; }
  // The page is the background below the toolbar strip, whose height comes from /face/toolwindow.
  static int PageHeight() { return Background().y - ToolbarHeight(); }
  // The row of word buttons sits 10 pixels above the page bottom: a 500-pixel page and a 40-pixel
  // button picture put it at 450.
  static int ButtonRowY() { return PageHeight() - 10 - PictureSize("image/base/big-normal.png").y; }
};

TEST_F(ShippedSkinTest, DefinesEveryKeyTheWindowsRead) {
  // MissingKeys lists the names from SkinFaceKeys that are absent from the table; an empty list
  // means every key is defined.
  EXPECT_EQ(DomainFace::MissingKeys(SkinFaceKeys()), std::vector<wxString>());
}

TEST_F(ShippedSkinTest, HoldsEveryPictureTheWindowsLoad) {
  for (const char* entry : SkinThemePictures()) {
    EXPECT_TRUE(ImageUtil::GetBitmapResource(entry, wxBITMAP_TYPE_PNG).IsOk()) << entry;
  }
}

TEST_F(ShippedSkinTest, StatesOfOneButtonShareTheirSize) {
  // Each picture in a group's list must match the size of that group's key picture.
  const std::map<std::string, std::vector<std::string>> groups = {
      {"image/base/big-normal.png", {"image/base/big-current.png", "image/base/big-pressed.png"}},
      {"image/toolbar/home-normal.png",
       {"image/toolbar/home-current.png", "image/toolbar/home-pressed.png",
        "image/toolbar/help-normal.png", "image/toolbar/help-current.png",
        "image/toolbar/help-pressed.png"}},
      {"image/content/all-normal.png",
       {"image/content/all-pressed.png", "image/content/photo-normal.png",
        "image/content/photo-pressed.png", "image/content/media-normal.png",
        "image/content/media-pressed.png", "image/content/document-normal.png",
        "image/content/document-pressed.png"}},
  };
  for (const auto& group : groups) {
    for (const std::string& other : group.second) {
      EXPECT_EQ(PictureSize(other.c_str()), PictureSize(group.first.c_str())) << other;
    }
  }
  EXPECT_EQ(PictureSize("image/base/folder-20.png"), wxSize(20, 20));
  EXPECT_EQ(PictureSize("image/base/file-20.png"), wxSize(20, 20));
}

TEST_F(ShippedSkinTest, ToolbarFitsItsStrip) {
  const int height = ToolbarHeight();
  ASSERT_GT(height, 0);
  ASSERT_LT(height, Background().y);
  // The logo, 48 pixels tall, must end inside the strip, and the bold title must end both inside
  // it and left of the home button.
  EXPECT_LE(Key("/face/toolwindow/logo").y + 48, height);
  const wxSize title = TextSize("Tarnwick Relumo for Mac", Key("/face/toolwindow/titlefont").height,
                                true);
  EXPECT_LE(Key("/face/toolwindow/titletext").y + title.y, height);
  EXPECT_LE(Key("/face/toolwindow/titletext").x + title.x, Key("/face/toolwindow/home-button").x);

  const wxRect& button = Key("/face/toolwindow/home-button");
  const wxSize icon = PictureSize("image/toolbar/home-normal.png");
  const int caption_points = Key("/face/toolwindow/home-button/textsize").height;
  const wxSize home = TextSize("Home", caption_points, false);
  const wxSize help = TextSize("Help", caption_points, false);
  // A bottom word button is its picture, the gap, the caption and 10 pixels.
  EXPECT_LE(button.y + icon.y + button.height + home.y + 10, height);
  // Home and help buttons stand side by side from button.x, each as wide as the wider of its icon
  // and caption, with 2 pixels to spare before the background's right edge.
  EXPECT_LE(button.x + std::max(icon.x, home.x) + std::max(icon.x, help.x) + 2, Background().x);
}

TEST_F(ShippedSkinTest, TypeCardsStandSideBySideAboveTheButtons) {
  const wxSize card = PictureSize("image/content/all-normal.png");
  const int top = Key("/face/type-window/check-button").y;
  // Four cards with a 34-pixel margin and three 22-pixel gaps must fit the background's width.
  EXPECT_LE(34 + 4 * card.x + 3 * 22, Background().x);
  EXPECT_LT(Key("/face/type-window/tiptext/rect").y +
                TextSize("To get started,please check Recovery Options below.",
                         Key("/face/type-window/tiptext/font").height, false).y,
            top);
  EXPECT_LE(top + card.y, ButtonRowY());
  // Captions are drawn 164 pixels down inside the card.
  const wxSize caption = TextSize("Document", Key("/face/type-window/type-text/font").height, true);
  EXPECT_LE(164 + caption.y, card.y);
  EXPECT_LE(caption.x, card.x);
}

TEST_F(ShippedSkinTest, WordButtonCropFitsItsPicture) {
  const wxSize picture = PictureSize("image/base/big-normal.png");
  const wxRect& crop = Key("/face/base-button/big-button-crop");
  EXPECT_GT(crop.x, 0);
  EXPECT_GT(crop.width, 0);
  EXPECT_LT(crop.x + crop.width, picture.x);
  EXPECT_LE(crop.y + TextSize("Next", crop.height, true).y, picture.y);
}

TEST_F(ShippedSkinTest, ListAndPreviewFitTheResultsArea) {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "skin");
  wxButton* stop = new wxButton(frame, wxID_ANY, "Stop");
  const int stop_height = stop->GetSize().y;
  wxSplitterWindow* splitter = new wxSplitterWindow(frame, wxID_ANY);
  const int sash = splitter->GetSashSize();
  // The frame served only to measure a native button and sash; Destroy removes it together with
  // its children.
  frame->Destroy();

  const int progress = Key("/face/file-window/progress").y;
  EXPECT_LE(Key("/face/file-window/progress/gauge").height, stop_height);
  // The results area is the background less 4 pixels wide; its height runs from the page top to
  // the button row, less a 22-pixel margin, the stop button and the progress offset twice.
  const wxSize area(Background().x - 4, ButtonRowY() - 22 - stop_height - 2 * progress);
  const wxRect& list = Key("/face/file-window/list-window");
  const wxRect& preview = Key("/face/file-window/preview-window");
  EXPECT_GE(list.width, 60 + 100 + 80 + 110);  // the list's columns
  // 240 pixels, the sash, the list and the preview together must fit across the area.
  EXPECT_LE(240 + sash + list.width + preview.width, area.x);
  EXPECT_LE(list.height, area.y);
  EXPECT_LE(preview.height, area.y);
}

TEST_F(ShippedSkinTest, PartitionButtonsHoldNameAndUsageBar) {
  const wxSize disk = PictureSize("image/base/disk.png");
  // A partition button is its disk picture plus 16 pixels: a 48-pixel disk gives 64, so the bar
  // starts at 30 and the name, drawn from 4, may be at most 26 tall.
  const int button_height = disk.y + 16;
  const wxSize name = TextSize("Untitled (VFAT)", 9, false);
  // The name is drawn at y 4, the 18-pixel bar 34 pixels above the bottom.
  EXPECT_LE(4 + name.y, button_height - 34);
  // The import link's y in the skin is relative to the button row.
  const int link_y = ButtonRowY() + Key("/face/partition-window/import-file").y;
  EXPECT_LE(link_y + TextSize("If you have disk image,you can import it. >>", 9, false).y,
            PageHeight());
}

}  // namespace
