/*
 * Tests reading and writing the preference file and its one NationalHolidays switch.
 * ParsePreferences is checked on raw bytes, WritePreferences and ReadPreferences as a round trip
 * through a temporary folder, and hostile paths (a pipe, endless devices, a folder, oversized
 * files, an unreadable file) must all read as the switch off. Hostile reads run under RunBounded,
 * so a read that blocks or never ends fails the test instead of hanging it.
 */
#include "model/preference_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "model/file_io.h"
#include "support/bounded_child.h"
#include "support/temp_folder.h"

namespace zopaku {
namespace {

namespace fs = std::filesystem;

TEST(PreferenceFile, WhatEachFileSays) {
  struct Case {
    const char* Name;
    const char* Bytes;
    bool HolidaysByLaw;
  };
  // clang-format off
  const Case cases[] = {
      {"on, as written",                  "NationalHolidays=1\r\n",                        true},
      {"off, as written",                 "NationalHolidays=0\r\n",                        false},
      {"LF line ends, no line end",       "NationalHolidays=1",                            true},
      {"other names are passed over",     "Later=x\r\nNationalHolidays=1\r\nMore=2\r\n",   true},
      {"the last line of the name holds", "NationalHolidays=1\r\nNationalHolidays=0\r\n",  false},
      {"empty file",                      "",                                              false},
      {"another value: nothing trusted",  "NationalHolidays=yes\r\n",                      false},
      {"a blank is another value",        "NationalHolidays= 1\r\n",                       false},
      {"garbage",                         "\x89PNG\r\n\x1a\n\x01=1\xff",                   false},
      {"the name in other case",          "nationalholidays=1\r\n",                        false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Only the exact value 1 under the exact name turns the switch on, and the last line with that
    // name decides; every other case reads as off.
    EXPECT_EQ(ParsePreferences(c.Bytes).HolidaysByLaw, c.HolidaysByLaw);
  }
}

TEST(PreferenceFile, WrittenAndReadBack) {
  TempFolder folder("preference");
  const std::string path = folder.File("ZOPAKU3.DAT");
  EXPECT_FALSE(ReadPreferences(path).HolidaysByLaw);  // no file: off
  // Writing on, off, on checks that each write replaces the earlier value rather than keeping it.
  for (bool on : {true, false, true}) {
    ASSERT_TRUE(WritePreferences(path, Preferences{on}));
    EXPECT_EQ(ReadPreferences(path).HolidaysByLaw, on);
  }
  // The written bytes are exactly one CR LF terminated line.
  EXPECT_EQ(ReadDataFile(path, 100).Bytes, "NationalHolidays=1\r\n");
  EXPECT_EQ(folder.Names().size(), 1u);  // no temporary file left
}

// Files that are no files, too long or unreadable count as absent: the choice is off, and
// every read ends.
TEST(PreferenceFile, HostileFilesCountAsAbsent) {
  const std::string on = "NationalHolidays=1\r\n";
  // Each maker turns the path into one hostile kind of file before the read.
  const std::function<void(const std::string&)> makers[] = {
      [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); },
      [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
      [](const std::string& p) { fs::create_symlink("/dev/urandom", p); },
      [](const std::string& p) { fs::create_directory(p); },
      // The line that says on, in front of a file far longer than any preference file.
      [&](const std::string& p) {
        WriteBytes(p, on);
        // 64 << 20 is 64 MiB; truncate extends the file with zero bytes after the on line.
        ASSERT_EQ(::truncate(p.c_str(), 64 << 20), 0);
      },
      [&](const std::string& p) { WriteBytes(p, on + std::string(kPreferenceFileMaxBytes, '\n')); },
  };
  int index = 0;
  for (const auto& make : makers) {
    SCOPED_TRACE(index++);
    TempFolder folder("preference");
    const std::string path = folder.File("ZOPAKU3.DAT");
    make(path);
    // A read that does not finish yields no value, so a blocking pipe or an endless device read is
    // caught rather than stalling the run.
    const std::optional<int> result =
        RunBounded([&] { return ReadPreferences(path).HolidaysByLaw ? 1 : 0; });
    ASSERT_TRUE(result.has_value()) << "the read did not end";
    EXPECT_EQ(*result, 0);
  }
  // A file this user may not read (root reads it all the same).
  if (::geteuid() != 0) {
    TempFolder folder("preference");
    const std::string path = folder.File("ZOPAKU3.DAT");
    WriteBytes(path, on);
    // Mode 0 removes every permission, so opening the file fails for any user other than root.
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    EXPECT_FALSE(ReadPreferences(path).HolidaysByLaw);
  }
}

}  // namespace
}  // namespace zopaku
