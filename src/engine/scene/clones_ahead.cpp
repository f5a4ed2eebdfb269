/*
 * Keeps dormant clones in one table by the id of their prefab, oldest first. Make fills a prefab's
 * list, Take empties it from the front and clones on the spot once it has run out, and Drop
 * destroys what is left. The table has no lock, so calls must not overlap across threads.
 */
#include "engine/scene/clones_ahead.h"

#include <map>
#include <vector>

#include "engine/scene/instantiate.h"
#include "engine/scene/lifetime.h"

namespace quenzo {
namespace {

struct Pool {
  // Kept so that its id is not given to another prefab while its clones wait.
  Ref<GameObject> prefab;
  std::vector<Ref<GameObject>> clones;
};

std::map<int, Pool>& TheClones() {
  static auto& clones = *new std::map<int, Pool>;
  return clones;
}

// Those destroyed by other means are forgotten.
std::vector<Ref<GameObject>>* ClonesOf(const Ref<GameObject>& prefab) {
  const auto found = TheClones().find(prefab.Id());
  if (found == TheClones().end()) return nullptr;
  std::erase_if(found->second.clones, [](const Ref<GameObject>& clone) { return !clone; });
  return &found->second.clones;
}

}  // namespace

int ClonesAhead::Make(const Ref<GameObject>& prefab, int count) {
  if (!prefab) return 0;
  Pool& waiting = TheClones()[prefab.Id()];
  waiting.prefab = prefab;
  std::erase_if(waiting.clones, [](const Ref<GameObject>& clone) { return !clone; });
  // The count is a total, not an addition: with 2 waiting and a count of 5, 3 are made; with 5
  // waiting and a count of 3, none.
  int made = 0;
  for (; static_cast<int>(waiting.clones.size()) < count; ++made) {
    waiting.clones.push_back(InstantiateDormant(prefab));
  }
  return made;
}

Ref<GameObject> ClonesAhead::Take(const Ref<GameObject>& prefab) {
  if (std::vector<Ref<GameObject>>* clones = ClonesOf(prefab); clones && !clones->empty()) {
    const Ref<GameObject> clone = clones->front();
    clones->erase(clones->begin());
    return clone;
  }
  return InstantiateDormant(prefab);
}

int ClonesAhead::Waiting(const Ref<GameObject>& prefab) {
  const std::vector<Ref<GameObject>>* clones = ClonesOf(prefab);
  return clones ? static_cast<int>(clones->size()) : 0;
}

void ClonesAhead::Drop() {
  // The table is emptied before anything is destroyed, so code that a destruction sets off finds
  // no half-dropped list here.
  for (auto& [id, waiting] : std::exchange(TheClones(), {})) {
    for (const Ref<GameObject>& clone : waiting.clones) {
      if (clone) DestroyImmediate(clone);
    }
  }
}

}  // namespace quenzo
