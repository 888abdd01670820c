/*
 * Parses the skin description with expat into the global key-to-record map, where a key is the
 * path of element names from the root, each preceded by "/". The start and end handlers share an
 * element stack passed as expat user data, and only elements that carry attributes store a record.
 * The getters read that map, and a key that was never stored yields a shared zero record. Loading
 * again without ClearFace keeps the earlier keys and replaces duplicates.
 */
#include "domain/domain_face.h"

#include <expat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

#include "common/file_util.h"
#include "common/system_log.h"

// The map owns the records it points to; StoreRecord and ClearFace delete them.
FaceConfigMap* gFaceConfigMap = new FaceConfigMap;

namespace {

const size_t kBlockSize = 1024;

// Keys of the enclosing elements, innermost last.
typedef std::vector<wxString> ElementStack;

struct FileCloser {
  void operator()(FILE* file) const { fclose(file); }
};

struct ParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// operator[] inserts a null slot for a new key, so the delete does nothing there; for a duplicate
// key the older record is freed and the last one wins.
void StoreRecord(const wxString& key, wxRect* record) {
  wxRect*& slot = (*gFaceConfigMap)[key];
  delete slot;
  slot = record;
}

// Attributes come as name, value pairs that end with a null name. Values go through atoi, so text
// reads as 0, and any name other than x, y or width sets height: x="1" y="2" width="3" alpha="4"
// gives (1, 2, 3, 4).
wxRect* ReadRecord(const XML_Char** attributes) {
  wxRect* record = new wxRect(0, 0, 0, 0);
  for (const XML_Char** attribute = attributes; attribute[0]; attribute += 2) {
    const int value = atoi(attribute[1]);
    if (strcmp(attribute[0], "x") == 0) {
      record->x = value;
    } else if (strcmp(attribute[0], "y") == 0) {
      record->y = value;
    } else if (strcmp(attribute[0], "width") == 0) {
      record->width = value;
    } else {
      record->height = value;
    }
  }
  return record;
}

void XMLCALL StartElementHandler(void* user_data, const XML_Char* name,
                                 const XML_Char** attributes) {
  ElementStack* stack = static_cast<ElementStack*>(user_data);
  // For <face><toolwindow><textcolour .../>, the stack holds "/face", then "/face/toolwindow",
  // then "/face/toolwindow/textcolour".
  const wxString parent = stack->empty() ? wxString() : stack->back();
  stack->push_back(parent + "/" + wxString::FromUTF8(name));
  // An element without attributes is still pushed, so its children get the full path, but it
  // stores nothing.
  if (!attributes[0]) return;
  StoreRecord(stack->back(), ReadRecord(attributes));
}

void XMLCALL EndElementHandler(void* user_data, const XML_Char*) {
  // Popping once for each start keeps back() equal to the key of the innermost open element.
  static_cast<ElementStack*>(user_data)->pop_back();
}

void FeedFile(XML_Parser parser, FILE* file, const wxString& path) {
  char buffer[kBlockSize + 1];
  buffer[kBlockSize] = 0;
  while (!feof(file)) {
    const size_t length = fread(buffer, 1, kBlockSize, file);
    if (XML_Parse(parser, buffer, static_cast<int>(length), 0) == XML_STATUS_ERROR) {
      fprintf(stderr, "%s at line %lu ->%s\n", XML_ErrorString(XML_GetErrorCode(parser)),
              static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)),
              static_cast<const char*>(path.utf8_str()));
      return;
    }
    // A read error sets neither EOF nor a parse error, so without this check the loop would spin
    // on zero-length reads.
    if (length == 0 && ferror(file)) return;
  }
}

}  // namespace

int DomainFace::LoadFace(const wxString& path) {
  std::unique_ptr<FILE, FileCloser> file(FileUtil::WXfopen(path.utf8_str(), "r"));
  if (!file) return -1;
  std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
  // A parser that cannot be created also reports 0, the same as success.
  if (!parser) return 0;
  ElementStack stack;
  XML_SetUserData(parser.get(), &stack);
  XML_SetElementHandler(parser.get(), StartElementHandler, EndElementHandler);
  FeedFile(parser.get(), file.get(), path);
  // The final call with isFinal set lets expat finish the document; its result is not checked.
  XML_Parse(parser.get(), "", 0, 1);
  return 0;
}

void DomainFace::ClearFace() {
  for (auto& entry : *gFaceConfigMap) delete entry.second;
  gFaceConfigMap->clear();
}

const wxRect& DomainFace::GetRecord(const wxString& key) {
  // The result is returned by reference, so a function-local static gives callers a record that
  // outlives the call.
  static const wxRect kZero(0, 0, 0, 0);
  static std::set<wxString> reported;
  const auto found = gFaceConfigMap->find(key);
  if (found != gFaceConfigMap->end()) return *found->second;
  // insert reports true only the first time, so each missing key is logged once per process.
  if (reported.insert(key).second) {
    SystemLog("skin key %s is not defined", static_cast<const char*>(key.utf8_str()));
  }
  return kZero;
}

wxColour DomainFace::GetColour(const wxString& key) {
  const wxRect& record = GetRecord(key);
  // Each field keeps only its low 8 bits; x = 300 gives red 44.
  return wxColour(record.x & 0xff, record.y & 0xff, record.width & 0xff);
}

wxColour DomainFace::GetColourWithAlpha(const wxString& key) {
  const wxRect& record = GetRecord(key);
  return wxColour(record.x & 0xff, record.y & 0xff, record.width & 0xff, record.height & 0xff);
}

std::vector<wxString> DomainFace::MissingKeys(const std::vector<const char*>& keys) {
  std::vector<wxString> missing;
  for (const char* key : keys) {
    // Each char* key converts to wxString for the lookup, so a key counts as missing exactly when
    // LoadFace stored no record for it.
    if (gFaceConfigMap->find(key) == gFaceConfigMap->end()) missing.push_back(key);
  }
  return missing;
}
