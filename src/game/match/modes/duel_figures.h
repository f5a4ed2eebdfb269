#pragma once

#include <string>

#include "engine/base/bytes.h"
#include "engine/scene/scene.h"

namespace quenzo {

class CharacterPreview;
class DuelController;
class NetworkView;

// The two figures of a duel's panel, beside its DuelController: this player's, dressed from storage and kept up with
// his changes in the armoury while the duel room is open, each change told to the opponent; and the opponent's,
// dressed by what the opponent tells. Built once, on the panel's stands.
class DuelFigures : public ScriptBehaviour {
 public:
  static void Describe(Schema<DuelFigures>& schema);

  static constexpr char kModelPrefab[] = "menus/social/profile_figure";
  Ref<CharacterPreview> CreateModel(const Ref<Transform>& anchor);
  // Builds both figures on the panel's stands, if they are not built yet, and dresses this player's.
  void Build();
  void ShowOwnSkin();
  void ShowOwnCape();
  void ShowOwnMask();
  void ShowOwnHat();
  void ShowOwnBoots();
  void ShowOwnWeapon();
  void ShowOwnArmour();
  void ShowOwnPet();
  void ShowOwnAccessories();
  void SendHidden();
  void SendSkin();
  void SendCape();
  void SendMask();
  void SendHat();
  void SendBoots();
  void SendWeapon();
  void SendArmour();
  void SendPet();
  void SendWholeLook();

  // The opponent's look, by wire name: "AccessoriesHiddenMessage" (shared with the figures of other modes),
  // "DuelSkinMessage", "DuelCapeMessage" in two forms, "DuelSlot4Message", "DuelExtraSlotMessage",
  // "DuelSlot3Message", "DuelSlot2Message", "DuelWeaponMessage" and "DuelPetMessage".
  void OnDuelHidden(bool hidden);
  void OnDuelSkin(Bytes png);
  void OnDuelCape(std::string id);
  void OnDuelCustomCape(std::string id, Bytes png);
  void OnDuelArmour(std::string id, bool hidden);
  void OnDuelMask(std::string id);
  void OnDuelBoots(std::string id);
  void OnDuelHat(std::string id);
  void OnDuelWeapon(std::string prefabName, std::string fallbackName);
  void OnDuelPet(std::string id);

  // Follow the player's changes in the armoury while the duel room is open: each reaches this player's figure and
  // the opponent. A repeated Hook never doubles a handler.
  void Hook();
  void Unhook();
  // Each frame of the duel: the opponent's figure stands only once there is one to show, and never before the
  // countdown.
  void UpdateModels();

  Ref<CharacterPreview> ownModel;
  Ref<CharacterPreview> opponentModel;
  bool opponentHidden = false;

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void OnWornItemChanged(int category);
  void OnPetChanged();
  void OnAccessoriesToggled();
  void OnDetailedGearToggled();
  void OnWeaponChanged();
  void OnSkinChanged();
  bool FromOpponent();

  Ref<DuelController> duel;
  Ref<NetworkView> networkView;
  bool hooksSet = false;  // The pet's two hub events are hooked.
};

}  // namespace quenzo
