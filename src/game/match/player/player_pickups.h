#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

struct ItemRecord;
class PlayerController;

// What the local player picks up or buys during a match, beside his PlayerController: an item's alternative key gives
// him the item in hand, an effect's tag starts the effect and spends one of the stored ones.
class PlayerPickups : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlayerPickups>& schema);

  // Set up for the local body, which then answers pickups and purchases.
  void SetPickupHandlers();
  void HandlePickup(const std::string& key);
  // A purchase or a pickup, by the item's key: handled, and its time kept.
  void NotifyItemCallback(const std::string& itemKey);
  void OnItemRecordChanged(const ItemRecord& record);

  bool handlesPickups = false;
  float lastItemCallbackTime = 0;

 private:
  void ConsumePickup(const std::string& key);
  void GiveItemByAltKey(const std::string& altKey);

  Ref<PlayerController> player;
};

}  // namespace quenzo
