/*
 * Keeps the owned pets in memory and in storage, and answers questions about their families and
 * stages. Lookups reduce an id to its family key and match on that, so adding a pet of an owned
 * family raises the count of the existing record. Adding, evolving and renaming change the list
 * and then save it; the first two raise their events after the save, so listeners find storage up
 * to date. The selection is stored separately as an id, and has to be checked against the list
 * after each load.
 */
#include "game/items/pets/definition_collection.h"

#include <algorithm>

#include "engine/base/date_time.h"
#include "engine/base/guard.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/scene/json_utility.h"
#include "engine/scene/scene_manager.h"
#include "game/core/definitions/scene_names.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// Appended to a family key, so "fox" becomes "fox_unowned". No real id or family key may contain
// it, as entries are told apart by searching for it.
constexpr char kPlaceholderMark[] = "_unowned";

// Null when the family has no such stage.
const DefinitionRecord* FindStage(const std::string& familyKey, int stage) {
  for (const auto& [id, record] : DefinitionTable::get_Records()) {
    if (record.FamilyKey == familyKey && record.Stage == stage) return &record;
  }
  return nullptr;
}

// -1 for a family that is not listed, which so comes first.
ptrdiff_t DisplayPlace(const std::string& entry) {
  const std::vector<std::string>& order = DefinitionTable::DisplayOrder();
  const auto found = std::ranges::find(order, DefinitionCollection::FamilyOfEntry(entry));
  return found == order.end() ? -1 : found - order.begin();
}

// Takes the record by value, so clearing the name leaves the owned pet's name alone.
PetRecord Snapshot(PetRecord pet) {
  pet.name.clear();
  return pet;
}

bool IsPet(const std::string& id) {
  if (DefinitionCollection::GetRecordOrOwn(id)) return true;
  Log::Error("'{}' is not a pet", id);
  return false;
}

void ReportNotOwned(const std::string& id) {
  Log::Error("The pet '{}' is not owned", id);
}

}  // namespace

QUENZO_REGISTER(DefinitionCollection);

// Record ids look like "pet_fox_2", which gives "fox". A family key is no record id, so it passes
// through unchanged, and normalising twice does no harm.
std::string DefinitionCollection::Normalise(const std::string& id) {
  const DefinitionRecord* record = DefinitionTable::Find(id);
  return record ? record->FamilyKey : id;
}

// A family key gives -1 too, since Find knows full stage ids only.
int DefinitionCollection::GetStage(const std::string& id) {
  const DefinitionRecord* record = DefinitionTable::Find(id);
  return record ? record->Stage : -1;
}

std::string DefinitionCollection::GetPrefabPath(const std::string& id) {
  const DefinitionRecord* record = DefinitionTable::Find(id);
  return record ? record->get_PrefabPath() : "";
}

// The exact stage for a stage id, and the first stage for a family key; null if neither matches.
const DefinitionRecord* DefinitionCollection::GetRecordOrOwn(const std::string& id) {
  const DefinitionRecord* record = DefinitionTable::Find(id);
  return record ? record : GetBaseDefinition(id);
}

const DefinitionRecord* DefinitionCollection::GetBaseDefinition(const std::string& id) {
  return FindStage(Normalise(id), 0);
}

// A family key counts as stage 0 here, so it yields stage 1.
const DefinitionRecord* DefinitionCollection::GetNextStage(const std::string& id) {
  const DefinitionRecord* record = GetRecordOrOwn(id);
  return record ? FindStage(record->FamilyKey, record->Stage + 1) : nullptr;
}

// Starts from stage 0 whichever stage the id names, and stops when no record has the next number.
std::vector<std::string> DefinitionCollection::GetFamilyStageIds(const std::string& id) {
  std::vector<std::string> ids;
  for (const DefinitionRecord* stage = GetBaseDefinition(id); stage; stage = GetNextStage(stage->Id)) {
    ids.push_back(stage->Id);
  }
  return ids;
}

// Returns all the candidates without drawing one. Keeping just stage 0 gives one entry per family,
// as its family key instead of a stage id; no rarity group means all of them.
std::vector<std::string> DefinitionCollection::GetRandomIds(std::optional<int> rarityGroup, bool distinctFamilies) {
  std::vector<std::string> ids;
  for (const auto& [id, record] : get_Definitions()) {
    if (rarityGroup && record.RarityGroup != *rarityGroup) continue;
    if (distinctFamilies && record.Stage > 0) continue;
    ids.push_back(distinctFamilies ? record.FamilyKey : id);
  }
  return ids;
}

const DefinitionRecord* DefinitionCollection::GetRandomBaseDefinition(std::optional<int> rarityGroup) {
  const std::vector<std::string> families = GetRandomIds(rarityGroup, true);
  if (families.empty()) return nullptr;
  // The size is passed as the upper bound, so Range has to exclude it for the index to stay within
  // the list.
  return GetBaseDefinition(families[Random::Range(0, static_cast<int>(families.size()))]);
}

std::vector<std::string> DefinitionCollection::GetDisplayList() const {
  std::vector<std::string> list;
  for (const PetRecord& pet : entries) {
    list.push_back(pet.id);
  }
  for (const std::string& family : GetRandomIds(std::nullopt, true)) {
    if (!HasPetOfFamily(family)) list.push_back(family + kPlaceholderMark);
  }
  // Stability matters for families missing from the order: they all get -1, and so keep their
  // sequence, owned pets before placeholders.
  std::ranges::stable_sort(list, {}, DisplayPlace);
  return list;
}

bool DefinitionCollection::IsPlaceholderId(const std::string& id) {
  return Text::Contains(id, kPlaceholderMark);
}

// An owned "pet_fox_1" becomes "fox" in Normalise, and has no mark to cut. "fox_unowned" is
// unknown there and loses its mark here; without a mark, find gives npos and substr keeps the
// whole text.
std::string DefinitionCollection::FamilyOfEntry(const std::string& id) {
  const std::string family = Normalise(id);
  return family.substr(0, family.find(kPlaceholderMark));
}

// Counts from the stage that is owned, not the one that the id names: with stage 1 owned, the id
// of stage 0 previews stage 2.
const DefinitionRecord* DefinitionCollection::GetNextStagePreview(const std::string& id) const {
  if (!IsPet(id)) return nullptr;
  const PetRecord* pet = FindPetById(id);
  if (!pet) return GetBaseDefinition(id);
  const DefinitionRecord* next = GetNextStage(pet->id);
  return next ? next : pet->get_Definition();
}

// Records without a definition are passed over, so callers may use the definition of a found pet
// without a null check.
const PetRecord* DefinitionCollection::FindPetById(const std::string& id) const {
  const std::string family = Normalise(id);
  const auto found = std::ranges::find_if(entries, [&](const PetRecord& pet) {
    const DefinitionRecord* definition = pet.get_Definition();
    return definition && definition->FamilyKey == family;
  });
  return found == entries.end() ? nullptr : &*found;
}

PetRecord* DefinitionCollection::FindPet(const std::string& id) {
  return const_cast<PetRecord*>(FindPetById(id));
}

// The exact number of copies is enough: with a cost of 3, a count of 3 passes.
bool DefinitionCollection::CanEvolve(const std::string& id) const {
  const PetRecord* pet = FindPetById(id);
  return pet && GetNextStage(pet->id) && pet->count >= pet->get_Definition()->CopiesToEvolve;
}

// For an owned family the id's stage makes no difference; only the count grows. A new pet raises
// PetAdded and then PetChanged, a further copy PetChanged alone.
std::optional<PetChange> DefinitionCollection::AddPet(const std::string& id) {
  if (!IsPet(id)) return std::nullopt;
  PetChange change;
  if (PetRecord* pet = FindPet(id)) {
    change.previous = Snapshot(*pet);
    ++pet->count;
    change.current = *pet;
    Save();
  } else {
    change = AddFirstOfFamily(id);
  }
  PetChanged.Raise(change);
  return change;
}

PetChange DefinitionCollection::AddFirstOfFamily(const std::string& id) {
  // Not null, because AddPet has checked the id and each family in the table starts with stage 0.
  const DefinitionRecord& base = *GetBaseDefinition(id);
  // Takes the base id even if a later stage was asked for, whereas PetAdded below carries the id
  // as the caller gave it.
  const PetRecord pet{
      .count = 1, .name = Localizer::Get(base.NameTerm), .id = base.Id, .nameTime = DateTime::UtcNow().Ticks()};
  entries.push_back(pet);
  Save();
  PetAdded.Raise(id);
  return {.current = pet};
}

std::optional<PetChange> DefinitionCollection::EvolvePet(const std::string& id) {
  if (!IsPet(id)) return std::nullopt;
  PetRecord* pet = FindPet(id);
  if (!pet) {
    ReportNotOwned(id);
    return std::nullopt;
  }
  // Null at the last stage. It is used further down only after CanEvolve, which requires a next
  // stage; until then it just picks the wording of the error.
  const DefinitionRecord* next = GetNextStage(pet->id);
  if (!CanEvolve(id)) {
    Log::Error("The pet '{}' cannot evolve: it {}", id, next ? "lacks copies" : "has no next stage");
    return std::nullopt;
  }

  PetChange change{.previous = Snapshot(*pet)};
  // The cost is that of the stage being left, so it is paid before the id changes. Five copies at
  // a cost of 3 leave 2, and the count may drop to 0.
  pet->count -= pet->get_Definition()->CopiesToEvolve;
  pet->id = next->Id;
  change.current = *pet;
  Save();
  PetChanged.Raise(change);
  // The selection names a stage, so it has to follow the pet. This comes after the event, so
  // listeners may still read the former stage's id.
  if (change.previous->id == GetSavedSelection()) SetSelection(next->Id);
  return change;
}

// Raises no event, so callers have to refresh what they show. An empty name or a pet that is not
// owned changes nothing.
bool DefinitionCollection::RenamePet(const std::string& id, const std::string& newName) {
  PetRecord* pet = FindPet(id);
  if (!pet || newName.empty()) return false;
  pet->name = newName;
  pet->nameTime = DateTime::UtcNow().Ticks();
  Save();
  return true;
}

std::string DefinitionCollection::GetSavedSelection() {
  return Storage::GetString(kSelectionKey);
}

// Stores the id as given, without normalising it. A pet that is not owned leaves the former
// selection in place.
void DefinitionCollection::SetSelection(const std::string& id) {
  if (id.empty() || HasPetOfFamily(id)) {
    Storage::SetString(kSelectionKey, id);
  } else {
    ReportNotOwned(id);
  }
}

void DefinitionCollection::ValidateSelection() {
  const std::string selected = GetSavedSelection();
  if (selected.empty()) return;
  const PetRecord* pet = FindPetById(selected);
  if (!pet) {
    Log::Error("The selected pet '{}' is gone", selected);
    SetSelection("");
  } else if (pet->id != selected) {
    // The stored id may be a family key or a stage since outgrown: "pet_fox_0" becomes "pet_fox_1"
    // once that is the owned stage.
    SetSelection(pet->id);
  }
}

PetCollectionData DefinitionCollection::LoadCollectionData() {
  return PetCollectionData::FromText(Storage::GetString(kCollectionKey));
}

void DefinitionCollection::SaveCollectionData(const PetCollectionData& data) {
  Storage::SetString(kCollectionKey, JsonUtility::ToJson(data));
}

void DefinitionCollection::Load() {
  // The text is parsed before the assignment, so if that throws, the present list survives.
  entries = LoadCollectionData().pets;
}

void DefinitionCollection::Save() const {
  SaveCollectionData({.pets = entries});
}

void DefinitionCollection::ReloadIfInMainMenu() {
  const bool inMainMenu = SceneManager::ActiveSceneName() == SceneNames::kMainMenu;
  if (!inMainMenu || ArmouryVisibility::IsLobbyShown()) return;
  Guard(nullptr, "reloading the pets", [] {
    // The order matters: the selection is checked against the fresh list, and listeners see both
    // settled. If Load throws, the other two steps are skipped.
    get_Instance()->Load();
    get_Instance()->ValidateSelection();
    Reloaded.Raise();
  });
}

// Not in Start: whoever creates the collection uses it at once, and an early save would overwrite the stored pets.
void DefinitionCollection::Awake() {
  Load();
  // Needs the loaded list; against an empty one it would clear the player's selection.
  ValidateSelection();
}

}  // namespace quenzo
