/*
 * Registers WxTestEnvironment so the toolkit starts once before any test.
 */
#include "common/wx_test_environment.h"

static ::testing::Environment* const kWxEnvironment =
    ::testing::AddGlobalTestEnvironment(new WxTestEnvironment);
