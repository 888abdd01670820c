#ifndef RELUMO_COMMON_APP_CONFIG_H
#define RELUMO_COMMON_APP_CONFIG_H

#include <wx/string.h>

// The user's data folder for this program; empty when the user has none.
extern wxString kAppSupportDir;
// The program's own temporary folder.
extern wxString kAppTempDir;

// Computes and creates the two per-user folders.
void InitMacAppConfig();

#endif
