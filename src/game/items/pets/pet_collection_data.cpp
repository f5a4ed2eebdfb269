/*
 * Reads, merges and compares saved pet collections. Merge files each pet under its normalised id,
 * local pets first, and lets TakeOver settle stage and name. Differs then tells a caller whether
 * one side has to be written again.
 */
#include "game/items/pets/pet_collection_data.h"

#include <algorithm>
#include <tuple>

#include "engine/scene/json_utility.h"
#include "game/items/pets/definition_collection.h"

namespace quenzo {
namespace {

// Stage and name are settled separately, so the result may have the id of one record and the name
// of the other. Both tests are strict: on a tie the record that was added first keeps its value.
void TakeOver(PetRecord& merged, const PetRecord& other) {
  if (DefinitionCollection::GetStage(other.id) > DefinitionCollection::GetStage(merged.id)) merged.id = other.id;
  if (other.nameTime > merged.nameTime) {
    merged.name = other.name;
    merged.nameTime = other.nameTime;
  }
}

// Takes a copy to sort, because the order in which pets were saved does not count as a difference.
auto NamesById(std::vector<PetRecord> pets) {
  std::ranges::stable_sort(pets, {}, &PetRecord::id);
  std::vector<std::tuple<std::string, int64_t>> names;
  for (const PetRecord& pet : pets) {
    names.emplace_back(pet.name, pet.nameTime);
  }
  return names;
}

}  // namespace

void PetRecord::Describe(Schema<PetRecord>& schema) {
  schema.Field("count", &PetRecord::count)
      .Field("name", &PetRecord::name)
      .Field("id", &PetRecord::id)
      .Field("nameTime", &PetRecord::nameTime);
}

const DefinitionRecord* PetRecord::get_Definition() const {
  return DefinitionTable::Find(id);
}

void PetCollectionData::Describe(Schema<PetCollectionData>& schema) {
  schema.Field("pets", &PetCollectionData::pets).Field("conflicted", &PetCollectionData::conflicted);
}

PetCollectionData PetCollectionData::FromText(const std::string& text) {
  return text.empty() ? PetCollectionData() : JsonUtility::FromJson<PetCollectionData>(text);
}

PetCollectionData PetCollectionData::Merge(const PetCollectionData& local, const PetCollectionData& cloud) {
  OrderedMap<std::string, PetRecord> byFamily;
  const auto add = [&](const PetCollectionData& source) {
    for (const PetRecord& pet : source.pets) {
      // try_emplace leaves an existing record alone. A new one is then merged with itself, which
      // changes nothing.
      TakeOver(byFamily.try_emplace(DefinitionCollection::Normalise(pet.id), pet).first->second, pet);
    }
  };
  add(local);
  // The map has to keep insertion order for this to work: with 3 local families and 5 after the
  // cloud is added, indexes 3 and 4 are the cloud's own.
  const size_t localFamilies = byFamily.size();
  add(cloud);

  // Copies do not travel: a pet from the cloud has only the one that hatching gives.
  std::vector<PetRecord> merged = byFamily.Values();
  for (size_t i = localFamilies; i < merged.size(); ++i) {
    merged[i].count = DefinitionCollection::GetStage(merged[i].id) == 0 ? 1 : 0;
  }
  return {.pets = std::move(merged), .conflicted = local.conflicted || cloud.conflicted};
}

bool PetCollectionData::Differs(const PetCollectionData& other) const {
  const bool lacksAnId = std::ranges::any_of(
      other.pets, [&](const PetRecord& pet) { return std::ranges::find(pets, pet.id, &PetRecord::id) == pets.end(); });
  // Lists of different length are unequal too, so a differing number of pets counts as a
  // difference.
  return lacksAnId || NamesById(pets) != NamesById(other.pets);
}

}  // namespace quenzo
