/*
 * Shows or hides an effect on the pet each frame, by whether the owner has the boost and the pet
 * is alive. The first frame that needs it starts Load, and the loading flag keeps later frames
 * from starting another.
 */
#include "game/progression/pets/pet_boost.h"

#include "engine/scene/instantiate.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_effects.h"
#include "game/progression/pets/pet_behaviour.h"

namespace quenzo {

void PetBoost::Update() {
  const Ref<PlayerController>& owner = pet.owner;
  if (owner && owner->effects->Has(EffectId::PetBoost) && pet.get_IsAlive()) {
    if (effect) {
      if (!effect->activeSelf()) effect->SetActive(true);
    } else if (!loading) {
      pet.StartCoroutine(Load());
    }
  } else if (effect && effect->activeSelf()) {
    effect->SetActive(false);
  }
}

Routine PetBoost::Load() {
  loading = true;
  const ResourceRequest<GameObject> request = Resources::LoadAsync<GameObject>(kEffectPath);
  co_await WaitUntil([request] { return request.isDone(); });
  // Cleared before the asset check, so a load that gave nothing is tried again by a later Update.
  loading = false;
  const Ref<GameObject> prefab = request.asset();
  if (!prefab) co_return;
  effect = Instantiate(prefab, pet.transform());
  effect->transform()->set_localPosition(Vector3::zero);
  effect->transform()->set_localScale(Vector3::one);
  effect->transform()->set_localRotation(Quaternion::identity);
}

}  // namespace quenzo
