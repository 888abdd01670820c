/*
 * Lists what a skin must provide: the face.xml keys, in the same "/"-joined element path form that
 * DomainFace stores, and the picture entries of the theme archive. Both lists are function-local
 * statics built on the first call and returned by reference. They hold pointers to string
 * literals, which live for the whole program.
 */
#include "domain/skin_manifest.h"

const std::vector<const char*>& SkinFaceKeys() {
  // A parent key such as "/face/toolwindow" is present only when that element itself carries
  // attributes, because elements without attributes store no record. DomainFace::MissingKeys can
  // check this list against a loaded skin.
  static const std::vector<const char*> keys = {
      "/face/toolwindow",
      "/face/toolwindow/logo",
      "/face/toolwindow/titletext",
      "/face/toolwindow/titlefont",
      "/face/toolwindow/textcolour",
      "/face/toolwindow/home-button",
      "/face/toolwindow/home-button/textsize",
      "/face/toolwindow/home-button/textcolour",
      "/face/type-window/tiptext/font",
      "/face/type-window/tiptext/colour",
      "/face/type-window/tiptext/rect",
      "/face/type-window/type-text/font",
      "/face/type-window/check-button",
      "/face/type-window/check-button/textcolour",
      "/face/base-button/big-button-crop",
      "/face/base-button/big-button-crop/textcolour",
      "/face/file-window/progress",
      "/face/file-window/progress/gauge",
      "/face/file-window/list-window",
      "/face/file-window/preview-window",
      "/face/partition-window/paint-color/erase-line",
      "/face/partition-window/paint-color/client-rect-line",
      "/face/partition-window/paint-color/drive-partition/light-rect",
      "/face/partition-window/paint-color/drive-partition/deep-rect",
      "/face/partition-window/hyperlink/textcolour",
      "/face/partition-window/import-file",
      "/face/partition-window/disk-radio-button/selected-pen",
      "/face/partition-window/disk-radio-button/selected-brush",
      "/face/partition-window/disk-radio-button/used-pen",
  };
  return keys;
}

const std::vector<const char*>& SkinThemePictures() {
  // Entries are paths inside the archive with no leading slash, because GetBitmapResource appends
  // them directly after "#zip:".
  static const std::vector<const char*> pictures = {
      "application/application.png",
      "image/base/bg.png",
      "image/base/big-normal.png",
      "image/base/big-current.png",
      "image/base/big-pressed.png",
      "image/base/disk.png",
      "image/base/usb.png",
      "image/base/folder-20.png",
      "image/base/file-20.png",
      "image/base/search.png",
      "image/content/all-normal.png",
      "image/content/all-pressed.png",
      "image/content/photo-normal.png",
      "image/content/photo-pressed.png",
      "image/content/media-normal.png",
      "image/content/media-pressed.png",
      "image/content/document-normal.png",
      "image/content/document-pressed.png",
      "image/toolbar/home-normal.png",
      "image/toolbar/home-current.png",
      "image/toolbar/home-pressed.png",
      "image/toolbar/help-normal.png",
      "image/toolbar/help-current.png",
      "image/toolbar/help-pressed.png",
  };
  return pictures;
}
