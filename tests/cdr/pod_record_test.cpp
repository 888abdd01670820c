#include <gtest/gtest.h>

#include "cdr/relumo_service.h"

TEST(PodRecord, Placeholder) { SUCCEED(); }
