/*
 * Keeps the index of resources by name and kind. Get scans content roots not yet seen, in order,
 * and runs the registered sources after the first. An ordinary file becomes an entry that is read
 * on first use, while sets and families are parsed during the scan and yield many entries. Content
 * errors in a file are logged and kept, and the scan goes on with the next file.
 */
#include "engine/scene/resource_index.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/base/log.h"
#include "engine/scene/content_template.h"

namespace quenzo {
namespace {

ContentNode ReadBytes(const std::filesystem::path& path) {
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return ContentNode::MakeScalar(bytes.str(), ContentNode::Parse("", path.string()));
}

std::string ExtensionOf(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  return extension.empty() ? extension : extension.substr(1);
}

// A row's columns over the family's defaults, with the whole as `row` and its number as `index`.
ContentNode RowScope(const ContentNode& defaults, const ContentNode& written, size_t index) {
  // Defaults {hp: 10, speed: 2} and a row {hp: 30} give hp 30 and speed 2. A row that is no map
  // offers only "row" and "index", and these two replace columns of the same name.
  const ContentNode row = defaults ? MergeContent(defaults, written) : written;
  const ContentNode columns = row.IsMap() ? row : ContentNode();
  return columns.With("row", row).With("index", ContentNode::MakeScalar(std::to_string(index), row));
}

}  // namespace

std::string_view BaseName(std::string_view resource) {
  // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole name is returned.
  return resource.substr(resource.rfind('/') + 1);
}

const ContentNode& ResourceEntry::Written() {
  if (!written) written = read();
  return written;
}

bool ResourceEntry::IsAbstract() const {
  // The added slash lets "templates/a" match as well as "units/templates/a", but not
  // "mytemplates/a".
  return ("/" + name).find("/templates/") != std::string::npos;
}

ResourceIndex& ResourceIndex::Get() {
  static ResourceIndex& index = *new ResourceIndex;
  // The roots are scanned by whichever thread asks first, and another that asks meanwhile waits for the scan; a
  // source that asks during the scan, on the same thread, is told of what is there so far.
  static std::atomic<size_t> scanned = 0;
  // The acquire pairs with the release below: a thread that sees the full count also sees the
  // entries behind it, without taking the lock. Roots added later make the counts differ and are
  // scanned then.
  if (scanned.load(std::memory_order_acquire) == ContentFiles::Roots().size()) return index;
  static std::recursive_mutex scanning;
  static bool inScan = false;
  const std::scoped_lock lock(scanning);
  if (inScan) return index;
  inScan = true;
  // Resets the flag on an exception too; otherwise later calls would return early and scan
  // nothing. It is declared after the lock, so it runs while the lock is still held.
  struct Leave {
    Leave() = default;
    Leave(const Leave&) = delete;
    Leave& operator=(const Leave&) = delete;
    ~Leave() { inScan = false; }
  } const leave;
  while (index.scannedRoots < ContentFiles::Roots().size()) {
    const bool isFirst = index.scannedRoots == 0;
    // The count rises before Scan runs, so it is 1 during the first root and while the sources
    // run. Add relies on that to tell an overlay from a duplicate.
    index.Scan(ContentFiles::Roots()[index.scannedRoots++]);
    if (!isFirst) continue;
    for (const auto define : Sources()) {
      try {
        define();
      } catch (const std::exception& error) {
        index.Report(error.what());
      }
    }
  }
  scanned.store(index.scannedRoots, std::memory_order_release);
  return index;
}

std::map<std::string, RegisteredKind, std::less<>>& ResourceIndex::Kinds() {
  static std::map<std::string, RegisteredKind, std::less<>> kinds;
  return kinds;
}

std::vector<void (*)()>& ResourceIndex::Sources() {
  static std::vector<void (*)()> sources;
  return sources;
}

void ResourceIndex::Report(std::string problem) {
  Log::Error("{}", problem);
  scanProblems.push_back(std::move(problem));
}

void ResourceIndex::Scan(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes the same file win among duplicates in every run.
  std::ranges::sort(files);
  for (const std::filesystem::path& file : files) {
    try {
      AddFile(root, file);
    } catch (const ContentError& error) {
      Report(error.what());
    }
  }
}

void ResourceIndex::AddFile(const std::filesystem::path& root, const std::filesystem::path& file) {
  // "units/tank.prefab.yaml" gives the kind "prefab" and the name "units/tank". Other files take
  // their extension as kind and count only if it is registered, and a yaml file without a second
  // extension is passed over.
  std::filesystem::path stem = file.lexically_relative(root).replace_extension();
  if (const std::string kind = ExtensionOf(file); kind != "yaml") {
    if (Kinds().contains(kind)) Add({stem.string(), kind, [file] { return ReadBytes(file); }, true});
    return;
  }
  const std::string kind = ExtensionOf(stem);
  const std::string name = stem.replace_extension().string();
  if (kind == "set") {
    AddSet(name, ContentNode::ParseFile(file));
  } else if (kind == "family") {
    AddFamily(ContentNode::ParseFile(file));
  } else if (!kind.empty()) {
    Add({name, kind, [file] { return ContentNode::ParseFile(file); }});
  }
}

void ResourceIndex::AddSet(const std::string& name, const ContentNode& set) {
  set.AllowKeys({"kind", "prefix", "entries", "anchors"});
  const std::string kind = set.Require("kind").Text();
  // By default the entry "tank" in "units/basic.set.yaml" becomes "units/basic/tank".
  const std::string prefix = set.Get("prefix", name + "/");
  for (const auto& [key, document] : set["entries"].Entries()) {
    Add({prefix + key, kind, [document] { return document; }});
  }
}

// Three rows and two makes give up to six entries. Conditions and names are evaluated now, since
// the index needs them, but each body is expanded only when read.
void ResourceIndex::AddFamily(const ContentNode& family) {
  family.AllowKeys({"rows", "defaults", "makes", "anchors"});
  const ContentNode::List rows = TableRows(family.Require("rows"));
  for (size_t index = 0; index < rows.size(); ++index) {
    const TemplateScope scope{RowScope(family["defaults"], rows[index], index)};
    for (const ContentNode& make : family.Require("makes").Items()) {
      const ContentNode& condition = make["$if"];
      if (condition && !IsTruthy(EvaluateExpression(condition.Text(), scope, condition))) continue;
      Add({ExpandTemplate(make.Require("resource"), scope).Text(), make.Require("kind").Text(),
           [make, scope] { return ExpandTemplate(make.Without("resource").Without("kind"), scope); }});
    }
  }
}

void ResourceIndex::Add(ResourceEntry entry) {
  // The entry is overwritten in place, so pointers held in byName stay valid. The later definition
  // wins in either case, but only one from the first root or the sources is reported.
  if (ResourceEntry* earlier = Find(entry.name, entry.kind)) {
    const bool isOverlay = scannedRoots > 1;
    if (!isOverlay) Report(fmt::format("the {} '{}' is defined twice", entry.kind, entry.name));
    *earlier = std::move(entry);
    return;
  }
  // byName stores this address, so allEntries must not move its elements as it grows.
  ResourceEntry& added = allEntries.emplace_back(std::move(entry));
  byName.emplace(added.name, &added);
}

ResourceEntry* ResourceIndex::Find(std::string_view name, std::string_view kind) {
  for (ResourceEntry* entry : FindAll(name)) {
    // An empty kind accepts the first entry of that name.
    if (kind.empty() || entry->kind == kind) return entry;
  }
  return nullptr;
}

std::vector<ResourceEntry*> ResourceIndex::FindAll(std::string_view name) {
  std::vector<ResourceEntry*> found;
  for (auto [entry, end] = byName.equal_range(name); entry != end; ++entry) {
    found.push_back(entry->second);
  }
  return found;
}

}  // namespace quenzo
