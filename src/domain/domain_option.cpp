/*
 * Loads option.cfg as XML and copies the texts of the root's first seven child nodes, in order,
 * into the entry fields, then appends "-update.xml" to the fifth.
 */
#include "domain/domain_option.h"

#include <wx/filename.h>
#include <wx/log.h>

DomainOption* kOption = nullptr;

namespace {

wxString TextOf(const wxXmlNode* node) {
  // An element yields the text inside it; any other kind of node, such as a text node, yields its
  // own content.
  return node->GetType() == wxXML_ELEMENT_NODE ? node->GetNodeContent() : node->GetContent();
}

}  // namespace

DomainOption::DomainOption(const wxString& path) : file_path(path) {}

void DomainOption::SetFilePath(const wxString& path) {
  file_path = path;
}

bool DomainOption::CheckIntegrity() {
  if (!wxFileName::FileExists(file_path)) return false;
  wxLogNull quiet;
  return document.Load(file_path, "UTF-8") && document.GetRoot() != nullptr;
}

bool DomainOption::Init() {
  if (!CheckIntegrity()) return false;
  wxString* const entries[] = {&help_url, &entry_2,  &support_url, &entry_4,
                               &update_url, &home_url, &entry_7};
  const wxXmlNode* node = document.GetRoot()->GetChildren();
  for (wxString* entry : entries) {
    if (!node) return false;
    *entry = TextOf(node);
    node = node->GetNext();
  }
  // Init reassigns every entry from the document before this line, so calling it again does not
  // repeat the suffix.
  update_url += "-update.xml";
  return true;
}
