#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/schema.h"
#include "game/items/pets/definition_record.h"

namespace quenzo {

// One family of pets that the player owns.
struct PetRecord {
  static void Describe(Schema<PetRecord>& schema);

  const std::string& get_Id() const { return id; }
  void set_Id(std::string value) { id = std::move(value); }
  // Null for a pet of a later version of the game.
  const DefinitionRecord* get_Definition() const;

  int count = 0;  // Copies of the present stage.
  std::string name;
  std::string id;        // Of the present stage.
  int64_t nameTime = 0;  // When it was named, in UTC ticks.
};

// The player's pets as they are saved, here and in the cloud.
struct PetCollectionData {
  static void Describe(Schema<PetCollectionData>& schema);

  // The empty text is an empty collection. Throws FormatError.
  static PetCollectionData FromText(const std::string& text);

  // One record for each family: the higher stage, the local count and the newer name. A pet that the table lacks is a
  // family of its own, so it survives for the version that knows it.
  static PetCollectionData Merge(const PetCollectionData& local, const PetCollectionData& cloud);
  // Whether `other` has a stage or a name that this must take over. Counts are not compared.
  bool Differs(const PetCollectionData& other) const;

  std::vector<PetRecord> pets;
  bool conflicted = false;
};

}  // namespace quenzo
