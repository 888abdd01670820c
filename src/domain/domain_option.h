#ifndef RELUMO_DOMAIN_DOMAIN_OPTION_H
#define RELUMO_DOMAIN_DOMAIN_OPTION_H

#include <wx/string.h>
#include <wx/xml/xml.h>

// The settings of option.cfg: the addresses the menus and the toolbar open.
// Its entries are the texts of the root element's first seven child nodes.
class DomainOption {
 public:
  explicit DomainOption(const wxString& path);

  void SetFilePath(const wxString& path);
  // The file exists, loads as UTF-8 XML and has a root element.
  bool CheckIntegrity();
  // False when the file is unusable or has fewer than seven entries;
  // the entries read until then keep their values.
  bool Init();

  wxString file_path;
  wxXmlDocument document;
  wxString help_url;
  wxString entry_2;
  wxString support_url;
  wxString entry_4;
  // The fifth entry followed by "-update.xml".
  wxString update_url;
  wxString home_url;
  wxString entry_7;
};

// Created at start-up, deleted at exit.
extern DomainOption* kOption;

#endif
