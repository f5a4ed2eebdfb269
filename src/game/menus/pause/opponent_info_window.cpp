/*
 * Fills the window about the killer from a ValueRecord whose numbered fields carry the texts,
 * values and images. Show writes the labels, selects the follow view and makes the window visible;
 * ShowDetails separately fills the slot rows and dresses the preview figure. The window counts
 * nothing itself: SetCountdown displays the seconds it is given. It ends through Hide, or through
 * CloseAndRespawn, which hides it and then respawns the player if that is still allowed.
 */
#include "game/menus/pause/opponent_info_window.h"

#include "engine/render/texture_2d.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/global_definitions.h"
#include "game/items/registry/item_registry.h"
#include "game/match/player/player_controller.h"
#include "game/menus/pause/category_slot_row.h"
#include "game/progression/appearance/character_preview_holder.h"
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
      .Field("preview", &OpponentInfoWindow::preview)
      .Field("slotRows", &OpponentInfoWindow::slotRows)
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
  // Levels are shown from 1 up, so a record with 0 still reads 1.
  levelLabel->set_text(std::to_string(std::max(info.value1, 1)));
  if (clanLabel) clanLabel->set_text(info.text2);
  if (clanLogo) {
    clanLogo->set_mainTexture(info.image2);
    clanLogo->gameObject()->SetActive(static_cast<bool>(info.image2));
  }
  // A tag without a display name is shown as it stands, and an empty tag skips the lookup and
  // leaves the label empty.
  const std::string weapon = info.text3.empty() ? "" : ItemRegistry::GetDisplayNameOfTag(info.text3);
  weaponLabel->set_text(weapon.empty() ? info.text3 : weapon);
  if (healthLabel) healthLabel->set_text(std::to_string(std::max(info.value4, 0)));
  if (armourLabel) armourLabel->set_text(std::to_string(std::max(info.value5, 0)));
  ShowPreview(false);
  gameObject()->SetActive(true);
}

namespace {

// The killer's worn items, in the order of kSlotCategories.
std::vector<std::string> WornTags(const ValueRecord& info) {
  return {info.text4, info.text5, info.text6, info.text7, info.text8};
}

}  // namespace

void OpponentInfoWindow::ShowDetails(const ValueRecord& info) {
  const std::vector<std::string> worn = WornTags(info);
  // Row, tag and category share the index: row 1 gets text5 with category 12. Stopping at the
  // shorter list keeps all three in range, since there are five tags and five categories.
  for (size_t k = 0; k < slotRows.size() && k < worn.size(); ++k) {
    if (slotRows[k]) slotRows[k]->Set(worn[k], kSlotCategories[k]);
  }
  if (!preview) return;
  const auto empty = [](const std::string& tag) { return CategorySlotRow::IsEmptySlotValue(tag); };
  preview->Build(info.text3, info.object1.As<Texture2D>(), true);
  // Each slot is either set or cleared, because the figure is reused and would otherwise keep what
  // the previous killer wore. The slot numbers do not follow the field numbers: text6 goes to slot
  // 4 and text8 to slot 3.
  empty(info.text4) ? preview->ClearSlot2() : preview->SetSlot2Item(info.text4);
  empty(info.text7) ? preview->ClearCape() : preview->SetCape(info.text7, info.object2.As<Texture2D>());
  empty(info.text5) ? preview->ClearExtraSlot() : preview->SetExtraSlotItem(info.text5);
  empty(info.text8) ? preview->ClearSlot3() : preview->SetSlot3Item(info.text8);
  empty(info.text6) ? preview->ClearSlot4() : preview->SetSlot4Item(info.text6);
  preview->gameObject()->SetActive(true);
}

void OpponentInfoWindow::SetCountdown(int seconds) {
  countdownLabel->set_text(std::to_string(seconds));
}

// The parameter hides the member of the same name: `preview` is the choice of view here, not the
// figure.
void OpponentInfoWindow::ShowPreview(bool preview) {
  if (followView) followView->SetActive(!preview);
  if (previewView) previewView->SetActive(preview);
}

void OpponentInfoWindow::Hide() {
  gameObject()->SetActive(false);
  for (const Ref<CategorySlotRow>& row : slotRows) {
    if (row) row->Clear();
  }
}

// No need to wait out the countdown.
void OpponentInfoWindow::CloseAndRespawn() {
  ClickSound::Play();
  Hide();
  const Ref<PlayerController> player = PlayerController::Local();
  // The player may have respawned by the countdown already, so both death and the flag are
  // checked. The flag is lowered in either case.
  if (player && player->isDead && GlobalDefinitions::RespawnFlag) player->Respawn();
  GlobalDefinitions::RespawnFlag = false;
}

}  // namespace quenzo
