#include <gtest/gtest.h>

#include "cdr/relumo_service.h"

TEST(RecoveryTypeList, JoinsTheListsOfTheSetBits) {
  struct Case {
    int type;
    const char* list;
  } cases[] = {
      {0, ""},
      {1, "jpg,png,gif,bmp"},
      {3, "jpg,png,gif,bmp,mpg,avi,wmv,mov,wav,vjpeg,rif"},
      {4, "pdf,doc,htm,xls,ppt,cpp,sxw,sxc,sxi,wpd"},
      {7, "jpg,png,gif,bmp,mpg,avi,wmv,mov,wav,vjpeg,rif,pdf,doc,htm,xls,ppt,cpp,sxw,sxc,sxi,wpd"},
  };
  for (const Case& c : cases) EXPECT_EQ(RecoveryTypeList(c.type), c.list) << c.type;
}
