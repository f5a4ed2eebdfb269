#pragma once

#include "engine/scene/scene.h"
#include "game/storage/stored_json_lists.h"

namespace quenzo {

class AudioClip;

// Where a campaign level hides a coin or a gem.
class BonusMarker : public ScriptBehaviour {
 public:
  static constexpr char kTag[] = "BonusMarker";

  static void Describe(Schema<BonusMarker>& schema);

  CampaignBonus Kind() const { return kind; }
  Vector3 Position() const { return (target ? target : transform())->position(); }

 private:
  CampaignBonus kind = CampaignBonus::Coin;
  Ref<Transform> target;
};

// A coin or a gem that the offline player collects by walking up to it. A level's own is found only once.
class BonusPickup : public ScriptBehaviour {
 public:
  static constexpr char kTag[] = "BonusPickup";

  static void Describe(Schema<BonusPickup>& schema);
  // Empty, with an error line, for an unknown kind.
  static Ref<GameObject> Spawn(CampaignBonus kind, Vector3 position);

 private:
  void Update() override;
  void Collect();
  void RememberAsFound() const;

  CampaignBonus kind = CampaignBonus::Coin;
  float reach = 1.6f;  // Metres.
  Ref<AudioClip> sound;
};

}  // namespace quenzo
