/*
 * Holds the saved state of skins and cape, and merges two copies of it into one.
 * SkinsMemento::Merge joins the skins by id, applies the removals of both sides and leaves the
 * cape to CapeMemento::Merge. The order of the arguments matters, since `b` wins ties.
 */
#include "game/progression/skins/skins_memento.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/base/utf.h"

namespace quenzo {

namespace {

int TextHash(const std::string& text) {
  // Unsigned, so that overflow wraps in a defined way. "ab" gives 97 * 31 + 98 = 3105.
  uint32_t hash = 0;
  for (const char16_t unit : Utf::ToUtf16(text)) {
    hash = hash * 31 + unit;
  }
  return static_cast<int>(hash);
}

}  // namespace

void CapeMemento::Describe(Schema<CapeMemento>& schema) {
  schema.Field("ticks", &CapeMemento::ticks).Field("png", &CapeMemento::png);
}

CapeMemento CapeMemento::Merge(const CapeMemento& a, const CapeMemento& b) {
  // A cape with a picture beats one without, even if it is older; the ticks decide only when both
  // or neither have one.
  if (a.png.empty() != b.png.empty()) return a.png.empty() ? b : a;
  return a.ticks > b.ticks ? a : b;
}

int CapeMemento::GetHashCode() const {
  return static_cast<int>(ticks ^ (ticks >> 32)) ^ TextHash(png);
}

std::string CapeMemento::ToString() const {
  // Shows the last four characters, or the whole text if it is shorter; the minimum keeps the
  // start from going below zero.
  return fmt::format("cape of {} ending in {}", ticks, png.substr(png.size() - std::min<size_t>(png.size(), 4)));
}

void SkinMemento::Describe(Schema<SkinMemento>& schema) {
  schema.Field("id", &SkinMemento::id).Field("name", &SkinMemento::name).Field("png", &SkinMemento::png);
}

int SkinMemento::GetHashCode() const {
  return TextHash(id) ^ TextHash(name) ^ TextHash(png);
}

std::string SkinMemento::ToString() const {
  return fmt::format("skin {} \"{}\": {}", id, name, png);
}

void SkinsMemento::Describe(Schema<SkinsMemento>& schema) {
  schema.Field("conflictMerged", &SkinsMemento::conflictMerged)
      .Field("cape", &SkinsMemento::cape)
      .Field("skins", &SkinsMemento::skins)
      .Field("removedSkinIds", &SkinsMemento::removedSkinIds);
}

SkinsMemento SkinsMemento::Merge(const SkinsMemento& a, const SkinsMemento& b) {
  OrderedMap<std::string, SkinMemento> skins = a.SkinsById();
  for (const SkinMemento& skin : b.skins) {
    // For an id that both sides have, the skin of `b` replaces that of `a`.
    skins[skin.id] = skin;
  }
  std::vector<std::string> removed;
  for (const SkinsMemento* side : {&a, &b}) {
    for (const std::string& id : side->removedSkinIds) {
      if (std::ranges::count(removed, id) == 0) removed.push_back(id);
      // Runs after both sides are joined, so a removal on either side wins over a skin the other
      // still has. The ids are kept in the result, so later merges drop those skins too.
      skins.erase(id);
    }
  }
  return {a.conflictMerged || b.conflictMerged, CapeMemento::Merge(a.cape, b.cape), skins.Values(), removed};
}

OrderedMap<std::string, SkinMemento> SkinsMemento::SkinsById() const {
  OrderedMap<std::string, SkinMemento> byId;
  for (const SkinMemento& skin : skins) {
    byId[skin.id] = skin;
  }
  return byId;
}

int SkinsMemento::GetHashCode() const {
  int hash = cape.GetHashCode();
  for (const SkinMemento& skin : skins) {
    // Exclusive or makes the hash independent of the skins' order. `conflictMerged` and
    // `removedSkinIds` do not enter it, so states that differ only there share a hash.
    hash ^= skin.GetHashCode();
  }
  return hash;
}

std::string SkinsMemento::ToString() const {
  std::vector<std::string> names;
  std::ranges::transform(skins, std::back_inserter(names), &SkinMemento::name);
  return fmt::format("skins [{}], {}, removed [{}]", Text::Join(names, ", "), cape.ToString(),
                     Text::Join(removedSkinIds, ", "));
}

}  // namespace quenzo
