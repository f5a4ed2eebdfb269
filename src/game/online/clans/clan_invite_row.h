#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/scene/scene.h"

namespace quenzo {

class UIButton;
class UILabel;
class UITexture;

// One clan's invitation: its name and logo, with a button to join it and one to turn it down. The answers run on the
// online services, so that they finish even when the panel closes.
class ClanInviteRow : public ScriptBehaviour {
 public:
  static void Describe(Schema<ClanInviteRow>& schema);

  void SetClanName(const std::string& name);
  void SetClanLogo(const std::string& logo);
  const std::string& get_ClanName() const { return clanName; }
  const std::string& get_ClanLogo() const { return clanLogo; }
  // The accept button hides while the player is in a clan, and the decline button takes its place.
  void LayoutButtons();

  std::string clanId;
  std::string leaderId;

 private:
  void Start() override;
  void OnEnable() override;
  void OnAcceptClicked();
  void OnDeclineClicked();
  static Routine AnswerRoutine(Ref<ClanInviteRow> row, bool accept, std::string clanId, std::string clanName,
                               std::string clanLogo, std::string leaderId);

  Ref<UIButton> acceptButton;
  Ref<UIButton> declineButton;
  Ref<UITexture> logoTexture;
  Ref<UILabel> nameLabel;
  std::string clanName;
  std::string clanLogo;
  bool swapped = false;  // The two buttons stand in each other's places.
  Vector3 acceptPlace;
  Vector3 declinePlace;
};

}  // namespace quenzo
