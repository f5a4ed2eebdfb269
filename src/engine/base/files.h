// Whole-file reading and crash-safe writing, locks and scratch folders. Failures throw IoError.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/bytes.h"

namespace quenzo {

enum class FileAccess { Shared, OwnerOnly };

namespace Files {

// Nothing when there is no such file.
std::optional<std::string> TryReadText(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);
Bytes ReadBytes(const std::filesystem::path& path);

// Whenever the process dies, the file holds either all its old contents or all the new. Makes missing folders.
void WriteAtomically(const std::filesystem::path& path, ByteView contents, FileAccess access = FileAccess::Shared);
void CreateFolders(const std::filesystem::path& path);
// Renames a damaged file to a free name beside it, and answers that name.
std::filesystem::path SetAside(const std::filesystem::path& path);

// A path as a shell reads it at the start of a word: "~" and "~/rest" name the home folder ($HOME) and what is in
// it. Anything else, "~user" among it, stays as it is, as does "~" when HOME is not set.
std::filesystem::path ExpandHome(const std::string& path);

// Whether a relative name stays beneath whichever folder it is joined to.
bool StaysInside(std::string_view relative);
// `folder / relative` for a name that comes from outside. Throws ArgumentError if it would leave the folder.
std::filesystem::path Inside(const std::filesystem::path& folder, std::string_view relative);

}  // namespace Files

// A file held open for appending, made if need be.
class OpenFile {
 public:
  explicit OpenFile(std::filesystem::path path, FileAccess access = FileAccess::Shared);
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile();

  // Once this returns the bytes outlive the process; after `Sync` they outlive a power cut too.
  void Append(ByteView data);
  void Sync();
  std::size_t Size() const;
  // True once the file has been deleted, or another renamed over it.
  bool IsReplaced() const;

  // An advisory lock between processes, dropped when the file is closed or its holder dies.
  void lock();
  bool try_lock();
  void unlock();

 private:
  std::filesystem::path path_;
  int descriptor_;
};

// A fresh private folder, removed with its contents by the process that made it.
class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  int ownerProcess_;
};

}  // namespace quenzo
