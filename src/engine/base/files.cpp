/*
 * Reads whole files, replaces them by way of a draft, checks and expands paths, and ties locks,
 * descriptors and scratch folders to the lifetime of objects. A system call whose failure the
 * caller must hear of ends in Fail, which turns the error code into an IoError with the action and
 * the path. WriteAtomically is built on OpenFile: the draft is appended, synced and closed over by
 * a rename, in that order.
 */
#include "engine/base/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/base/text.h"

namespace quenzo {
namespace {

namespace fs = std::filesystem;

// The default for `code` is evaluated at the call, so call this before anything else can overwrite
// errno.
[[noreturn]] void Fail(std::string_view action, const fs::path& path, int code = errno) {
  throw IoError(fmt::format("cannot {} {}: {}", action, path.string(), std::generic_category().message(code)));
}

struct stat StatusOf(int descriptor, const fs::path& path) {
  struct stat status{};
  if (fstat(descriptor, &status) != 0) Fail("examine", path);
  return status;
}

void Rename(const fs::path& from, const fs::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) Fail("replace", to);
}

}  // namespace

namespace Files {

std::optional<std::string> TryReadText(const fs::path& path) {
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rbe"), &std::fclose);
  // ENOTDIR counts as missing too: "a/b" cannot exist when "a" is a plain file.
  if (!file && (errno == ENOENT || errno == ENOTDIR)) return std::nullopt;
  if (!file) Fail("open", path);

  std::string contents;
  char buffer[16384];
  while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, file.get()))
    contents.append(buffer, count);
  // fread answers 0 both at the end and on an error; only ferror tells a short file from a broken
  // read.
  if (std::ferror(file.get())) Fail("read", path);
  return contents;
}

std::string ReadText(const fs::path& path) {
  if (std::optional<std::string> contents = TryReadText(path)) return std::move(*contents);
  Fail("open", path, ENOENT);
}

Bytes ReadBytes(const fs::path& path) {
  return ToBytes(ReadText(path));
}

void WriteAtomically(const fs::path& path, ByteView contents, FileAccess access) {
  CreateFolders(path.parent_path());
  // The draft lies beside the target because rename cannot cross file systems. The thread id keeps
  // two writers of one path apart: thread 4711 writes "save.json" through "save.json.4711.tmp".
  const fs::path draft = fmt::format("{}.{}.tmp", path.string(), gettid());
  // OpenFile appends and does not truncate, so a draft left by a dead process would end up in
  // front of the new contents.
  unlink(draft.c_str());
  try {
    OpenFile file(draft, access);
    file.Append(contents);
    // Must come before the rename, or a power cut could leave the new name on data that never
    // reached the disk.
    file.Sync();
    Rename(draft, path);
  } catch (const IoError&) {
    unlink(draft.c_str());
    throw;
  }
}

void CreateFolders(const fs::path& path) {
  std::error_code error;
  if (!path.empty()) fs::create_directories(path, error);
  if (error) Fail("create", path, error.value());
}

// With "a.json.damaged-1" already there, "a.json" becomes "a.json.damaged-2".
fs::path SetAside(const fs::path& path) {
  for (int number = 1;; ++number) {
    const fs::path aside = fmt::format("{}.damaged-{}", path.string(), number);
    if (fs::exists(aside)) continue;
    Rename(path, aside);
    return aside;
  }
}

std::filesystem::path ExpandHome(const std::string& path) {
  if (path != "~" && !path.starts_with("~/")) return path;
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return path;
  return path == "~" ? std::filesystem::path(home) : std::filesystem::path(home) / path.substr(2);
}

bool StaysInside(std::string_view relative) {
  // Judged on the text alone: "a/../b" becomes "b" and passes, while "a/../../b" becomes "../b"
  // and is refused.
  const fs::path normal = fs::path(relative).lexically_normal();
  // System calls stop reading a path at a NUL, so they would open another name than the one
  // checked.
  const bool hasNul = relative.find('\0') != std::string_view::npos;
  return !hasNul && !normal.empty() && normal.is_relative() && *normal.begin() != "..";
}

fs::path Inside(const fs::path& folder, std::string_view relative) {
  if (!StaysInside(relative)) throw ArgumentError(fmt::format("'{}' is not inside {}", relative, folder.string()));
  return folder / fs::path(relative).lexically_normal();
}

}  // namespace Files

OpenFile::OpenFile(fs::path path, FileAccess access) : path_(std::move(path)) {
  const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0666;
  // The mode counts only when the file is created, and the umask narrows it.
  descriptor_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, mode);
  if (descriptor_ < 0) Fail("open", path_);
}

OpenFile::~OpenFile() {
  close(descriptor_);
}

void OpenFile::Append(ByteView data) {
  while (!data.empty()) {
    // A write may take fewer bytes than offered, so the loop goes on with the rest; one
    // interrupted by a signal is repeated.
    const ssize_t written = TEMP_FAILURE_RETRY(write(descriptor_, data.data(), data.size()));
    if (written < 0) Fail("write", path_);
    data = data.subspan(written);
  }
}

void OpenFile::Sync() {
  if (fdatasync(descriptor_) != 0) Fail("flush", path_);
}

std::size_t OpenFile::Size() const {
  return StatusOf(descriptor_, path_).st_size;
}

// A rename gives the path another inode while the descriptor keeps the old one. A path that cannot
// be examined counts as replaced.
bool OpenFile::IsReplaced() const {
  struct stat named{};
  return stat(path_.c_str(), &named) != 0 || named.st_ino != StatusOf(descriptor_, path_).st_ino;
}

// The lower-case names let std::unique_lock and its kin hold this lock.
void OpenFile::lock() {
  if (TEMP_FAILURE_RETRY(flock(descriptor_, LOCK_EX)) != 0) Fail("lock", path_);
}

bool OpenFile::try_lock() {
  if (flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return true;
  if (errno != EWOULDBLOCK) Fail("lock", path_);
  return false;
}

void OpenFile::unlock() {
  flock(descriptor_, LOCK_UN);
}

TemporaryFolder::TemporaryFolder() : ownerProcess_(getpid()) {
  std::string pattern = fs::temp_directory_path() / "quenzo-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable buffer.
  if (!mkdtemp(pattern.data())) Fail("create", pattern);
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  // A forked child inherits a copy of this object, and its destructor must not delete the parent's
  // folder.
  if (getpid() == ownerProcess_) fs::remove_all(path_, ignored);
}

}  // namespace quenzo
