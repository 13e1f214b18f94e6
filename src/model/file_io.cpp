#include "model/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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
  // leaves no zeros behind the old bytes. A file system that cannot reserve is written
  // without: a write that then finds the disk full fails before the old bytes are
  // touched.
  if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length) == 0) return 0;
  return errno == EOPNOTSUPP ? 0 : -1;
}

constexpr FileWriteCalls kSystemCalls{SystemWrite, ::fsync, ::rename, SystemReserve, ::ftruncate};

// The record an in-place rewrite puts behind the file's bytes (see ReplaceFile):
//   kRecordHead, old length, new length, checksum (each 8 bytes, little-endian),
//   the new bytes, kRecordTail.
// It stands where neither the old nor the new bytes reach, at the larger of the two
// lengths. Both marks begin with a zero byte, which no text file of the program holds.
constexpr std::string_view kRecordHead = kRewriteRecordHead;
constexpr std::string_view kRecordTail{"\0zopaku-written\0", 16};
constexpr std::size_t kRecordHeadSize = kRecordHead.size() + 24;

std::uint64_t Checksum(std::string_view lengths, std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
  for (std::string_view part : {lengths, bytes}) {
    for (char c : part) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ULL;
    }
  }
  return hash;
}

void PutNumber(std::string& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint64_t GetNumber(std::string_view in) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(in[static_cast<std::size_t>(i)]);
  return value;
}

std::string RewriteRecord(std::uint64_t oldLength, std::string_view bytes) {
  std::string lengths;
  PutNumber(lengths, oldLength);
  PutNumber(lengths, bytes.size());
  std::string record(kRecordHead);
  record += lengths;
  PutNumber(record, Checksum(lengths, bytes));
  record += bytes;
  record += kRecordTail;
  return record;
}

// What file bytes holding a rewrite record stand for.
struct Rewrite {
  bool Found = false;  // the bytes hold a record, whole or not
  bool Whole = false;  // the record is complete: its new bytes are the content
  std::string_view Content;
};

Rewrite FindRewrite(std::string_view file) {
  Rewrite found;
  const std::size_t at = file.find(kRecordHead);
  if (at == std::string_view::npos) {
    found.Content = file;
    return found;
  }
  found.Found = true;
  std::uint64_t oldLength = at;
  if (file.size() - at >= kRecordHeadSize) {
    const std::string_view lengths = file.substr(at + kRecordHead.size(), 16);
    oldLength = GetNumber(lengths.substr(0, 8));
    const std::uint64_t newLength = GetNumber(lengths.substr(8));
    const std::size_t body = at + kRecordHeadSize;
    if (at == std::max(oldLength, newLength) && newLength <= file.size() - body &&
        file.size() - body - newLength >= kRecordTail.size()) {
      const std::string_view bytes = file.substr(body, newLength);
      if (file.substr(body + newLength, kRecordTail.size()) == kRecordTail &&
          GetNumber(file.substr(at + kRecordHead.size() + 16, 8)) == Checksum(lengths, bytes)) {
        found.Whole = true;
        found.Content = bytes;
        return found;
      }
    }
  }
  // Not whole: nothing before the record was touched. The old bytes end where the head
  // says, or, with the head itself cut short, before the gap of zeros up to the record.
  if (oldLength > at) oldLength = at;
  std::string_view old = file.substr(0, oldLength);
  if (file.size() - at < kRecordHeadSize) {
    while (!old.empty() && old.back() == '\0') old.remove_suffix(1);
  }
  found.Content = old;
  return found;
}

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
// With an offset, reads from there by position (pread) and leaves the file position.
bool ReadAllFrom(int fd, std::string& bytes, std::size_t maxBytes, bool& cut,
                 std::optional<off_t> offset = std::nullopt) {
  cut = false;
  char buffer[65536];
  for (;;) {
    // One byte more than the limit tells a file that is longer from one that fits.
    const std::size_t room = maxBytes - bytes.size() + 1;
    const std::size_t want = room < sizeof buffer ? room : sizeof buffer;
    const ssize_t got = offset
                            ? ::pread(fd, buffer, want, *offset + static_cast<off_t>(bytes.size()))
                            : ::read(fd, buffer, want);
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

// Makes the open file hold plain content again after a rewrite stopped half-way. The
// file must be open for reading and writing.
bool FinishRewriteOf(int fd, const FileWriteCalls& calls) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return false;
  // A record stands behind at most a data file's bytes; a file this long holds none of
  // the program's and is not read whole.
  constexpr off_t kLongestRewrite = 16 * 1024 * 1024;
  if (info.st_size > kLongestRewrite) return true;
  std::string bytes;
  bool cut = false;
  if (!ReadAllFrom(fd, bytes, static_cast<std::size_t>(info.st_size), cut, 0)) return false;
  const Rewrite rewrite = FindRewrite(bytes);
  if (!rewrite.Found) return true;
  if (rewrite.Whole && !WriteAll(calls, fd, rewrite.Content)) return false;
  return calls.Fsync(fd) == 0 &&
         calls.Truncate(fd, static_cast<off_t>(rewrite.Content.size())) == 0 &&
         calls.Fsync(fd) == 0;
}

// The last resort for a folder where no temporary file can be made (the program's
// folder owned by someone else, the data file itself writable). The steps and why a
// reader never sees a mix are told at ReplaceFile.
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
  auto fail = [&] {
    SavedErrno keep;
    ::close(fd);
    return false;
  };
  // A rewrite an earlier run left half-done is finished first: one record at a time.
  if (readable && (!FinishRewriteOf(fd, calls) || ::fstat(fd, &now) != 0)) return fail();

  const auto oldLength = static_cast<std::uint64_t>(now.st_size);
  const std::uint64_t at = std::max<std::uint64_t>(oldLength, bytes.size());
  const std::string record = RewriteRecord(oldLength, bytes);
  if (calls.Reserve(fd, static_cast<off_t>(at + record.size())) != 0) return fail();
  if (!WriteAll(calls, fd, record, static_cast<off_t>(at)) || calls.Fsync(fd) != 0) {
    SavedErrno keep;
    // Only the record goes: the old bytes were never touched.
    if (calls.Truncate(fd, now.st_size) == 0) calls.Fsync(fd);
    ::close(fd);
    return false;
  }
  // The new bytes are saved: from here on a reader takes them from the record. What
  // follows brings the file back to plain content; should it fail, the next start does.
  if (WriteAll(calls, fd, bytes) && calls.Fsync(fd) == 0 &&
      calls.Truncate(fd, static_cast<off_t>(bytes.size())) == 0) {
    calls.Fsync(fd);
  }
  ::close(fd);
  return true;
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
  // An in-place rewrite stopped half-way: its old or its new content, never the mix.
  if (std::memchr(bytes.data(), '\0', bytes.size()) != nullptr) {
    const Rewrite rewrite = FindRewrite(bytes);
    if (rewrite.Found) bytes = std::string(rewrite.Content);
  }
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

std::string_view ContentOfRewrite(std::string_view fileBytes) {
  return FindRewrite(fileBytes).Content;
}

bool FinishInPlaceRewrite(const std::string& requested, const FileWriteCalls& calls) {
  const std::string path = ResolvedPath(requested);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return true;
  const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT;
  struct stat opened {};
  bool done = ::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || FinishRewriteOf(fd, calls);
  SavedErrno keep;
  ::close(fd);
  return done;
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

std::string FileReadErrorText(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "読み取りが許可されていません。";
    case EIO:
      return "ディスクの読み書きに失敗しました。";
    case EMFILE:
    case ENFILE:
      return "開いているファイルが多すぎます。";
    case 0:
      return "原因は分かりません。";
    default:
      return "ファイルを読み込めませんでした（エラー番号 " + std::to_string(error) + "）。";
  }
}

}  // namespace zopaku
