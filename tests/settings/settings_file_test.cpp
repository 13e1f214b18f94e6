#include "settings/settings_file.h"

#include "settings/options_table.h"

#include "model/app_dir.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/calendar_state.h"

#include "support/bounded_child.h"
#include "support/temp_folder.h"

namespace zopaku {
namespace {

namespace fs = std::filesystem;

// The main window's place and size as it tells them at the end of a run in which the file
// gave none: its own design.
constexpr std::array<float, 4> kWindowGeometry = {1200.0f, 900.0f, 6000.0f, 7200.0f};

// What a load applies to the windows, in the order a window would take it: the colours
// of lines 5 to 18 as "line=colour", then the geometry.
std::vector<std::string> Applied(const AppearanceSettings& settings) {
  std::vector<std::string> log;
  for (int n = 5; n <= 18; ++n) {
    const SettingValue& value = *settings.Line(n);
    if (value.IsUnset() || settings.ReadNotApplied[static_cast<std::size_t>(n)]) continue;
    log.push_back(std::to_string(n) + "=" + std::to_string(*value.Numeric()));
  }
  static const char* const names[] = {"Left", "Top", "Height", "Width"};
  for (std::size_t i = 0; i < 4; ++i) {
    if (!settings.Geometry[i]) continue;
    std::ostringstream entry;
    entry << names[i] << "=" << *settings.Geometry[i];
    log.push_back(entry.str());
  }
  return log;
}

// The settings as the main window leaves them at the end: every geometry line told.
AppearanceSettings WithWindowGeometry(AppearanceSettings settings) {
  for (std::size_t i = 0; i < 4; ++i) {
    if (!settings.Geometry[i]) settings.Geometry[i] = kWindowGeometry[i];
  }
  return settings;
}

// The settings file of a temporary folder.
struct SettingsFolder : TempFolder {
  std::string SettingsFile() const { return AppFilePath(Path().string(), kSettingsFileName); }
};

std::vector<std::string> FixtureLines() {
  // full.dat: 35 lines plus a line after the end; every form a value can take.
  const std::string bytes = ReadBytes(ZOPAKU_FIXTURES "/settings/full.dat");
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (int n = 0; n < 35; ++n) {
    const std::size_t end = bytes.find("\r\n", start);
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string Join(const std::vector<std::string>& lines, const std::string& ending = "\r\n") {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + ending;
  return bytes;
}

// Lines 5 to 18 of full.dat as the window receives them, in file order.
const std::vector<std::string> kFixtureColors = {
    "5=16777215",  "6=255",    "7=65280",     "8=12345",       "9=-2147483640",
    "10=0",        "11=54321", "12=12632256", "13=256",        "14=16711680",
    "15=14737632", "16=65280", "17=14737632", "18=-2147483633"};
const std::vector<std::string> kFixtureGeometry = {"Left=1992", "Top=1440", "Height=6000.5",
                                                   "Width=7200"};

std::vector<std::string> FirstOf(const std::vector<std::string>& all, std::size_t count) {
  return std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(count));
}

TEST(SettingsFile, FirstStartWithoutFileWritesTheDesignedLook) {
  SettingsFolder folder;
  AppearanceSettings settings = ReadSettingsFile(folder.SettingsFile());
  EXPECT_EQ(settings, AppearanceSettings{});
  EXPECT_TRUE(Applied(settings).empty());

  // At the first start the options dialog's boxes turn both special-day switches to 0.
  SetCheckValuesAsShown(settings);
  SaveSettings(WithWindowGeometry(settings), folder.SettingsFile());

  const std::string expected =
      " 1200 \r\n"        // 1  Left
      " 900 \r\n"         // 2  Top
      " 6000 \r\n"        // 3  Height
      " 7200 \r\n"        // 4  Width
      "-2147483643 \r\n"  // 5  grid BackColor 0x80000005
      " 16777152 \r\n"    // 6  BackColorBkg 0x00FFFFC0
      "-2147483633 \r\n"  // 7  BackColorFixed 0x8000000F
      "-2147483635 \r\n"  // 8  BackColorSel 0x8000000D
      "-2147483640 \r\n"  // 9  ForeColor 0x80000008
      "-2147483630 \r\n"  // 10 ForeColorFixed 0x80000012
      "-2147483634 \r\n"  // 11 ForeColorSel 0x8000000E
      " 12632256 \r\n"    // 12 GridColor 0x00C0C0C0
      "-2147483633 \r\n"  // 13 GridColorFixed 0x8000000F
      " 16711680 \r\n"    // 14 Label1 ForeColor 0x00FF0000
      " 14737632 \r\n"    // 15 Label1 BackColor 0x00E0E0E0
      " 25600 \r\n"       // 16 Label2 ForeColor 0x00006400
      " 14737632 \r\n"    // 17 Label2 BackColor 0x00E0E0E0
      "-2147483633 \r\n"  // 18 window BackColor 0x8000000F
      "\r\n\r\n\r\n\r\n"  // 19-22
      "\r\n\r\n\r\n\r\n"  // 23-26
      "\r\n\r\n\r\n\r\n"  // 27-30
      " 0 \r\n"           // 31
      " 0 \r\n"           // 32
      "\r\n\r\n\r\n";     // 33-35
  EXPECT_EQ(ReadBytes(folder.SettingsFile()), expected);

  // Second start: the file reads without failure and is applied in full; the empty
  // lines read as text that is no number.
  const AppearanceSettings second = ReadSettingsFile(folder.SettingsFile());
  EXPECT_EQ(Applied(second).size(), 14u + 4u);
  EXPECT_EQ(second.Geometry[0], 1200.0f);
  for (int n = 5; n <= 18; ++n) {
    const Setting colour = SettingOfLine(n);
    EXPECT_EQ(second.ShownColour(colour), AppearanceSettings{}.ShownColour(colour)) << n;
  }
  EXPECT_EQ(second[Setting::SundayNumberForeColor], SettingValue::FromText(""));
  EXPECT_EQ(second[Setting::SundayNumberForeColor].AsColor(),
            std::nullopt);  // cell keeps its colour
  EXPECT_FALSE(second[Setting::SpecialDayForeOn].SwitchOn());
  EXPECT_TRUE(second[Setting::GridFontGothic].TypefaceIsMincho());
  EXPECT_FALSE(second.ReadInPart);
  EXPECT_EQ(second.ReadNotApplied, AppearanceSettings{}.ReadNotApplied);
  SaveSettings(second, folder.SettingsFile());
  EXPECT_EQ(ReadBytes(folder.SettingsFile()), expected);
}

TEST(SettingsFile, FullFileAppliesColoursThenGeometryInOrder) {
  const AppearanceSettings settings = ReadSettingsFile(ZOPAKU_FIXTURES "/settings/full.dat");

  std::vector<std::string> expected = kFixtureColors;
  expected.insert(expected.end(), kFixtureGeometry.begin(), kFixtureGeometry.end());
  EXPECT_EQ(Applied(settings), expected);
  EXPECT_FALSE(settings.ReadInPart);
  EXPECT_EQ(settings.ShownColour(Setting::FrameColor), 256);  // "255.5", halves to even

  // Values are kept as the text read, blanks and all.
  EXPECT_EQ(settings[Setting::ShadowColor], SettingValue::FromText(" 255 "));
  EXPECT_EQ(settings[Setting::FrameColor], SettingValue::FromText("255.5"));
  EXPECT_EQ(settings[Setting::SundayWeekdayForeColor], SettingValue::FromText(" 255 "));
  EXPECT_EQ(settings[Setting::SaturdayWeekdayForeColor], SettingValue::FromText("abc"));
  EXPECT_EQ(settings[Setting::SpecialDayForeOn], SettingValue::FromText("1"));
  EXPECT_EQ(settings[Setting::GridFontGothic], SettingValue::FromText(""));
}

struct PartialCase {
  const char* Name;
  std::string Bytes;
  std::vector<std::string> Applied;  // what reaches the windows, in order
  std::vector<int> ReadNotApplied;   // lines 5 to 18 held back for writing
  bool ReadInPart = false;           // fewer than 35 lines
};

std::vector<std::string> With(std::vector<std::string> lines, int n, const std::string& text) {
  lines[static_cast<std::size_t>(n - 1)] = text;
  return lines;
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<int> Lines(int from, int to) {
  std::vector<int> lines;
  for (int n = from; n <= to; ++n) lines.push_back(n);
  return lines;
}

TEST(ReadSettingsFile, FilesReadOrAppliedOnlyInPart) {
  const std::vector<std::string> full = FixtureLines();
  const std::vector<std::string> all = Concat(kFixtureColors, kFixtureGeometry);
  const std::vector<std::string> first34(full.begin(), full.end() - 1);
  std::string joinedByLf;
  for (const std::string& line : full) joinedByLf += line + "\n";

  const PartialCase cases[] = {
      {"empty file", "", {}, {}, true},
      {"34 lines", Join(first34), {}, Lines(5, 18), true},
      {"20 lines", Join(FirstOf(full, 20)), {}, Lines(5, 18), true},
      {"10 lines", Join(FirstOf(full, 10)), {}, Lines(5, 10), true},
      {"3 lines", Join(FirstOf(full, 3)), {}, {}, true},
      {"LF ends the lines of a file without CR", joinedByLf, all, {}},
      {"lone LF ends no line beside a CR", joinedByLf + "\r", {}, {}, true},
      {"letters on line 7", Join(With(full, 7, "ab")), FirstOf(all, 2), Lines(7, 18)},
      {"empty line 5", Join(With(full, 5, "")), {}, Lines(5, 18)},
      {"line 18 beyond 32 bits", Join(With(full, 18, "2147483648")), FirstOf(all, 13), {18}},
      {"line 12 with an exponent", Join(With(full, 12, "1e3")), FirstOf(all, 7), Lines(12, 18)},
      {"letters on line 1", Join(With(full, 1, "x")), kFixtureColors, {}},
      {"letters on line 3", Join(With(full, 3, "x")), FirstOf(all, 16), {}},
      {"letters on line 19 are never checked", Join(With(full, 19, "x")), all, {}},
      {"CR alone ends a line", Join(full, "\r"), all, {}},
      {"last line without line end",
       Join(With(full, 35, "0")).substr(0, Join(full).size() + 1 - 2),
       all,
       {}},
      {"empty last line without line end is no line",
       Join(full).substr(0, Join(full).size() - 2),
       {},
       Lines(5, 18),
       true},
      {"a second LF starts the next line", Join(With(full, 5, "\n 16777215 ")), {}, Lines(5, 18)},
  };
  for (const PartialCase& c : cases) {
    SettingsFolder folder;
    WriteBytes(folder.SettingsFile(), c.Bytes);
    const AppearanceSettings settings = ReadSettingsFile(folder.SettingsFile());
    EXPECT_EQ(Applied(settings), c.Applied) << c.Name;
    std::array<bool, 19> expectedHeld{};
    for (int n : c.ReadNotApplied) expectedHeld[static_cast<std::size_t>(n)] = true;
    EXPECT_EQ(settings.ReadNotApplied, expectedHeld) << c.Name;
    EXPECT_EQ(settings.ReadInPart, c.ReadInPart) << c.Name;
    // A colour held back shows as designed.
    for (int n : c.ReadNotApplied) {
      const Setting colour = SettingOfLine(n);
      EXPECT_EQ(settings.ShownColour(colour), DesignedColour(colour)) << c.Name << " " << n;
    }
  }
}

TEST(ReadSettingsFile, ShortFileKeepsTheValuesReadAndLeavesTheRest) {
  const std::vector<std::string> full = FixtureLines();
  SettingsFolder folder;
  WriteBytes(folder.SettingsFile(), Join(std::vector<std::string>(full.begin(), full.end() - 1)));
  const AppearanceSettings settings = ReadSettingsFile(folder.SettingsFile());
  for (int n = 5; n <= 34; ++n) {
    EXPECT_EQ(*settings.Line(n), SettingValue::FromText(full[static_cast<std::size_t>(n - 1)]))
        << n;
  }
  EXPECT_TRUE(settings[Setting::GridFontGothic].IsUnset());
  EXPECT_TRUE(Applied(settings).empty());
  EXPECT_EQ(settings.ShownColour(Setting::NumberBackColor),
            DesignedColour(Setting::NumberBackColor));
}

TEST(ReadSettingsFile, FolderAsFileOrMissingFileChangesNothing) {
  SettingsFolder folder;
  fs::create_directory(folder.SettingsFile());
  for (const std::string& path :
       {folder.SettingsFile(), folder.Path().string() + "/missing/ZOPAKU.DAT"}) {
    EXPECT_EQ(ReadSettingsFile(path), AppearanceSettings{}) << path;
  }
}

// One run of the program: load, let `change` act as the user, save with the window's
// geometry.
template <typename Change>
void RunProgram(const std::string& path, Change change) {
  AppearanceSettings settings = ReadSettingsFile(path);
  change(settings);
  SaveSettings(WithWindowGeometry(settings), path);
}

void NoChange(AppearanceSettings&) {}

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  EXPECT_EQ(start, bytes.size()) << "every line ends in CR LF";
  return lines;
}

TEST(SaveSettings, WritesWhatWasReadInTheProgramsForm) {
  SettingsFolder folder;
  WriteBytes(folder.SettingsFile(), ReadBytes(ZOPAKU_FIXTURES "/settings/full.dat"));
  RunProgram(folder.SettingsFile(), NoChange);
  const std::vector<std::string> written = SplitLines(ReadBytes(folder.SettingsFile()));
  const std::vector<std::string> read = FixtureLines();
  ASSERT_EQ(written.size(), 35u);
  // Lines 1 to 18 in the program's own form; line 13 held 255.5.
  const std::vector<std::string> controls = {
      " 1992 ",  " 1440 ",     " 6000.5 ",     " 7200 ",  " 16777215 ", " 255 ",
      " 65280 ", " 12345 ",    "-2147483640 ", " 0 ",     " 54321 ",    " 12632256 ",
      " 256 ",   " 16711680 ", " 14737632 ",   " 65280 ", " 14737632 ", "-2147483633 "};
  EXPECT_EQ(FirstOf(written, 18), controls);
  // Lines 19 to 35 exactly as read: " 255 " keeps its blanks, the bare 1 on line 31
  // stays bare, empty lines stay empty, letters stay letters.
  EXPECT_EQ(std::vector<std::string>(written.begin() + 18, written.end()),
            std::vector<std::string>(read.begin() + 18, read.end()));
}

TEST(SaveSettings, WriteReadWriteGivesTheSameBytes) {
  SettingsFolder folder;
  WriteBytes(folder.SettingsFile(), ReadBytes(ZOPAKU_FIXTURES "/settings/full.dat"));
  RunProgram(folder.SettingsFile(), NoChange);
  const std::string once = ReadBytes(folder.SettingsFile());
  for (int run = 0; run < 3; ++run) {
    RunProgram(folder.SettingsFile(), NoChange);
    EXPECT_EQ(ReadBytes(folder.SettingsFile()), once) << run;
  }
  // Lines 8 and 11 have no option; they travel through unchanged.
  const std::vector<std::string> lines = SplitLines(once);
  EXPECT_EQ(lines[7], " 12345 ");
  EXPECT_EQ(lines[10], " 54321 ");
}

TEST(SaveSettings, OptionValuesAreWrittenAsNumbers) {
  SettingsFolder folder;
  WriteBytes(folder.SettingsFile(), ReadBytes(ZOPAKU_FIXTURES "/settings/full.dat"));
  RunProgram(folder.SettingsFile(), [](AppearanceSettings& settings) {
    // Line 33 read as a bare 1: the typeface check box stores its number.
    settings.SetOption(33, 1);
    settings.SetOption(27, 0x000000FF);
    settings.SetOption(9, 0x00808080);
  });
  const std::vector<std::string> lines = SplitLines(ReadBytes(folder.SettingsFile()));
  EXPECT_EQ(lines[32], " 1 ");
  EXPECT_EQ(lines[30], "1");  // line 31 untouched stays bare
  EXPECT_EQ(lines[26], " 255 ");
  EXPECT_EQ(lines[8], " 8421504 ");
}

TEST(SetOption, SetsANumberOnlyForLines5To35AndShowsItAtOnce) {
  AppearanceSettings settings;
  settings.ReadNotApplied[9] = true;
  *settings.Line(9) = SettingValue::FromText("5");
  EXPECT_EQ(settings.ShownColour(Setting::NumberForeColor), SystemColor(8));
  const AppearanceSettings before = settings;
  EXPECT_FALSE(settings.SetOption(4, 1));
  EXPECT_FALSE(settings.SetOption(36, 1));
  EXPECT_EQ(settings, before);
  EXPECT_TRUE(settings.SetOption(9, 7));
  EXPECT_EQ(settings[Setting::NumberForeColor], SettingValue::FromNumber(7));
  EXPECT_FALSE(settings.ReadNotApplied[9]);
  EXPECT_EQ(settings.ShownColour(Setting::NumberForeColor), 7);
  EXPECT_TRUE(settings.SetOption(35, 1));
  EXPECT_EQ(settings[Setting::GridFontGothic], SettingValue::FromNumber(1));
  EXPECT_TRUE(settings.Gothic(Setting::GridFontGothic));
}

TEST(SaveSettings, PartlyAppliedFileKeepsItsOwnColours) {
  // Line 7 holds letters: lines 5 and 6 reach the windows, 7 to 18 do not. Writing the
  // designed colours over them would lose the user's colours; they go back as read.
  SettingsFolder folder;
  const std::vector<std::string> read = With(FixtureLines(), 7, "ab");
  WriteBytes(folder.SettingsFile(), Join(read));
  RunProgram(folder.SettingsFile(), NoChange);
  const std::string once = ReadBytes(folder.SettingsFile());
  const std::vector<std::string> lines = SplitLines(once);
  ASSERT_EQ(lines.size(), 35u);
  EXPECT_EQ(FirstOf(lines, 4), (std::vector<std::string>{" 1200 ", " 900 ", " 6000 ", " 7200 "}));
  EXPECT_EQ(lines[4], " 16777215 ");
  EXPECT_EQ(lines[5], " 255 ");
  EXPECT_EQ(lines[6], "ab");
  EXPECT_EQ(lines[7], " 12345 ");
  EXPECT_EQ(lines[12], " 256 ");  // numeric text as the window would have written it
  EXPECT_EQ(lines[17], "-2147483633 ");
  // The next run stops at the same line and writes the same file.
  RunProgram(folder.SettingsFile(), NoChange);
  EXPECT_EQ(ReadBytes(folder.SettingsFile()), once);

  // Once the user repairs the colour with the options dialog, the windows have it.
  RunProgram(folder.SettingsFile(),
             [](AppearanceSettings& settings) { settings.SetOption(7, 0x00C0C0C0); });
  RunProgram(folder.SettingsFile(), NoChange);
  const std::vector<std::string> repaired = SplitLines(ReadBytes(folder.SettingsFile()));
  EXPECT_EQ(repaired[6], " 12632256 ");
  EXPECT_EQ(repaired[7], " 12345 ");
  // The geometry of a file applied only in part was the window's own at that exit.
  EXPECT_EQ(repaired[0], " 1200 ");
}

TEST(SaveSettings, ShortFileKeepsTheColoursItHad) {
  SettingsFolder folder;
  WriteBytes(folder.SettingsFile(), Join(FirstOf(With(FixtureLines(), 9, "255"), 12)));
  RunProgram(folder.SettingsFile(), NoChange);
  const std::string once = ReadBytes(folder.SettingsFile());
  const std::vector<std::string> lines = SplitLines(once);
  ASSERT_EQ(lines.size(), 35u);
  EXPECT_EQ(lines[0], " 1200 ");         // the window's geometry
  EXPECT_EQ(lines[6], " 65280 ");        // read as "65280"
  EXPECT_EQ(lines[8], " 255 ");          // read as "255"
  EXPECT_EQ(lines[11], " 12632256 ");    // line 12, read
  EXPECT_EQ(lines[12], "-2147483633 ");  // line 13, not read: designed
  EXPECT_EQ(lines[18], "");              // unset
  // The file is whole now: the next run applies it and writes the same bytes.
  RunProgram(folder.SettingsFile(), NoChange);
  EXPECT_EQ(ReadBytes(folder.SettingsFile()), once);
}

TEST(SaveSettings, UnwritableTargetLeavesEverythingAsItWas) {
  SettingsFolder folder;
  const AppearanceSettings settings = WithWindowGeometry({});

  // The folder is a regular file.
  const std::string notAFolder = (folder.Path() / "plain").string();
  WriteBytes(notAFolder, "old");
  SaveSettings(settings, notAFolder + "/ZOPAKU.DAT");
  EXPECT_EQ(ReadBytes(notAFolder), "old");

  // The target is a folder: the rename fails, the folder stays, no temporary is left.
  const std::string folderTarget = folder.SettingsFile();
  fs::create_directory(folderTarget);
  WriteBytes(folderTarget + "/inside", "kept");
  SaveSettings(settings, folderTarget);
  EXPECT_TRUE(fs::is_directory(folderTarget));
  EXPECT_EQ(ReadBytes(folderTarget + "/inside"), "kept");
  std::vector<std::string> entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
    entries.push_back(entry.path().filename().string());
  }
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"ZOPAKU.DAT", "plain"}));
}

TEST(SaveSettings, ReplacesTheFileAndKeepsItsPermissions) {
  SettingsFolder folder;
  WriteBytes(folder.SettingsFile(), std::string(5000, 'x'));
  ASSERT_EQ(::chmod(folder.SettingsFile().c_str(), 0640), 0);
  const AppearanceSettings settings = WithWindowGeometry({});
  SaveSettings(settings, folder.SettingsFile());
  EXPECT_EQ(ReadBytes(folder.SettingsFile()), SettingsFileBytes(settings));
  struct stat info {};
  ASSERT_EQ(::stat(folder.SettingsFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(SettingsFile, NameAndLines) {
  EXPECT_EQ(kSettingsFileName, "ZOPAKU.DAT");
  EXPECT_EQ(LineOf(Setting::Width), 4);
  EXPECT_EQ(LineOf(Setting::NumberBackColor), 5);
  EXPECT_EQ(LineOf(Setting::SelBackColor), 8);
  EXPECT_EQ(LineOf(Setting::SelForeColor), 11);
  EXPECT_EQ(LineOf(Setting::YearForeColor), 14);
  EXPECT_EQ(LineOf(Setting::FormBackColor), 18);
  EXPECT_EQ(LineOf(Setting::GridFontGothic), 35);
  for (int n = 1; n <= 35; ++n) {
    EXPECT_EQ(LineOf(SettingOfLine(n)), n);
    EXPECT_EQ(kSettingLines[static_cast<std::size_t>(n - 1)].Name, SettingOfLine(n)) << n;
  }
}

// Whether a failed save at the end is told: after a change, or over a file read in part.
TEST(CloseMustSave, ChangedSinceTheLoadOrReadInPart) {
  const AppearanceSettings loaded =
      WithWindowGeometry(ReadSettingsFile(ZOPAKU_FIXTURES "/settings/full.dat"));
  EXPECT_FALSE(CloseMustSave(loaded, loaded));

  AppearanceSettings recoloured = loaded;
  recoloured.SetOption(27, 0x00ABCDEF);
  EXPECT_TRUE(CloseMustSave(loaded, recoloured));

  AppearanceSettings moved = loaded;
  moved.Geometry[0] = 1300.0f;
  EXPECT_TRUE(CloseMustSave(loaded, moved));

  // A colour chosen again as it was changes nothing on disk.
  AppearanceSettings same = loaded;
  same.SetOption(5, 16777215);
  EXPECT_FALSE(CloseMustSave(loaded, same));

  AppearanceSettings partly = loaded;
  partly.ReadInPart = true;
  EXPECT_TRUE(CloseMustSave(partly, partly));
}

}  // namespace
}  // namespace zopaku

namespace zopaku {
namespace {

// Loads the file, then saves it, as one run that changes nothing.
bool LoadAndSave(const std::string& path, AppearanceSettings& settings) {
  settings = WithWindowGeometry(ReadSettingsFile(path));
  return SaveSettings(settings, path);
}

TEST(SaveSettings, FileReadInPartIsKeptAsBackupFirst) {
  const std::vector<std::string> full = FixtureLines();
  struct Case {
    const char* Name;
    std::string Bytes;
    bool Backup;
  };
  const Case cases[] = {
      {"34 lines", Join(std::vector<std::string>(full.begin(), full.end() - 1)), true},
      {"empty file", "", true},
      {"CR LF and LF mixed: one line", Join(full, "\n") + "\r\n", true},
      {"whole file", Join(full), false},
      {"LF alone: whole", Join(full, "\n"), false},
      {"longer than the limit", Join(full) + std::string(kSettingsFileMaxBytes, 'x'), true},
  };
  for (const Case& c : cases) {
    SettingsFolder folder;
    WriteBytes(folder.SettingsFile(), c.Bytes);
    AppearanceSettings settings;
    EXPECT_TRUE(LoadAndSave(folder.SettingsFile(), settings)) << c.Name;
    EXPECT_EQ(settings.ReadInPart, c.Backup) << c.Name;
    const std::string backup = folder.File(std::string(kSettingsBackupName));
    EXPECT_EQ(fs::exists(backup), c.Backup) << c.Name;
    if (c.Backup) {
      EXPECT_EQ(ReadBytes(backup), c.Bytes) << c.Name;
    }
    EXPECT_NE(ReadBytes(folder.SettingsFile()), c.Bytes) << c.Name;
  }
}

TEST(SaveSettings, NoBackupNoSave) {
  SettingsFolder folder;
  const std::string shortFile = " 1992 \r\n";
  WriteBytes(folder.SettingsFile(), shortFile);
  fs::create_directory(folder.File(std::string(kSettingsBackupName)));
  AppearanceSettings settings;
  EXPECT_FALSE(LoadAndSave(folder.SettingsFile(), settings));
  EXPECT_EQ(ReadBytes(folder.SettingsFile()), shortFile);
  EXPECT_EQ(folder.Names().size(), 2u);
}

TEST(ReadSettingsFile, HostileFilesEndWithinABoundAndApplyNothing) {
  struct Case {
    const char* Name;
    std::function<void(const std::string&)> Make;
    bool ReadInPart;
  };
  const Case cases[] = {
      {"named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }, false},
      {"link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
       false},
      {"link to /dev/urandom", [](const std::string& p) { fs::create_symlink("/dev/urandom", p); },
       false},
      {"200 MB without a line end",
       [](const std::string& p) {
         WriteBytes(p, "");
         ASSERT_EQ(::truncate(p.c_str(), 200 << 20), 0);
       },
       true},
  };
  for (const Case& c : cases) {
    SettingsFolder folder;
    c.Make(folder.SettingsFile());
    const std::optional<int> result = RunBounded([&] {
      const AppearanceSettings settings = ReadSettingsFile(folder.SettingsFile());
      if (!Applied(settings).empty()) return 1;
      if (settings.ReadInPart != c.ReadInPart) return 2;
      // Nothing is written to what is no regular file.
      if (!c.ReadInPart && SaveSettings(settings, folder.SettingsFile())) return 3;
      return 0;
    });
    ASSERT_TRUE(result.has_value()) << c.Name << ": the read did not end";
    EXPECT_EQ(*result, 0) << c.Name << " (1 applied, 2 read in part, 3 saved)";
  }
}

}  // namespace
}  // namespace zopaku
