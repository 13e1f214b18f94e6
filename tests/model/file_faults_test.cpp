// Saves on a full or failing disk, saves killed half-way, and saves by root: the old file
// stays byte for byte or the new one is complete, and no temporary file stays behind.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "model/day_list_file.h"
#include "model/file_io.h"
#include "support/temp_folder.h"

namespace zopaku {
namespace {

namespace fs = std::filesystem;

// The failure a test injects into the calls ReplaceFile makes. A test's process holds one;
// the calls below read it.
struct Fault {
  off_t WriteFailsAt = -1;  // the write reaching this offset fails with WriteError
  int WriteError = ENOSPC;
  bool Fired = false;  // a write fails once, as a disk that later has room again
  int FsyncError = 0;
  int RenameError = 0;
  int ReserveError = 0;
};
Fault fault;

ssize_t FaultyWrite(int fd, const void* data, std::size_t size, off_t offset) {
  if (fault.WriteFailsAt >= 0 && !fault.Fired &&
      offset + static_cast<off_t>(size) > fault.WriteFailsAt) {
    // The bytes before the failing offset reach the disk first.
    if (offset < fault.WriteFailsAt) {
      const auto before = static_cast<std::size_t>(fault.WriteFailsAt - offset);
      return SystemFileWriteCalls().Write(fd, data, before, offset);
    }
    fault.Fired = true;
    errno = fault.WriteError;
    return -1;
  }
  return SystemFileWriteCalls().Write(fd, data, size, offset);
}
int FaultyFsync(int fd) {
  if (fault.FsyncError != 0) {
    errno = fault.FsyncError;
    return -1;
  }
  return ::fsync(fd);
}
int FaultyRename(const char* from, const char* to) {
  if (fault.RenameError != 0) {
    errno = fault.RenameError;
    return -1;
  }
  return ::rename(from, to);
}
int FaultyReserve(int fd, off_t length) {
  if (fault.ReserveError != 0) {
    errno = fault.ReserveError;
    return -1;
  }
  return SystemFileWriteCalls().Reserve(fd, length);
}
constexpr FileWriteCalls kFaulty{FaultyWrite, FaultyFsync, FaultyRename, FaultyReserve,
                                 ::ftruncate};

// Ends the process after the writer's n-th system call (counting from 1), as a kill or a
// power cut there would; with MidWrite, n is a write that gets only its first half onto
// the file before the end.
struct Stop {
  int AfterCall = 0;
  bool MidWrite = false;
  int Calls = 0;
};
Stop stop;

void CountCall() {
  if (++stop.Calls == stop.AfterCall) ::_exit(0);
}
ssize_t StoppingWrite(int fd, const void* data, std::size_t size, off_t offset) {
  if (stop.MidWrite && stop.Calls + 1 == stop.AfterCall && size > 1) {
    ::pwrite(fd, data, size / 2, offset);
    ::_exit(0);
  }
  const ssize_t written = ::pwrite(fd, data, size, offset);
  CountCall();
  return written;
}
int StoppingFsync(int fd) {
  const int result = ::fsync(fd);
  CountCall();
  return result;
}
int StoppingRename(const char* from, const char* to) {
  const int result = ::rename(from, to);
  CountCall();
  return result;
}
int StoppingReserve(int fd, off_t length) {
  const int result = SystemFileWriteCalls().Reserve(fd, length);
  CountCall();
  return result;
}
int StoppingTruncate(int fd, off_t length) {
  const int result = ::ftruncate(fd, length);
  CountCall();
  return result;
}
constexpr FileWriteCalls kStopping{StoppingWrite, StoppingFsync, StoppingRename, StoppingReserve,
                                   StoppingTruncate};

std::vector<DayListItem> Entries(int count, int shift = 0) {
  std::vector<DayListItem> items;
  for (int i = 0; i < count; ++i) {
    items.push_back({FormatDayEntry(1 + (i + shift) % 12, 1 + i % 28), {}});
  }
  return items;
}

// A settings file: 35 lines of numbers and names.
std::string SettingsLike(const std::string& value) {
  std::string bytes;
  for (int line = 1; line <= 35; ++line) bytes += value + std::to_string(line) + "\r\n";
  return bytes;
}

const std::string kOld = "old settings line 1\r\nold settings line 2\r\n";
const std::string kShorter = "new\r\n";
const std::string kLonger = kOld + "and a third line of new bytes\r\n";

class FileFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fault = Fault{};
    WriteBytes(file_, kOld);
  }
  // Runs body as an ordinary user in a folder that user cannot write, so the save has to
  // write the file in place; the exit code carries the result. Unset where this machine
  // lets no process become that user.
  std::optional<int> InPlace(const std::function<int()>& body) {
    fs::permissions(file_, fs::perms::all);
    fs::permissions(folder_.Path(),
                    fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const pid_t child = ::fork();
    if (child == 0) {
      if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(200);
      if (::getuid() != 0 && ::access(folder_.Path().c_str(), W_OK) == 0) ::_exit(200);
      ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 200) return std::nullopt;
    return WEXITSTATUS(status);
  }

  TempFolder folder_{"file_faults"};
  std::string file_ = folder_.File("ZOPAKU.DAT");
};

TEST_F(FileFaultTest, FullDiskAtEveryOffsetKeepsTheOldFile) {
  for (const std::string& next : {kShorter, kLonger}) {
    for (off_t at = 0; at <= static_cast<off_t>(next.size()); ++at) {
      fault = Fault{};
      fault.WriteFailsAt = at;
      const bool saved = ReplaceFile(file_, next, kFaulty);
      const int error = errno;
      // Failing at the very end is no failure: every byte was written.
      if (at == static_cast<off_t>(next.size())) {
        EXPECT_TRUE(saved);
        EXPECT_EQ(ReadBytes(file_), next);
        WriteBytes(file_, kOld);
        continue;
      }
      EXPECT_FALSE(saved) << "offset " << at;
      EXPECT_EQ(error, ENOSPC) << "offset " << at;
      EXPECT_EQ(ReadBytes(file_), kOld) << "offset " << at;
      EXPECT_EQ(folder_.Names(), std::vector<std::string>{"ZOPAKU.DAT"}) << "offset " << at;
    }
  }
}

TEST_F(FileFaultTest, FailingFlushOrRenameKeepsTheOldFile) {
  fault.FsyncError = EIO;
  EXPECT_FALSE(ReplaceFile(file_, kLonger, kFaulty));
  EXPECT_EQ(errno, EIO);
  fault = Fault{};
  fault.RenameError = EIO;
  EXPECT_FALSE(ReplaceFile(file_, kLonger, kFaulty));
  EXPECT_EQ(errno, EIO);
  EXPECT_EQ(ReadBytes(file_), kOld);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"ZOPAKU.DAT"});
}

TEST_F(FileFaultTest, InPlaceFullDiskAtEveryOffsetPutsTheOldBytesBack) {
  const std::optional<int> result = InPlace([&] {
    for (const std::string& next : {kShorter, kLonger}) {
      for (off_t at = 0; at < static_cast<off_t>(next.size()); ++at) {
        fault = Fault{};
        fault.WriteFailsAt = at;
        if (ReplaceFile(file_, next, kFaulty) || errno != ENOSPC) return 1;
        if (ReadBytes(file_) != kOld) return 2;
      }
    }
    // A flush that fails after the write.
    fault = Fault{};
    fault.FsyncError = EIO;
    if (ReplaceFile(file_, kShorter, kFaulty) || errno != EIO || ReadBytes(file_) != kOld) return 3;
    return 0;
  });
  if (!result) GTEST_SKIP() << "cannot run as an ordinary user in a folder it cannot write";
  EXPECT_EQ(*result, 0) << "1 saved or other error, 2 old bytes changed, 3 after a failing flush";
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"ZOPAKU.DAT"});
}

// An in-place rewrite stopped after each of its system calls, and in the middle of each
// write: the file reads as the old content or the new one, never a mix, and the repair
// at the next start leaves exactly what was read.
TEST_F(FileFaultTest, InPlaceRewriteStoppedAnywhereReadsOldOrNew) {
  struct Case {
    const char* name;
    std::string before, after;
  };
  // clang-format off
  const Case cases[] = {
      {"day list, one of 300 entries deleted", DayListBytes(Entries(300), Entries(3)), DayListBytes(Entries(299), Entries(3))},
      {"day list, one entry added",            DayListBytes(Entries(20), {}),          DayListBytes(Entries(21), {})},
      {"day list, same length",                DayListBytes(Entries(5), Entries(5)),   DayListBytes(Entries(5, 1), Entries(5, 1))},
      {"day list from an empty file",          "",                                      DayListBytes(Entries(3), {})},
      {"settings, values shorter",             SettingsLike("16777215 "),              SettingsLike("0 ")},
      {"settings, values longer",              SettingsLike("0 "),                     SettingsLike("16777215 ")},
  };
  // clang-format on
  for (const Case& c : cases) {
    for (const bool midWrite : {false, true}) {
      bool finished = false;
      for (int n = 1; !finished && n < 40; ++n) {
        WriteBytes(file_, c.before);
        const std::optional<int> result = InPlace([&] {
          stop = Stop{n, midWrite};
          return ReplaceFile(file_, c.after, kStopping) ? 7 : 8;
        });
        if (!result) GTEST_SKIP() << "cannot run as an ordinary user in a folder it cannot write";
        const std::string where =
            std::string(c.name) + (midWrite ? ", in write " : ", after call ") + std::to_string(n);
        finished = *result != 0;
        if (finished) {
          EXPECT_EQ(*result, 7) << where;
        }
        const FileRead read = ReadDataFile(file_, kDayListFileMaxBytes);
        ASSERT_TRUE(read.Bytes) << where;
        const std::string content = *read.Bytes;
        EXPECT_TRUE(content == c.before || content == c.after) << where;
        if (finished) {
          EXPECT_EQ(content, c.after) << where;
        }
        EXPECT_TRUE(FinishInPlaceRewrite(file_)) << where;
        EXPECT_EQ(ReadBytes(file_), content) << where;
        EXPECT_EQ(folder_.Names(), std::vector<std::string>{"ZOPAKU.DAT"}) << where;
      }
      EXPECT_TRUE(finished) << c.name;
    }
  }
}

TEST_F(FileFaultTest, InPlaceWithoutRoomForTheLongerFileWritesNothing) {
  const std::optional<int> result = InPlace([&] {
    fault.ReserveError = ENOSPC;
    if (ReplaceFile(file_, kLonger, kFaulty) || errno != ENOSPC) return 1;
    if (ReadBytes(file_) != kOld) return 2;
    // A shorter file needs room too: its record goes behind the old bytes first.
    if (ReplaceFile(file_, kShorter, kFaulty) || ReadBytes(file_) != kOld) return 3;
    return 0;
  });
  if (!result) GTEST_SKIP() << "cannot run as an ordinary user in a folder it cannot write";
  EXPECT_EQ(*result, 0) << "1 saved or other error, 2 old bytes changed, 3 shorter saved";
}

TEST_F(FileFaultTest, KilledSavesLeaveTheOldOrTheNewFileAndTheirTemporariesAreRemoved) {
  // Two contents of different lengths, large enough that a kill can land inside a write.
  const std::string first(200000, 'a');
  const std::string second = std::string(150000, 'b') + "\r\n";
  WriteBytes(file_, first);
  std::mt19937 random(14);
  std::uniform_int_distribution<int> delay(0, 3000);
  for (int run = 0; run < 200; ++run) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) ReplaceFile(file_, i % 2 == 0 ? second : first);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string now = ReadBytes(file_);
    ASSERT_TRUE(now == first || now == second) << "run " << run << ": " << now.size() << " bytes";
  }
  RemoveStaleTemporaries(file_);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"ZOPAKU.DAT"});
}

// The same kills where the folder takes no new file and the file is rewritten in place:
// the saving process runs as nobody in a folder only root may write.
TEST_F(FileFaultTest, KilledInPlaceRewritesReadOldOrNew) {
  // Shorter and longer in turn, so that both a cut and a growth are under way at a kill.
  const std::string first = DayListBytes(Entries(300), Entries(40));
  const std::string second = DayListBytes(Entries(299), Entries(40));
  WriteBytes(file_, first);
  fs::permissions(file_, fs::perms::all);
  fs::permissions(folder_.Path(),
                  fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  std::mt19937 random(28);
  std::uniform_int_distribution<int> delay(0, 3000);
  int unfinished = 0;
  for (int run = 0; run < 200; ++run) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(200);
      if (::access(folder_.Path().c_str(), W_OK) == 0) ::_exit(200);
      ::close(ready[0]);
      if (::write(ready[1], "r", 1) != 1) ::_exit(201);
      for (int i = 0;; ++i) ReplaceFile(file_, i % 2 == 0 ? second : first);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (!started) {
      ::waitpid(child, nullptr, 0);
      GTEST_SKIP() << "cannot run as an ordinary user in a folder it cannot write";
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const FileRead read = ReadDataFile(file_, kDayListFileMaxBytes);
    ASSERT_TRUE(read.Bytes) << "run " << run;
    const std::string content = *read.Bytes;
    ASSERT_TRUE(content == first || content == second) << "run " << run << ": " << content.size();
    unfinished += ReadBytes(file_) != content ? 1 : 0;
    // The next start puts the file in order; the save after it starts from plain content.
    ASSERT_TRUE(FinishInPlaceRewrite(file_)) << "run " << run;
    ASSERT_EQ(ReadBytes(file_), content) << "run " << run;
  }
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"ZOPAKU.DAT"});
  // Kills that found a rewrite under way, for the record of what the runs exercised.
  RecordProperty("unfinished", unfinished);
}

TEST_F(FileFaultTest, OnlyOurOwnStaleTemporariesAreRemoved) {
  // A process that has ended: its pid names no running process.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string dead = std::to_string(ended);
  const std::string alive = std::to_string(::getpid());
  for (const std::string& name :
       {"ZOPAKU.DAT.tmp" + dead + "-0", "ZOPAKU.DAT.tmp" + dead + "-17",
        "ZOPAKU.DAT.tmp" + alive + "-3", "ZOPAKU.DAT.tmp" + dead + "-x", "ZOPAKU.DAT.tmp" + dead,
        std::string("ZOPAKU.DAT.tmp-1"), "ZOPAKU2.DAT.tmp" + dead + "-0",
        "XZOPAKU.DAT.tmp" + dead + "-0", "ZOPAKU.DAT.bak" + dead + "-0"}) {
    WriteBytes(folder_.File(name), "x");
  }
  fs::create_directory(folder_.File("ZOPAKU.DAT.tmp" + dead + "-1"));
  fs::create_symlink(file_, folder_.File("ZOPAKU.DAT.tmp" + dead + "-2"));
  if (::getuid() == 0) {
    WriteBytes(folder_.File("ZOPAKU.DAT.tmp" + dead + "-4"), "someone else's");
    ASSERT_EQ(::chown(folder_.File("ZOPAKU.DAT.tmp" + dead + "-4").c_str(), 65534, 65534), 0);
  }
  EXPECT_EQ(RemoveStaleTemporaries(file_), 2);
  EXPECT_FALSE(fs::exists(folder_.File("ZOPAKU.DAT.tmp" + dead + "-0")));
  EXPECT_FALSE(fs::exists(folder_.File("ZOPAKU.DAT.tmp" + dead + "-17")));
  EXPECT_EQ(ReadBytes(file_), kOld);
  EXPECT_EQ(folder_.Names().size(), ::getuid() == 0 ? 11u : 10u);
}

TEST_F(FileFaultTest, RootKeepsTheOwnerOfAnotherUsersFile) {
  if (::getuid() != 0) GTEST_SKIP() << "only root can write another user's file";
  ASSERT_EQ(::chown(file_.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(file_.c_str(), 0640), 0);
  ASSERT_TRUE(ReplaceFile(file_, kLonger));
  struct stat info {};
  ASSERT_EQ(::stat(file_.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadBytes(file_), kLonger);
}

TEST_F(FileFaultTest, BackupHoldsEveryOldByte) {
  const std::string backup = folder_.File("ZOPAKU.BAK");
  const std::string big = std::string(300000, 'x') + "\r\n";
  WriteBytes(file_, big);
  WriteBytes(backup, "an older backup");
  ASSERT_TRUE(KeepBackup(file_, backup));
  EXPECT_EQ(ReadBytes(backup), big);
  EXPECT_TRUE(KeepBackup(folder_.File("absent.dat"), folder_.File("absent.bak")));
  EXPECT_FALSE(fs::exists(folder_.File("absent.bak")));
  // A backup that cannot take the old file's place (a folder of that name) fails.
  fs::remove(backup);
  fs::create_directory(backup);
  EXPECT_FALSE(KeepBackup(file_, backup));
  EXPECT_EQ(folder_.Names().size(), 2u);
}

TEST_F(FileFaultTest, BackupOfAFileTheUserCannotRead) {
  const std::string backup = folder_.File("ZOPAKU.BAK");
  fs::permissions(folder_.Path(), fs::perms::all);
  // The user's own file, which the user may write but not read.
  if (::getuid() == 0) {
    ASSERT_EQ(::chown(file_.c_str(), 65534, 65534), 0);
  }
  ASSERT_EQ(::chmod(file_.c_str(), 0200), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(200);
    if (::access(file_.c_str(), R_OK) == 0) ::_exit(200);
    // Kept as a second name, and the save then replaces the file without touching it.
    if (!KeepBackup(file_, backup) || !ReplaceFile(file_, kShorter)) ::_exit(1);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 200) GTEST_SKIP() << "cannot lose read rights";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadBytes(backup), kOld);
  EXPECT_EQ(ReadBytes(file_), kShorter);
}

}  // namespace
}  // namespace zopaku
