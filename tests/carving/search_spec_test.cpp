/*
 * Holds one test that always passes while including the carving engine headers.
 */
#include <gtest/gtest.h>

#include "carving/engine_state.h"
#include "carving/search_spec.h"

TEST(Registration, Placeholder) { SUCCEED(); }
