/*
 * Looks up dotted names in three layers, in falling rank: values set by code, the profile's file
 * and the content file. The first layer that has the name answers, and the layers are not merged.
 * The typed getters go through Find, either by Require, which throws on absence, or by Has with a
 * fallback.
 */
#include "engine/device/settings.h"

#include <map>

#include "engine/base/content_node.h"
#include "engine/base/text.h"

namespace quenzo {
namespace {

struct Overrides {
  // Keyed by the whole dotted name, not nested: after Set of "server.host", Find of "server" still
  // looks in the files.
  std::map<std::string, ContentNode, std::less<>> fromCode;
  ContentNode fromProfile;
};

Overrides& Layers() {
  static Overrides overrides;
  return overrides;
}

ContentNode Descend(ContentNode node, std::string_view name) {
  for (const std::string& key : Text::Split(name, '.')) {
    // Stops at the first missing part: without "server" in the file, "server.host" gives a null
    // node.
    if (node.IsNull()) break;
    node = ContentNode(node[key]);
  }
  return node;
}

ContentNode Require(std::string_view name) {
  ContentNode node = Settings::Find(name);
  if (node.IsNull()) throw KeyNotFound(fmt::format("the setting {} is missing from settings.yaml", name));
  return node;
}

}  // namespace

ContentNode Settings::Find(std::string_view name) {
  if (Layers().fromCode.contains(name)) return At(Layers().fromCode, name);
  if (ContentNode node = Descend(Layers().fromProfile, name)) return node;
  return Descend(ContentFiles::Load("settings.yaml"), name);
}

bool Settings::Has(std::string_view name) {
  return !Find(name).IsNull();
}

std::string Settings::GetString(std::string_view name) {
  return Require(name).Text();
}

std::string Settings::GetString(std::string_view name, std::string_view fallback) {
  return Has(name) ? GetString(name) : std::string(fallback);
}

int Settings::GetInt(std::string_view name) {
  return Require(name).As<int>();
}

int Settings::GetInt(std::string_view name, int fallback) {
  return Has(name) ? GetInt(name) : fallback;
}

bool Settings::GetBool(std::string_view name, bool fallback) {
  // The fallback covers an absent setting; a value of another type still fails in As.
  return Has(name) ? Find(name).As<bool>() : fallback;
}

void Settings::Set(std::string_view name, std::string_view value) {
  Layers().fromCode[std::string(name)] = ContentNode::MakeScalar(std::string(value));
}

void Settings::ForgetWhatCodeSet() {
  Layers().fromCode.clear();
}

void Settings::LoadOverrides(const std::filesystem::path& file) {
  // ParseFile runs before the assignment, so a malformed file that throws leaves the old layer in
  // place.
  Layers().fromProfile = std::filesystem::exists(file) ? ContentNode::ParseFile(file) : ContentNode();
}

}  // namespace quenzo
