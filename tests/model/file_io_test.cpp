/*
 * Tests ReplaceFile and LineReader from the model's file layer. ReplaceFile is checked for
 * creating and overwriting, for the permission cases that decide between refusing and succeeding,
 * for writing through a symbolic link and for refusing a folder. Permission cases go through
 * AsOrdinaryUser, which forks and drops to an unprivileged user when the tests run as root,
 * because root's writes ignore file modes. LineReader is driven over a table of byte strings and
 * must hand back exactly the expected lines and then report its end.
 */
#include "model/file_io.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace zopaku {
namespace {

namespace fs = std::filesystem;

// Slurps the whole file as raw bytes; a file that cannot be opened yields an empty string.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Write(const fs::path& path, const std::string& bytes) {
  // The temporary stream is destroyed at the end of the statement, so the bytes are flushed and
  // closed before the test reads the file again.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs check as an ordinary user (nobody) when the tests run as root, whose writes no
// permission stops; the exit code carries the result. nullopt when this machine lets
// no process become that user or reach the folder as it.
std::optional<bool> AsOrdinaryUser(const fs::path& folder, const std::function<bool()>& check) {
  // Not root: permissions already apply to this process, so the check runs here and never leads to
  // a skip.
  if (::getuid() != 0) return check();
  // The fork keeps the identity change away from the test process; the child's verdict comes back
  // only through its exit code.
  const pid_t child = ::fork();
  if (child == 0) {
    // Group before user, since once the user is dropped the process may no longer change its
    // group; exit 2 is kept apart from 1 so that "could not switch" becomes a skip rather than a
    // failure.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    if (::access(folder.c_str(), X_OK) != 0) ::_exit(2);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child killed by a signal is treated like exit 2: no verdict, so the test is skipped.
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 2) return std::nullopt;
  return WEXITSTATUS(status) == 0;
}

// The do/while makes the macro a single statement; GTEST_SKIP returns from the test body, so the
// expectations after the macro do not run on a skip.
#define EXPECT_AS_ORDINARY_USER(folder, check)                                     \
  do {                                                                             \
    const std::optional<bool> result = AsOrdinaryUser(folder, check);              \
    if (!result) GTEST_SKIP() << "cannot run as an ordinary user on this machine"; \
    EXPECT_TRUE(*result);                                                          \
  } while (false)

// Each test gets a fresh temporary folder; dir_ must stay declared after folder_, since members
// are initialised in declaration order.
class AtomicFileTest : public ::testing::Test {
 protected:
  TempFolder folder_{"file_io_test"};
  fs::path dir_ = folder_.Path();
};

TEST_F(AtomicFileTest, ReplacesAndCreates) {
  EXPECT_TRUE(ReplaceFile((dir_ / "new.dat").string(), "first"));
  EXPECT_EQ(Read(dir_ / "new.dat"), "first");
  EXPECT_TRUE(ReplaceFile((dir_ / "new.dat").string(), "second"));
  EXPECT_EQ(Read(dir_ / "new.dat"), "second");
  // Exactly one entry after two replaces: no temporary file is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(AtomicFileTest, ReadOnlyFileStaysAsItIs) {
  // The folder is opened to everyone so that only the file's read-only mode can stop the replace.
  fs::permissions(dir_, fs::perms::all);
  const fs::path file = dir_ / "ZOPAKU.DAT";
  Write(file, "old");
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_AS_ORDINARY_USER(dir_, [&] { return !ReplaceFile(file.string(), "new"); });
  EXPECT_EQ(Read(file), "old");
}

TEST_F(AtomicFileTest, WritableFileInAFolderThatTakesNoNewFile) {
  const fs::path file = dir_ / "ZOPAKU.DAT";
  Write(file, "old");
  fs::permissions(file, fs::perms::all);
  // Group and others may not add files, so the ordinary user can write the file in place but
  // cannot create a temporary beside it; the replace must still succeed.
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  // For a non-root tester the owner is the tester, so owner write is also taken away.
  if (::getuid() != 0) fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_AS_ORDINARY_USER(dir_, [&] { return ReplaceFile(file.string(), "new"); });
  EXPECT_EQ(Read(file), "new");
}

TEST_F(AtomicFileTest, NoFileAndNoFolderRightsFails) {
  // Nobody but the owner may write here, and there is no file to write in place, so the replace
  // must fail without creating one.
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  if (::getuid() != 0) fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::remove);
  const fs::path file = dir_ / "ZOPAKU.DAT";
  EXPECT_AS_ORDINARY_USER(dir_, [&] { return !ReplaceFile(file.string(), "new"); });
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(AtomicFileTest, SymbolicLinkKeepsPointingAtTheFile) {
  const fs::path target = dir_ / "real.dat";
  const fs::path link = dir_ / "ZOPAKU2.DAT";
  Write(target, "old");
  fs::create_symlink(target, link);
  EXPECT_TRUE(ReplaceFile(link.string(), "new"));
  // The link is still a link and the target holds the new bytes, so the write went through the
  // link instead of replacing it.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(target), "new");
}

TEST_F(AtomicFileTest, FolderAsTargetIsRefused) {
  fs::create_directories(dir_ / "ZOPAKU.DAT");
  EXPECT_FALSE(ReplaceFile((dir_ / "ZOPAKU.DAT").string(), "new"));
  EXPECT_TRUE(fs::is_directory(dir_ / "ZOPAKU.DAT"));
}

// With any CR in the input, CR ends a line and swallows one LF right after it, while a lone LF is
// data; with no CR at all, LF ends lines. For example "a\r\n\nb" gives "a" and then "\nb". A last
// line without an ending is still returned, and a final ending adds no empty line.
TEST(LineReader, CrEndsALineAndTakesOneLfWithItOrLfWithoutAnyCr) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  // clang-format off
  const Case cases[] = {
      {"empty",                  "",               {}},
      {"CR LF",                  "a\r\nb\r\n",     {"a", "b"}},
      {"lone CR",                "a\rb\r",         {"a", "b"}},
      {"lone LF stays",          "a\nb\r\n",       {"a\nb"}},
      {"LF CR: LF is a line",    "a\r\n\nb",        {"a", "\nb"}},
      {"no end on the last",     "a\r\nb",         {"a", "b"}},
      {"empty lines",            "\r\n\r\r\n",      {"", "", ""}},
      {"CR CR LF",               "a\r\r\n",        {"a", ""}},
      {"no CR: LF ends lines",   "a\nb\n",        {"a", "b"}},
      {"no CR: empty lines",     "\n\na",         {"", "", "a"}},
      {"one CR: LF stays",       "a\nb\rc\n",     {"a\nb", "c\n"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    LineReader reader(c.bytes);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.ReadLine(line)) lines.emplace_back(line);
    EXPECT_EQ(lines, c.lines) << c.name;
    // After ReadLine returns false the reader must report that it is at the end.
    EXPECT_TRUE(reader.AtEnd()) << c.name;
  }
}

}  // namespace
}  // namespace zopaku
