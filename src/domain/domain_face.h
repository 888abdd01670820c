#ifndef RELUMO_DOMAIN_DOMAIN_FACE_H
#define RELUMO_DOMAIN_DOMAIN_FACE_H

#include <map>
#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

// Plain case-sensitive order of skin keys.
struct FaceConfigMapCmp {
  bool operator()(const wxString& a, const wxString& b) const { return a.compare(b) < 0; }
};

// Skin key ("/face/toolwindow/textcolour") to its record: x, y, width and a
// fourth field named height, read as colour, font size, position or size.
typedef std::map<wxString, wxRect*, FaceConfigMapCmp> FaceConfigMap;
extern FaceConfigMap* gFaceConfigMap;

// The skin description (Themes/face.xml).
class DomainFace {
 public:
  // -1 when the file cannot be opened, else 0, also after a syntax error
  // (reported on standard error; what was read before it stays).
  static int LoadFace(const wxString& path);
  // Empties the table, for loading another skin.
  static void ClearFace();

  // The key's record; a key the skin lacks reads as zeros and is logged once.
  static const wxRect& GetRecord(const wxString& key);
  // Red, green, blue from x, y, width (low 8 bits each), opaque.
  static wxColour GetColour(const wxString& key);
  // The same with alpha from the fourth field.
  static wxColour GetColourWithAlpha(const wxString& key);
  // Which of the keys the loaded skin does not define.
  static std::vector<wxString> MissingKeys(const std::vector<const char*>& keys);
};

#endif
