/*
 * Checks how AppDirFromPath cuts a program path down to its folder, and how AppFilePath joins a
 * folder and a file name.
 */
#include "model/app_dir.h"

#include <gtest/gtest.h>

namespace zopaku {
namespace {

TEST(AppDirFromPath, CuttingRule) {
  struct Case {
    const char* path;
    char separator;
    const char* expected;
  };
  // clang-format off
  const Case cases[] = {
      {R"(C:\TOOLS\CAL.EXE)",          '\\', R"(C:\TOOLS)"},
      {R"(C:\CAL.EXE)",                '\\', "C:"},
      {R"(C:\A.EXE\CAL.EXE)",          '\\', R"(C:\A.EXE)"},
      {R"(C:\TOOLS\CAL.EXEX\x)",       '\\', R"(C:\TOOLS\CAL.EXEX)"},
      {R"(C:\TOOLS\cal.exe)",          '\\', R"(C:\TOOLS)"},
      {"/opt/zopaku/zopaku",           '/',  "/opt/zopaku"},
      {"/opt/A.EXE/zopaku",            '/',  "/opt/A.EXE"},
      {"/usr/local/bin/CAL.EXE.old",   '/',  "/usr/local/bin"},
      {"/zopaku",                      '/',  ""},
      {"zopaku",                       '/',  ""},
      {"",                             '/',  ""},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(AppDirFromPath(c.path, c.separator), c.expected) << c.path;
}

TEST(AppFilePath, JoinsWithTheSeparator) {
  EXPECT_EQ(AppFilePath("/opt/cal", "ZOPAKU.DAT"), "/opt/cal/ZOPAKU.DAT");
  // An empty folder still gets the separator, so the result starts at the root.
  EXPECT_EQ(AppFilePath("", "ZOPAKU.DAT"), "/ZOPAKU.DAT");
}

}  // namespace
}  // namespace zopaku
