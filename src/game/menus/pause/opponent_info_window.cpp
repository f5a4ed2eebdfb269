#include "game/menus/pause/opponent_info_window.h"

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/global_definitions.h"
#include "game/items/registry/item_registry.h"
#include "game/match/player/player_controller.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {

QUENZO_REGISTER(OpponentInfoWindow);

void OpponentInfoWindow::Describe(Schema<OpponentInfoWindow>& schema) {
  schema.Required("nameLabel", &OpponentInfoWindow::nameLabel)
      .Required("levelLabel", &OpponentInfoWindow::levelLabel)
      .Field("clanLabel", &OpponentInfoWindow::clanLabel)
      .Field("clanLogo", &OpponentInfoWindow::clanLogo)
      .Required("weaponLabel", &OpponentInfoWindow::weaponLabel)
      .Field("healthLabel", &OpponentInfoWindow::healthLabel)
      .Field("armourLabel", &OpponentInfoWindow::armourLabel)
      .Required("countdownLabel", &OpponentInfoWindow::countdownLabel)
      .Field("followView", &OpponentInfoWindow::followView)
      .Field("previewView", &OpponentInfoWindow::previewView)
      .Method("CloseAndRespawn", &OpponentInfoWindow::CloseAndRespawn);
}

void OpponentInfoWindow::Awake() {
  current = this;
}

void OpponentInfoWindow::OnDestroy() {
  if (current.Get() == this) current = nullptr;
}

void OpponentInfoWindow::Show(const ValueRecord& info) {
  nameLabel->set_text(info.text1);
  levelLabel->set_text(std::to_string(std::max(info.value1, 1)));
  if (clanLabel) clanLabel->set_text(info.text2);
  if (clanLogo) {
    clanLogo->set_mainTexture(info.image2);
    clanLogo->gameObject()->SetActive(static_cast<bool>(info.image2));
  }
  const std::string weapon = info.text3.empty() ? "" : ItemRegistry::GetDisplayNameOfTag(info.text3);
  weaponLabel->set_text(weapon.empty() ? info.text3 : weapon);
  if (healthLabel) healthLabel->set_text(std::to_string(std::max(info.value4, 0)));
  if (armourLabel) armourLabel->set_text(std::to_string(std::max(info.value5, 0)));
  ShowPreview(false);
  gameObject()->SetActive(true);
}

void OpponentInfoWindow::SetCountdown(int seconds) {
  countdownLabel->set_text(std::to_string(seconds));
}

void OpponentInfoWindow::ShowPreview(bool preview) {
  if (followView) followView->SetActive(!preview);
  if (previewView) previewView->SetActive(preview);
}

void OpponentInfoWindow::Hide() {
  gameObject()->SetActive(false);
}

// No need to wait out the countdown.
void OpponentInfoWindow::CloseAndRespawn() {
  ClickSound::Play();
  Hide();
  const Ref<PlayerController> player = PlayerController::Local();
  if (player && player->isDead && GlobalDefinitions::RespawnFlag) player->Respawn();
  GlobalDefinitions::RespawnFlag = false;
}

}  // namespace quenzo
