#pragma once

#include <deque>
#include <filesystem>
#include <map>

#include "engine/scene/resources.h"

// Every resource that the content folders define. Internal to the scene core.

namespace quenzo {

inline constexpr std::string_view kPrefabKind = "prefab";
inline constexpr std::string_view kSceneKind = "scene";

// What follows the last slash.
std::string_view BaseName(std::string_view resource);

struct ResourceEntry {
  std::string name;
  std::string kind;
  std::function<ContentNode()> read;  // The document as written, or the bytes of a file that is not YAML.
  bool isBytes = false;
  ContentNode written;
  Ref<Object> loaded;

  const ContentNode& Written();

  // What lies in a folder named "templates" is only there to be extended or embedded.
  bool IsAbstract() const;
};

struct RegisteredKind {
  std::vector<const std::type_info*> types;
  ResourceKind::Loader load;
};

class ResourceIndex {
 public:
  // Scans the content folders on first use, and any that have been added since.
  static ResourceIndex& Get();

  static std::map<std::string, RegisteredKind, std::less<>>& Kinds();
  static std::vector<void (*)()>& Sources();

  // A later entry of the same name and kind replaces the earlier.
  void Add(ResourceEntry entry);
  ResourceEntry* Find(std::string_view name, std::string_view kind);
  std::vector<ResourceEntry*> FindAll(std::string_view name);

  std::deque<ResourceEntry>& entries() { return allEntries; }
  size_t size() const { return allEntries.size(); }

  // Faults in set and family files, and names that two files claim. Each has been logged.
  const std::vector<std::string>& problems() const { return scanProblems; }

 private:
  void Scan(const std::filesystem::path& root);
  void AddFile(const std::filesystem::path& root, const std::filesystem::path& file);
  void AddSet(const std::string& name, const ContentNode& set);
  void AddFamily(const ContentNode& family);
  void Report(std::string problem);

  std::deque<ResourceEntry> allEntries;
  std::multimap<std::string, ResourceEntry*, std::less<>> byName;
  std::vector<std::string> scanProblems;
  size_t scannedRoots = 0;
};

}  // namespace quenzo
