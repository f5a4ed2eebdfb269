/*
 * Answers questions about one map: which categories it is in, whether it is enabled and usable,
 * what it costs and how its card looks. The name of the map's object ties much of this together:
 * the unlock key, the price lookup, the premium check and the card picture all use it, so a
 * renamed object changes all four. Localize turns the terms into texts, and has to run again after
 * a term or the kind changes.
 */
#include "game/match/maps/map_entry.h"

#include "engine/render/texture_2d.h"
#include "game/core/definitions/map_groups.h"
#include "game/localization/localizer.h"
#include "game/progression/premium/premium_account.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kUnlockSuffix[] = ".unlocked";
constexpr char kCardFolder[] = "maps/cards/";

}  // namespace

QUENZO_REGISTER(MapEntry);

void MapEntry::Describe(Schema<MapEntry>& schema) {
  schema.Required("id", &MapEntry::id)
      .Field("badge", &MapEntry::badge)
      .Field("priced", &MapEntry::priced)
      .Field("hidden", &MapEntry::hidden)
      .Field("kind", &MapEntry::kind)
      .Required("descriptionTerm", &MapEntry::descriptionTerm)
      .Required("nameTerm", &MapEntry::nameTerm)
      .Field("placePosition", &MapEntry::placePosition)
      .Field("placeRotation", &MapEntry::placeRotation);
}

bool MapEntry::HasMode(int categoryId) const {
  return std::ranges::count(categoryIds, categoryId) > 0;
}

void MapEntry::AddCategory(int categoryId) {
  if (!HasMode(categoryId)) categoryIds.push_back(categoryId);
}

// The latch remembers only a yes. While it is false, each call takes the answer anew from
// `hidden`; once it is true, setting `hidden` has no effect until ResetEnabled runs.
bool MapEntry::IsEnabled() {
  if (!enabledLatch) ResetEnabled();
  return enabledLatch;
}

bool MapEntry::IsUsable() const {
  return !priced || Storage::GetInt(UnlockKey(), true) != 0 || PremiumAccount::OpensMap(gameObject()->name());
}

std::string MapEntry::UnlockKey() const {
  return gameObject()->name() + kUnlockSuffix;
}

int MapEntry::Price() const {
  const auto& prices = MapGroups::get_LockedMapPrices();
  return prices.contains(gameObject()->name()) ? prices.at(gameObject()->name()) : 0;
}

// `kind` is a plain int filled from content, so the range check guards the array: 2 gives
// "maps.kind.sniper", while -1 or 4 gives an empty term.
std::string MapEntry::GetKindTerm() const {
  constexpr const char* kTerms[] = {"maps.kind.anyWeapon", "maps.kind.melee", "maps.kind.sniper", "maps.kind.peaceful"};
  return kind >= kAnyWeapon && kind <= kPeaceful ? kTerms[kind] : "";
}

Ref<Texture> MapEntry::CardPicture() const {
  return Resources::Load<Texture2D>(kCardFolder + gameObject()->name());
}

void MapEntry::Localize() {
  description = Localizer::Get(descriptionTerm);
  displayName = Localizer::Get(nameTerm);
  kindText = Localizer::Get(GetKindTerm());
  nameText = Localizer::GetWithFallback(nameTerm);
}

void MapEntry::PlaceObject(const Ref<GameObject>& object) const {
  if (!object) return;
  object->transform()->set_position(placePosition);
  object->transform()->set_rotation(Quaternion::Euler(placeRotation));
}

}  // namespace quenzo
