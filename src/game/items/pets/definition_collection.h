#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "game/core/generic/singleton_behaviour.h"
#include "game/items/pets/definition_table.h"
#include "game/items/pets/pet_collection_data.h"

namespace quenzo {

// A pet before and after it was added or evolved.
struct PetChange {
  std::optional<PetRecord> previous;  // Without its name; nothing for a new pet.
  PetRecord current;

  bool get_IsNew() const { return !previous; }
  bool get_StageChanged() const { return previous && previous->id != current.id; }
  bool get_CountChanged() const { return previous && previous->count != current.count; }
};

// The pets that the player owns, and the one that is selected. Every change is saved at once. An `id` may be that of
// any stage, or a family key.
class DefinitionCollection : public SingletonBehaviour<DefinitionCollection> {
 public:
  static constexpr char kCollectionKey[] = "pets.collection";
  static constexpr char kSelectionKey[] = "pets.selected";

  // Definitions; null or empty where the id names none.
  static const OrderedMap<std::string, DefinitionRecord>& get_Definitions() { return DefinitionTable::get_Records(); }
  static std::string Normalise(const std::string& id);  // To its family key; an unknown id stays as it is.
  static int GetStage(const std::string& id);           // -1 for an unknown id.
  static std::string GetPrefabPath(const std::string& id);
  static const DefinitionRecord* GetRecordOrOwn(const std::string& id);
  static const DefinitionRecord* GetBaseDefinition(const std::string& id);
  static const DefinitionRecord* GetNextStage(const std::string& id);
  static std::vector<std::string> GetFamilyStageIds(const std::string& id);
  static std::vector<std::string> GetRandomIds(std::optional<int> rarityGroup, bool distinctFamilies);
  static const DefinitionRecord* GetRandomBaseDefinition(std::optional<int> rarityGroup = {});

  // The pet window's entries: the id of each owned pet, and a placeholder for each other family.
  std::vector<std::string> GetDisplayList() const;
  static bool IsPlaceholderId(const std::string& id);
  static std::string FamilyOfEntry(const std::string& id);
  // The stage after the owned one, or the last again; the first for a family that is not owned.
  const DefinitionRecord* GetNextStagePreview(const std::string& id) const;

  // Owned pets. A record that was found lasts until the next pet is added or the collection is reloaded.
  const std::vector<PetRecord>& get_Entries() const { return entries; }
  const PetRecord* FindPetById(const std::string& id) const;
  bool HasPetOfFamily(const std::string& id) const { return FindPetById(id) != nullptr; }
  bool CanEvolve(const std::string& id) const;
  // A new pet starts at the first stage; a further one counts as a copy.
  std::optional<PetChange> AddPet(const std::string& id);
  std::optional<PetChange> EvolvePet(const std::string& id);
  bool RenamePet(const std::string& id, const std::string& newName);
  Event<std::string> PetAdded;
  Event<PetChange> PetChanged;

  // The selection; empty for none.
  static std::string GetSavedSelection();
  static std::string GetSelectedFamily() { return Normalise(GetSavedSelection()); }
  void SetSelection(const std::string& id);
  void ValidateSelection();

  // Both loads throw FormatError for a stored text that cannot be read.
  static PetCollectionData LoadCollectionData();
  static void SaveCollectionData(const PetCollectionData& data);
  void Load();
  void Save() const;
  // Not while the lobby hub is open, which keeps the list it shows.
  static void ReloadIfInMainMenu();
  static inline Event<> Reloaded;

 private:
  void Awake() override;
  PetRecord* FindPet(const std::string& id);
  PetChange AddFirstOfFamily(const std::string& id);

  std::vector<PetRecord> entries;
};

}  // namespace quenzo
