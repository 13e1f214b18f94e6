#include "model/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace zopaku {

namespace {

// Keeps errno across the clean-up after a failure, so the caller learns the first cause.
class SavedErrno {
 public:
  SavedErrno() : error_(errno) {}
  ~SavedErrno() { errno = error_; }
  SavedErrno(const SavedErrno&) = delete;
  SavedErrno& operator=(const SavedErrno&) = delete;

 private:
  int error_;
};

ssize_t SystemWrite(int fd, const void* data, std::size_t size, off_t offset) {
  return ::pwrite(fd, data, size, offset);
}

int SystemReserve(int fd, off_t length) {
  // Blocks only: the file keeps its length, so a save killed after the reservation
  // leaves no zeros behind the old bytes.
  return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length) == 0 ? 0 : -1;
}

constexpr FileWriteCalls kSystemCalls{SystemWrite, ::fsync, ::rename, SystemReserve};

bool WriteAll(const FileWriteCalls& calls, int fd, std::string_view bytes, off_t offset = 0) {
  while (!bytes.empty()) {
    const ssize_t written = calls.Write(fd, bytes.data(), bytes.size(), offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name no other file has, "<path>.tmp<pid>-<n>", created empty for writing.
int CreateTemporary(const std::string& path, std::string& temp) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void SyncFolder(const std::string& path) {
  const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

// Reads every byte of an open file from its start; false when a read fails.
bool ReadAllFrom(int fd, std::string& bytes, std::size_t maxBytes, bool& cut) {
  cut = false;
  char buffer[65536];
  for (;;) {
    // One byte more than the limit tells a file that is longer from one that fits.
    const std::size_t room = maxBytes - bytes.size() + 1;
    const ssize_t got = ::read(fd, buffer, room < sizeof buffer ? room : sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > maxBytes) {
      bytes.resize(maxBytes);
      cut = true;
      return true;
    }
  }
}

// The last resort for a folder where no temporary file can be made (the program's
// folder owned by someone else, the data file itself writable). Nothing is cut before
// the new bytes are all on disk, so a full disk or a failing write never leaves the file
// shorter; a write that fails half-way puts back the old bytes where they could be read.
bool WriteInPlace(const std::string& path, const struct stat& old, std::string_view bytes,
                  const FileWriteCalls& calls) {
  // A second name of the file (a kept backup among them) would change with it.
  if (old.st_nlink > 1) {
    errno = EMLINK;
    return false;
  }
  bool readable = true;
  int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) {
    readable = false;
    fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  }
  if (fd < 0) return false;
  struct stat now {};
  if (::fstat(fd, &now) != 0 || !S_ISREG(now.st_mode) || now.st_ino != old.st_ino ||
      now.st_dev != old.st_dev) {
    SavedErrno keep;
    ::close(fd);
    if (errno == 0) errno = EBUSY;
    return false;
  }

  std::string previous;
  bool cut = false;
  const bool restorable =
      readable && ReadAllFrom(fd, previous, static_cast<std::size_t>(now.st_size), cut);
  const off_t newLength = static_cast<off_t>(bytes.size());
  auto fail = [&](bool restore) {
    SavedErrno keep;
    if (restore && restorable) {
      if (WriteAll(calls, fd, previous) && ::ftruncate(fd, now.st_size) == 0) calls.Fsync(fd);
    }
    ::close(fd);
    return false;
  };

  if (newLength > now.st_size && calls.Reserve(fd, newLength) != 0) return fail(false);
  if (!WriteAll(calls, fd, bytes) || calls.Fsync(fd) != 0) return fail(true);
  if (newLength < now.st_size) {
    if (::ftruncate(fd, newLength) != 0 || calls.Fsync(fd) != 0) return fail(true);
  }
  return ::close(fd) == 0;
}

// Whether process pid still runs (or may run: a process of another user counts).
bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// The pid of a temporary name "<name>.tmp<pid>-<n>" of file name, or 0.
pid_t TemporaryOwnerPid(std::string_view entry, std::string_view name) {
  const std::string prefix = std::string(name) + ".tmp";
  if (!entry.starts_with(prefix)) return 0;
  entry.remove_prefix(prefix.size());
  const std::size_t dash = entry.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == entry.size()) return 0;
  auto digits = [](std::string_view text) {
    for (char c : text) {
      if (c < '0' || c > '9') return false;
    }
    return true;
  };
  const std::string_view pid = entry.substr(0, dash);
  if (!digits(pid) || !digits(entry.substr(dash + 1)) || pid.size() > 9) return 0;
  return static_cast<pid_t>(std::atol(std::string(pid).c_str()));
}

std::string ResolvedPath(const std::string& requested) {
  std::string path = requested;
  if (char* resolved = ::realpath(requested.c_str(), nullptr)) {
    path = resolved;
    std::free(resolved);
  }
  return path;
}

}  // namespace

const FileWriteCalls& SystemFileWriteCalls() { return kSystemCalls; }

std::string SiblingPath(const std::string& path, std::string_view name) {
  const std::size_t slash = path.rfind('/');
  return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) +
         std::string(name);
}

FileRead ReadDataFile(const std::string& path, std::size_t maxBytes) {
  FileRead result;
  // A pipe, a device or a folder is not even opened: opening one may have effects of its
  // own, and none of them holds the program's data.
  struct stat before {};
  if (::stat(path.c_str(), &before) != 0) {
    if (errno != ENOENT && errno != ENOTDIR) {
      result.Outcome = FileReadOutcome::kUnreadable;
      result.Error = errno;
    }
    return result;
  }
  if (!S_ISREG(before.st_mode)) return result;

  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR) {
      result.Outcome = FileReadOutcome::kUnreadable;
      result.Error = errno;
    }
    return result;
  }
  // The name may have been given to something else since the look above.
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    return result;
  }
  std::string bytes;
  bool cut = false;
  if (!ReadAllFrom(fd, bytes, maxBytes, cut)) {
    result.Outcome = FileReadOutcome::kUnreadable;
    result.Error = errno;
    ::close(fd);
    return result;
  }
  ::close(fd);
  result.Outcome = cut ? FileReadOutcome::kCut : FileReadOutcome::kWhole;
  result.Bytes = std::move(bytes);
  return result;
}

bool ReplaceFile(const std::string& requested, std::string_view bytes,
                 const FileWriteCalls& calls) {
  // A symbolic link is followed: the file it names is replaced and the link stays.
  const std::string path = ResolvedPath(requested);

  // A file that exists but cannot be opened for writing stays as it is, and so does
  // anything that is no regular file.
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists) {
    if (!S_ISREG(old.st_mode)) {
      errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
      return false;
    }
    const int probe = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (probe < 0) return false;
    ::close(probe);
  }

  std::string temp;
  const int fd = CreateTemporary(path, temp);
  if (fd < 0) {
    if (!exists) return false;
    return WriteInPlace(path, old, bytes, calls);
  }

  auto fail = [&] {
    SavedErrno keep;
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  };
  if (exists) {
    // A file root writes for another user stays that user's, or its owner could never
    // save it again. Where the owner cannot be handed on, the file is rewritten in place,
    // which keeps it.
    if (::geteuid() == 0 && (old.st_uid != 0 || old.st_gid != 0) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0) {
      ::close(fd);
      ::unlink(temp.c_str());
      return WriteInPlace(path, old, bytes, calls);
    }
    // The new file takes over the permissions of the one it replaces.
    if (::fchmod(fd, old.st_mode & 07777) != 0) return fail();
  }
  if (!WriteAll(calls, fd, bytes) || calls.Fsync(fd) != 0) return fail();
  if (::close(fd) != 0) {
    SavedErrno keep;
    ::unlink(temp.c_str());
    return false;
  }
  if (calls.Rename(temp.c_str(), path.c_str()) != 0) {
    SavedErrno keep;
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable; the file is already replaced if this fails.
  SyncFolder(path);
  return true;
}

int RemoveStaleTemporaries(const std::string& requested) {
  const std::string path = ResolvedPath(requested);
  const std::string folder = FolderOf(path);
  const std::string name = NameOf(path);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t pid = TemporaryOwnerPid(entry->d_name, name);
    if (pid <= 0 || pid == ::getpid() || ProcessRuns(pid)) continue;
    struct stat info {};
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

bool KeepBackup(const std::string& requested, const std::string& backupPath) {
  const std::string path = ResolvedPath(requested);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT || errno == ENOTDIR;
  if (!S_ISREG(info.st_mode)) return true;

  const int in = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (in < 0 && errno != EACCES) return false;
  std::string temp;
  if (in < 0) {
    // Unreadable to this user: the backup becomes a second name of the file itself.
    temp = backupPath + ".tmp" + std::to_string(::getpid()) + "-link";
    ::unlink(temp.c_str());
    if (::link(path.c_str(), temp.c_str()) != 0) return false;
  } else {
    const int out = CreateTemporary(backupPath, temp);
    if (out < 0) {
      SavedErrno keep;
      ::close(in);
      return false;
    }
    ::fchmod(out, info.st_mode & 0666);
    bool ok = true;
    char buffer[65536];
    off_t copied = 0;
    for (;;) {
      const ssize_t got = ::read(in, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        ok = got == 0;
        break;
      }
      const std::string_view piece(buffer, static_cast<std::size_t>(got));
      if (!WriteAll(kSystemCalls, out, piece, copied)) {
        ok = false;
        break;
      }
      copied += got;
    }
    ok = ok && ::fsync(out) == 0;
    SavedErrno keep;
    ok = ::close(out) == 0 && ok;
    ::close(in);
    if (!ok) {
      ::unlink(temp.c_str());
      return false;
    }
  }
  if (::rename(temp.c_str(), backupPath.c_str()) != 0) {
    SavedErrno keep;
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(backupPath);
  return true;
}

const FileRead& CachedFileReader::Read(const std::string& path) {
  if (path != path_) {
    path_ = path;
    identity_.reset();
  }
  struct stat info {};
  std::optional<FileIdentity> now;
  if (::stat(path_.c_str(), &info) == 0) {
    now = FileIdentity{info.st_size, info.st_mtim, info.st_ino, info.st_dev};
  }
  if (now && identity_ && *now == *identity_) return held_;

  timespec started{};
  ::clock_gettime(CLOCK_REALTIME, &started);
  held_ = ReadDataFile(path_, maxBytes_);
  ++reads_;
  identity_.reset();
  // Held only when the file is older than the read by more than the file system's time
  // granularity; a younger one may change again without changing its time.
  if (now && held_.Outcome != FileReadOutcome::kUnreadable &&
      now->Modified.tv_sec + 1 < started.tv_sec) {
    identity_ = now;
  }
  return held_;
}

bool LineReader::ReadLine(std::string_view& line) {
  if (AtEnd()) return false;
  const std::size_t end = bytes_.find(end_, pos_);
  if (end == std::string_view::npos) {
    line = bytes_.substr(pos_);
    pos_ = bytes_.size();
    return true;
  }
  line = bytes_.substr(pos_, end - pos_);
  pos_ = end + 1;
  if (end_ == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
  return true;
}

std::string FileErrorText(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "書き込みが許可されていません。";
    case EROFS:
      return "読み取り専用の場所です。";
    case ENOSPC:
    case EDQUOT:
      return "ディスクの空きが足りません。";
    case EISDIR:
      return "同じ名前のフォルダーがあります。";
    case ENOENT:
    case ENOTDIR:
      return "保存先のフォルダーがありません。";
    case EIO:
      return "ディスクの読み書きに失敗しました。";
    case 0:
      return "原因は分かりません。";
    default:
      // The system's own words would be English here; the number lets a helper look it up.
      return "ファイルを保存できませんでした（エラー番号 " + std::to_string(error) + "）。";
  }
}

}  // namespace zopaku
