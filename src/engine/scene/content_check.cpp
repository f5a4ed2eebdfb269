/*
 * Walks the resource index and the plain table files and gathers faults as text, so that a fault
 * in one entry does not stop the rest. Run starts from the problems the index already holds, adds
 * those of the tables, then passes the matching entries to CheckEntry, which builds or loads by
 * kind. Built prefabs and scenes go through the inspections that Rule objects have put in the
 * shared list behind Rules, so a rule must be constructed before Run to count.
 */
#include "engine/scene/content_check.h"

#include <fmt/format.h>

#include <set>

#include "engine/scene/game_object.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/resource_index.h"

namespace quenzo {
namespace {

using Inspection = std::function<std::vector<std::string>(const Ref<GameObject>&)>;

// The list is a local static, built on first use, so a Rule constant in another source file can
// register during static initialization, whatever the order of the files.
std::vector<Inspection>& Rules() {
  static std::vector<Inspection> rules;
  return rules;
}

void Inspect(const ResourceEntry& entry, const Ref<GameObject>& root, std::vector<std::string>& problems) {
  for (const Inspection& inspect : Rules()) {
    for (const std::string& complaint : inspect(root)) {
      problems.push_back(fmt::format("{}: {}", entry.written.Place(), complaint));
    }
  }
}

void CheckEntry(ResourceEntry& entry, std::vector<std::string>& problems) {
  const ContentNode& written = entry.Written();
  if (entry.IsAbstract()) return;
  if (entry.kind == kPrefabKind) {
    Inspect(entry, LoadPrefab(entry), problems);
  } else if (entry.kind == kSceneKind) {
    const Ref<GameObject> holder = BuildScene(entry.name);
    Inspect(entry, holder, problems);
    // The scene was built only for the inspection, so it is destroyed and the frame ended before
    // the next entry.
    DestroyImmediate(holder);
    Lifetime::EndFrame();
  } else if (const auto kind = ResourceIndex::Kinds().find(entry.kind); kind != ResourceIndex::Kinds().end()) {
    if (!entry.loaded) kind->second.load(Resources::Document(entry.name, entry.kind));
  } else {
    written.Fail(fmt::format("there is no kind of resource '{}'", entry.kind));
  }
}

void CheckTables(std::vector<std::string>& problems) {
  for (const std::filesystem::path& root : ContentFiles::Roots()) {
    for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
      // Only plain tables pass: "guns.yaml" has the stem "guns" and is parsed, while
      // "door.prefab.yaml" has the stem "door.prefab", which has an extension itself, and is
      // skipped.
      if (file.path().extension() != ".yaml" || file.path().stem().has_extension()) continue;
      try {
        ContentNode::ParseFile(file.path());
      } catch (const ContentError& error) {
        problems.push_back(error.what());
      }
    }
  }
}

}  // namespace

ContentCheck::Rule::Rule(Inspection inspect) {
  Rules().push_back(std::move(inspect));
}

std::vector<std::string> ContentCheck::Run(std::string_view prefix) {
  ResourceIndex& index = ResourceIndex::Get();
  std::vector<std::string> problems = index.problems();
  CheckTables(problems);
  // By number, since a loader may define further resources.
  for (size_t i = 0; i < index.size(); ++i) {
    ResourceEntry& entry = index.entries()[i];
    if (!entry.name.starts_with(prefix)) continue;
    try {
      CheckEntry(entry, problems);
    } catch (const ContentError& error) {
      problems.push_back(error.what());
    } catch (const std::exception& error) {
      problems.push_back(fmt::format("the {} '{}': {}", entry.kind, entry.name, error.what()));
    }
  }
  // One fault in a template shows in every member of its family.
  std::set<std::string> seen;
  // insert answers false for a text already seen, so the first of equal lines stays and the order
  // is kept.
  std::erase_if(problems, [&](const std::string& problem) { return !seen.insert(problem).second; });
  return problems;
}

}  // namespace quenzo
