#pragma once

#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace zopaku {

// The program's one way to its data files: whole-file reads, atomic replaces, and the
// line rule that both data files share.

// What a read of a data file found.
enum class FileReadOutcome {
  kWhole,       // every byte of the file
  kCut,         // the file is longer than the limit: its first bytes only
  kMissing,     // no file, or no regular file (a pipe, a device, a socket, a folder)
  kUnreadable,  // a regular file that could not be opened or read
};

struct FileRead {
  FileReadOutcome Outcome = FileReadOutcome::kMissing;
  std::optional<std::string> Bytes;  // set for kWhole and kCut
  int Error = 0;                     // errno for kUnreadable
};

// Reads at most maxBytes of a data file. The file is opened without waiting (a named pipe
// with no writer would otherwise block the program) and read only when it is a regular
// file, so neither a pipe nor an endless device can hang the program or fill its memory.
FileRead ReadDataFile(const std::string& path, std::size_t maxBytes);

// The mark that starts the record an in-place rewrite leaves behind a file's bytes until
// it is done. Bytes holding it are read as the old or the new content the record tells,
// not as they stand; it begins with a zero byte, which no text file of the program holds.
inline constexpr std::string_view kRewriteRecordHead{"\0zopaku-rewrite\0", 16};

// The system calls ReplaceFile makes where a full or failing disk shows; each behaves as
// its namesake. Tests hand in their own to make any of them fail.
struct FileWriteCalls {
  ssize_t (*Write)(int fd, const void* data, std::size_t size, off_t offset);
  int (*Fsync)(int fd);
  int (*Rename)(const char* from, const char* to);
  // Reserves the blocks for the first length bytes without changing the file's length.
  int (*Reserve)(int fd, off_t length);
  int (*Truncate)(int fd, off_t length);
};

const FileWriteCalls& SystemFileWriteCalls();

// Replaces the file at path with bytes: a temporary file beside it, flushed to disk and
// renamed over it, so a reader sees the old file or the complete new one and a failure
// anywhere leaves the old one whole. The new file keeps the old one's permissions, and,
// when root writes it, the old one's owner and group; a symbolic link keeps pointing at
// the replaced file. An existing file that cannot be opened for writing, or that is no
// regular file, is left alone (false).
// Where the folder takes no temporary file but the file itself is writable, the file is
// rewritten in place, in three steps that a kill or a power cut may stop anywhere:
//   1. a record of the new bytes goes behind the old ones (past the end of both), with
//      their length, a checksum and a closing mark, and is flushed to disk;
//   2. the new bytes overwrite the old from the start and are flushed;
//   3. the file is cut to the new length and flushed.
// Before the record is whole on disk the old bytes are untouched, and a reader takes
// them, leaving the record's part aside; once it is whole, a reader takes the new bytes
// from the record, whatever steps 2 and 3 have done to the start of the file. So a file
// stopped at any point reads as the old content or the new one, never a mix. The space
// is reserved before step 1 where the file system can (a failed reservation, no write);
// a step 1 that fails cuts the record off again and the save fails; after step 1 the
// save has happened, and a later step that fails leaves its work to FinishInPlaceRewrite.
// False when the file could not be replaced; errno then tells why.
bool ReplaceFile(const std::string& path, std::string_view bytes,
                 const FileWriteCalls& calls = SystemFileWriteCalls());

// Completes an in-place rewrite of path that was stopped half-way (ReplaceFile): the new
// bytes when its record is whole, the old ones otherwise, so the file holds plain content
// again. True when the file holds no such rewrite (or no file is there) or was repaired.
bool FinishInPlaceRewrite(const std::string& path,
                          const FileWriteCalls& calls = SystemFileWriteCalls());

// The content of file bytes that may hold an in-place rewrite stopped half-way: the new
// bytes when its record is whole, the old ones otherwise; the bytes themselves when they
// hold none. ReadDataFile gives this.
std::string_view ContentOfRewrite(std::string_view fileBytes);

// Removes the temporary files that a save of path killed half-way left beside it: only
// names of the form "<name>.tmp<pid>-<n>", only regular files this user owns, and only
// when the process <pid> no longer runs. Gives how many were removed.
int RemoveStaleTemporaries(const std::string& path);

// Keeps every byte of the file at path as backupPath (replaced if present), so that a
// save that drops what it could not read loses nothing. A file this user may not read is
// kept as a second name of the same file, and ReplaceFile then never rewrites it in
// place. False, errno telling why, when no copy could be made; true when there is no file.
bool KeepBackup(const std::string& path, const std::string& backupPath);

// The file called name in the same folder as path.
std::string SiblingPath(const std::string& path, std::string_view name);

// The same file, unchanged since it was read: same size, modification time, inode and
// device.
struct FileIdentity {
  off_t Size = -1;
  timespec Modified{};
  ino_t Inode = 0;
  dev_t Device = 0;

  bool operator==(const FileIdentity& other) const {
    return Size == other.Size && Modified.tv_sec == other.Modified.tv_sec &&
           Modified.tv_nsec == other.Modified.tv_nsec && Inode == other.Inode &&
           Device == other.Device;
  }
};

// A data file read once and read again only when it has changed: for the repaints, which
// take the day marks from the file at every paint. A file changed within the clock's
// granularity of the read could carry the same time as the bytes held, so such a read is
// not trusted and the next call reads again.
class CachedFileReader {
 public:
  explicit CachedFileReader(std::size_t maxBytes) : maxBytes_(maxBytes) {}

  // The file's bytes as ReadDataFile gives them; another path than the last reads anew.
  const FileRead& Read(const std::string& path);
  // How many times the file was read: for tests.
  int Reads() const { return reads_; }

 private:
  std::string path_;
  std::size_t maxBytes_;
  std::optional<FileIdentity> identity_;
  FileRead held_;
  int reads_ = 0;
};

// Cuts file bytes into lines: a line ends at a CR, and one LF right after that CR belongs
// to the line end; a LF anywhere else is part of the line. Bytes that hold no CR at all
// (a file edited with LF line ends) end each line at a LF instead. At the end of the
// bytes, what is left is the last line, if anything is left. Lines point into the bytes
// given.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes)
      : bytes_(bytes), end_(bytes.find('\r') == std::string_view::npos ? '\n' : '\r') {}

  bool AtEnd() const { return pos_ >= bytes_.size(); }

  // Gives false, reading nothing, when the end has been reached.
  bool ReadLine(std::string_view& line);

 private:
  std::string_view bytes_;
  char end_;
  std::size_t pos_ = 0;
};

// What the user is told, in Japanese, about a failed file operation of this errno.
std::string FileErrorText(int error);

// The same about a file that could not be read.
std::string FileReadErrorText(int error);

}  // namespace zopaku
