#ifndef RELUMO_TESTS_COMMON_WX_TEST_ENVIRONMENT_H
#define RELUMO_TESTS_COMMON_WX_TEST_ENVIRONMENT_H

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "common/app_util.h"

// Starts the toolkit as the program does (archive and image handlers) with the
// build tree as the installation; needs a display (run under with_display.sh).
class WxTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static char name[] = "relumo_tests";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    wxApp::SetInstance(new wxApp);  // a GUI application, so the display is opened
    ASSERT_TRUE(wxEntryStart(argc, argv)) << "no display: run under with_display.sh";
    // Messages go to standard error, never into a dialog that waits for a click.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxInitAllImageHandlers();
    AppUtil::setInstallDirectory(RELUMO_BUILD_DIR);
  }

  void TearDown() override { wxEntryCleanup(); }
};

#endif
