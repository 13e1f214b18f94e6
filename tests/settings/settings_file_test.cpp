#include "settings/settings_file.h"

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

std::int32_t Ole(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }

// The main window as designed: these colours are what a first start shows and saves.
StoredSettingsWindow DesignedWindow() {
  StoredSettingsWindow window;
  window.SetGeometry(WindowGeometry::Left, 1200.0f);
  window.SetGeometry(WindowGeometry::Top, 900.0f);
  window.SetGeometry(WindowGeometry::Height, 6000.0f);
  window.SetGeometry(WindowGeometry::Width, 7200.0f);
  window.SetColor(WindowColor::GridBackColor, Ole(0x80000005));
  window.SetColor(WindowColor::GridBackColorBkg, Ole(0x00FFFFC0));
  window.SetColor(WindowColor::GridBackColorFixed, Ole(0x8000000F));
  window.SetColor(WindowColor::GridBackColorSel, Ole(0x8000000D));
  window.SetColor(WindowColor::GridForeColor, Ole(0x80000008));
  window.SetColor(WindowColor::GridForeColorFixed, Ole(0x80000012));
  window.SetColor(WindowColor::GridForeColorSel, Ole(0x8000000E));
  window.SetColor(WindowColor::GridGridColor, Ole(0x00C0C0C0));
  window.SetColor(WindowColor::GridGridColorFixed, Ole(0x8000000F));
  window.SetColor(WindowColor::Label1ForeColor, Ole(0x00FF0000));
  window.SetColor(WindowColor::Label1BackColor, Ole(0x00E0E0E0));
  window.SetColor(WindowColor::Label2ForeColor, Ole(0x0000FF00));
  window.SetColor(WindowColor::Label2BackColor, Ole(0x00E0E0E0));
  window.SetColor(WindowColor::FormBackColor, Ole(0x8000000F));
  return window;
}

// Records every change, to check what reaches the window and in which order.
class RecordingWindow : public StoredSettingsWindow {
 public:
  RecordingWindow() : StoredSettingsWindow(DesignedWindow()) {}

  void SetGeometry(WindowGeometry which, float twips) override {
    static const char* const names[] = {"Left", "Top", "Height", "Width"};
    std::ostringstream entry;
    entry << names[static_cast<int>(which)] << "=" << twips;
    Log.push_back(entry.str());
    StoredSettingsWindow::SetGeometry(which, twips);
  }
  void SetColor(WindowColor which, std::int32_t color) override {
    Log.push_back(std::to_string(LineOf(which)) + "=" + std::to_string(color));
    StoredSettingsWindow::SetColor(which, color);
  }

  std::vector<std::string> Log;
};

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
  AppearanceSettings settings;
  SettingsFileState fileState;
  RecordingWindow window;
  LoadSettings(settings, fileState, window, folder.SettingsFile());
  EXPECT_EQ(settings, AppearanceSettings{});
  EXPECT_TRUE(window.Log.empty());

  // At the first start the options dialog turns both special-day switches to 0; this
  // library has no dialog, so the test does it.
  ASSERT_TRUE(SetOptionValue(settings, fileState, 31, 0));
  ASSERT_TRUE(SetOptionValue(settings, fileState, 32, 0));
  SaveSettings(settings, fileState, window, folder.SettingsFile());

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
      " 65280 \r\n"       // 16 Label2 ForeColor 0x0000FF00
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
  AppearanceSettings second;
  SettingsFileState secondState;
  RecordingWindow secondWindow;
  secondWindow.SetGeometry(WindowGeometry::Left, 0.0f);
  secondWindow.Log.clear();
  LoadSettings(second, secondState, secondWindow, folder.SettingsFile());
  EXPECT_EQ(secondWindow.Log.size(), 14u + 4u);
  EXPECT_EQ(secondWindow.Geometry(WindowGeometry::Left), 1200.0f);
  EXPECT_EQ(static_cast<const StoredSettingsWindow&>(secondWindow), DesignedWindow());
  EXPECT_EQ(second.SundayNumberForeColor, SettingValue::FromText(""));
  EXPECT_EQ(second.SundayNumberForeColor.AsColor(), std::nullopt);  // cell keeps its colour
  EXPECT_FALSE(second.SpecialDayForeOn.SwitchOn());
  EXPECT_TRUE(second.GridFontGothic.TypefaceIsMincho());
  EXPECT_EQ(secondState, SettingsFileState{});
  SaveSettings(second, secondState, secondWindow, folder.SettingsFile());
  EXPECT_EQ(ReadBytes(folder.SettingsFile()), expected);
}

TEST(SettingsFile, FullFileAppliesColoursThenGeometryInOrder) {
  AppearanceSettings settings;
  SettingsFileState fileState;
  RecordingWindow window;
  LoadSettings(settings, fileState, window, ZOPAKU_FIXTURES "/settings/full.dat");

  std::vector<std::string> expected = kFixtureColors;
  expected.insert(expected.end(), kFixtureGeometry.begin(), kFixtureGeometry.end());
  EXPECT_EQ(window.Log, expected);
  EXPECT_EQ(fileState, SettingsFileState{});

  // Values are kept as the text read, blanks and all.
  EXPECT_EQ(settings.ShadowColor, SettingValue::FromText(" 255 "));
  EXPECT_EQ(settings.FrameColor, SettingValue::FromText("255.5"));
  EXPECT_EQ(settings.SundayWeekdayForeColor, SettingValue::FromText(" 255 "));
  EXPECT_EQ(settings.SaturdayWeekdayForeColor, SettingValue::FromText("abc"));
  EXPECT_EQ(settings.SpecialDayForeOn, SettingValue::FromText("1"));
  EXPECT_EQ(settings.GridFontGothic, SettingValue::FromText(""));
}

struct PartialCase {
  const char* Name;
  std::string Bytes;
  std::vector<std::string> Applied;  // what reaches the window, in order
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

TEST(LoadSettings, FilesReadOrAppliedOnlyInPart) {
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
    AppearanceSettings settings;
    settings.GridFontGothic = SettingValue::FromNumber(1);
    SettingsFileState fileState;
    RecordingWindow window;
    LoadSettings(settings, fileState, window, folder.SettingsFile());
    EXPECT_EQ(window.Log, c.Applied) << c.Name;
    SettingsFileState expectedState;
    for (int n : c.ReadNotApplied) expectedState.ReadNotApplied[static_cast<std::size_t>(n)] = true;
    expectedState.ReadInPart = c.ReadInPart;
    EXPECT_EQ(fileState, expectedState) << c.Name;
  }
}

TEST(LoadSettings, ShortFileKeepsTheValuesReadAndLeavesTheRest) {
  const std::vector<std::string> full = FixtureLines();
  SettingsFolder folder;
  WriteBytes(folder.SettingsFile(), Join(std::vector<std::string>(full.begin(), full.end() - 1)));
  AppearanceSettings settings;
  settings.GridFontGothic = SettingValue::FromNumber(1);
  SettingsFileState fileState;
  RecordingWindow window;
  LoadSettings(settings, fileState, window, folder.SettingsFile());
  for (int n = 5; n <= 34; ++n) {
    EXPECT_EQ(*settings.Line(n), SettingValue::FromText(full[static_cast<std::size_t>(n - 1)]))
        << n;
  }
  EXPECT_EQ(settings.GridFontGothic, SettingValue::FromNumber(1));
  EXPECT_EQ(static_cast<const StoredSettingsWindow&>(window), DesignedWindow());
}

TEST(LoadSettings, FolderAsFileOrMissingFileChangesNothing) {
  SettingsFolder folder;
  fs::create_directory(folder.SettingsFile());
  for (const std::string& path :
       {folder.SettingsFile(), folder.Path().string() + "/missing/ZOPAKU.DAT"}) {
    AppearanceSettings settings;
    SettingsFileState fileState;
    RecordingWindow window;
    LoadSettings(settings, fileState, window, path);
    EXPECT_EQ(settings, AppearanceSettings{}) << path;
    EXPECT_TRUE(window.Log.empty()) << path;
  }
}

// One run of the program: load into the designed window, let `change` act as the user,
// save.
template <typename Change>
void RunProgram(const std::string& path, Change change) {
  AppearanceSettings settings;
  SettingsFileState fileState;
  StoredSettingsWindow window = DesignedWindow();
  LoadSettings(settings, fileState, window, path);
  change(settings, fileState, window);
  SaveSettings(settings, fileState, window, path);
}

void NoChange(AppearanceSettings&, SettingsFileState&, StoredSettingsWindow&) {}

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
  // Lines 1 to 18 come from the window in the program's own form; line 13 held 255.5.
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
  // Lines 8 and 11 have no option; they travel through the grid unchanged.
  const std::vector<std::string> lines = SplitLines(once);
  EXPECT_EQ(lines[7], " 12345 ");
  EXPECT_EQ(lines[10], " 54321 ");
}

TEST(SaveSettings, OptionValuesAreWrittenAsNumbers) {
  SettingsFolder folder;
  WriteBytes(folder.SettingsFile(), ReadBytes(ZOPAKU_FIXTURES "/settings/full.dat"));
  RunProgram(folder.SettingsFile(), [](AppearanceSettings& settings, SettingsFileState& fileState,
                                       StoredSettingsWindow& window) {
    // Line 33 read as a bare 1: the typeface check box stores its number.
    SetOptionValue(settings, fileState, 33, 1);
    SetOptionValue(settings, fileState, 27, 0x000000FF);
    SetOptionValue(settings, fileState, 9, 0x00808080);
    window.SetColor(WindowColor::GridForeColor, 0x00808080);
  });
  const std::vector<std::string> lines = SplitLines(ReadBytes(folder.SettingsFile()));
  EXPECT_EQ(lines[32], " 1 ");
  EXPECT_EQ(lines[30], "1");  // line 31 untouched stays bare
  EXPECT_EQ(lines[26], " 255 ");
  EXPECT_EQ(lines[8], " 8421504 ");
}

TEST(SetOptionValue, SetsANumberOnlyForLines5To35) {
  AppearanceSettings settings;
  SettingsFileState fileState;
  fileState.ReadNotApplied[9] = true;
  EXPECT_FALSE(SetOptionValue(settings, fileState, 4, 1));
  EXPECT_FALSE(SetOptionValue(settings, fileState, 36, 1));
  EXPECT_EQ(settings, AppearanceSettings{});
  EXPECT_TRUE(SetOptionValue(settings, fileState, 9, 7));
  EXPECT_EQ(settings.NumberForeColor, SettingValue::FromNumber(7));
  EXPECT_FALSE(fileState.ReadNotApplied[9]);
  EXPECT_TRUE(SetOptionValue(settings, fileState, 35, 1));
  EXPECT_EQ(settings.GridFontGothic, SettingValue::FromNumber(1));
}

TEST(SaveSettings, PartlyAppliedFileKeepsItsOwnColours) {
  // Line 7 holds letters: lines 5 and 6 reach the window, 7 to 18 do not. Writing the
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

  // Once the user repairs the colour with the options dialog, the window has it.
  RunProgram(folder.SettingsFile(), [](AppearanceSettings& settings, SettingsFileState& fileState,
                                       StoredSettingsWindow& window) {
    SetOptionValue(settings, fileState, 7, 0x00C0C0C0);
    window.SetColor(WindowColor::GridBackColorFixed, 0x00C0C0C0);
  });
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
  EXPECT_EQ(lines[12], "-2147483633 ");  // line 13, not read: the window's
  EXPECT_EQ(lines[18], "");              // unset
  // The file is whole now: the next run applies it and writes the same bytes.
  RunProgram(folder.SettingsFile(), NoChange);
  EXPECT_EQ(ReadBytes(folder.SettingsFile()), once);
}

TEST(SaveSettings, UnwritableTargetLeavesEverythingAsItWas) {
  SettingsFolder folder;
  const StoredSettingsWindow window = DesignedWindow();
  const AppearanceSettings settings;
  const SettingsFileState fileState;

  // The folder is a regular file.
  const std::string notAFolder = (folder.Path() / "plain").string();
  WriteBytes(notAFolder, "old");
  SaveSettings(settings, fileState, window, notAFolder + "/ZOPAKU.DAT");
  EXPECT_EQ(ReadBytes(notAFolder), "old");

  // The target is a folder: the rename fails, the folder stays, no temporary is left.
  const std::string folderTarget = folder.SettingsFile();
  fs::create_directory(folderTarget);
  WriteBytes(folderTarget + "/inside", "kept");
  SaveSettings(settings, fileState, window, folderTarget);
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
  const StoredSettingsWindow window = DesignedWindow();
  SaveSettings(AppearanceSettings{}, SettingsFileState{}, window, folder.SettingsFile());
  EXPECT_EQ(ReadBytes(folder.SettingsFile()),
            SettingsFileBytes(AppearanceSettings{}, SettingsFileState{}, window));
  struct stat info {};
  ASSERT_EQ(::stat(folder.SettingsFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(SettingsFile, NameAndColourLines) {
  EXPECT_EQ(kSettingsFileName, "ZOPAKU.DAT");
  EXPECT_EQ(LineOf(WindowColor::GridBackColor), 5);
  EXPECT_EQ(LineOf(WindowColor::GridBackColorSel), 8);
  EXPECT_EQ(LineOf(WindowColor::GridForeColorSel), 11);
  EXPECT_EQ(LineOf(WindowColor::Label1ForeColor), 14);
  EXPECT_EQ(LineOf(WindowColor::FormBackColor), 18);
  for (int n = 5; n <= 18; ++n) EXPECT_EQ(LineOf(ColorOfLine(n)), n);
}

}  // namespace
}  // namespace zopaku

namespace zopaku {
namespace {

// Loads the file, then saves what the window shows, as one run that changes nothing.
bool LoadAndSave(const std::string& path, SettingsFileState& fileState) {
  AppearanceSettings settings;
  StoredSettingsWindow window = DesignedWindow();
  LoadSettings(settings, fileState, window, path);
  return SaveSettings(settings, fileState, window, path);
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
    SettingsFileState fileState;
    EXPECT_TRUE(LoadAndSave(folder.SettingsFile(), fileState)) << c.Name;
    EXPECT_EQ(fileState.ReadInPart, c.Backup) << c.Name;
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
  SettingsFileState fileState;
  EXPECT_FALSE(LoadAndSave(folder.SettingsFile(), fileState));
  EXPECT_EQ(ReadBytes(folder.SettingsFile()), shortFile);
  EXPECT_EQ(folder.Names().size(), 2u);
}

TEST(LoadSettings, HostileFilesEndWithinABoundAndApplyNothing) {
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
      AppearanceSettings settings;
      SettingsFileState fileState;
      RecordingWindow window;
      LoadSettings(settings, fileState, window, folder.SettingsFile());
      if (!window.Log.empty()) return 1;
      if (fileState.ReadInPart != c.ReadInPart) return 2;
      // Nothing is written to what is no regular file.
      if (!c.ReadInPart && SaveSettings(settings, fileState, window, folder.SettingsFile()))
        return 3;
      return 0;
    });
    ASSERT_TRUE(result.has_value()) << c.Name << ": the read did not end";
    EXPECT_EQ(*result, 0) << c.Name << " (1 applied, 2 read in part, 3 saved)";
  }
}

}  // namespace
}  // namespace zopaku
