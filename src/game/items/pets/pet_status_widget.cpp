/*
 * Polls the local player's pet on each update and copies its state to the HUD. Start places the
 * widget once, on the side that suits the controls. Update hides the root while there is no pet or
 * no definition, and otherwise touches the icon and the health display only when they differ from
 * shownFamily and shownHealth.
 */
#include "game/items/pets/pet_status_widget.h"

#include "engine/render/texture.h"
#include "engine/ui/controls/ui_progress_bar.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/control_options.h"
#include "game/core/definitions/device_screen.h"
#include "game/items/pets/definition_record.h"
#include "game/match/player/pet_keeper.h"
#include "game/match/player/player_controller.h"
#include "game/progression/pets/pet_behaviour.h"

namespace quenzo {
namespace {

constexpr Color kDownTint{0.35f, 0.35f, 0.35f, 1};

Ref<PetBehaviour> LocalPet() {
  const Ref<PlayerController> player = PlayerController::Local();
  return player ? player->petKeeper->get_Pet() : nullptr;
}

}  // namespace

QUENZO_REGISTER(PetStatusWidget);

void PetStatusWidget::Describe(Schema<PetStatusWidget>& schema) {
  schema.Required("root", &PetStatusWidget::root)
      .Required("healthGroup", &PetStatusWidget::healthGroup)
      .Required("icon", &PetStatusWidget::icon)
      .Required("healthBar", &PetStatusWidget::healthBar)
      .Required("reviveBar", &PetStatusWidget::reviveBar);
}

// It changes sides with the controls.
void PetStatusWidget::Start() {
  if (ControlOptions::controlsOnRight) return;
  // The width is in UI units: the aspect ratio times the height in units.
  const float screenWidth = DeviceScreen::get_AspectRatio() * UIRoot::UnitsHigh();
  const Vector3 position = transform()->localPosition();
  // Mirrors x about the middle of the screen: with a width of 1000 and x at 120, the shift is 760
  // and x becomes 880. The sum assumes that right() is the plain x axis.
  transform()->set_localPosition(position + transform()->right() * (screenWidth - 2 * position.x));
}

void PetStatusWidget::Update() {
  const Ref<PetBehaviour> pet = LocalPet();
  const DefinitionRecord* definition = pet ? pet->definition : nullptr;
  root->SetActive(definition != nullptr);
  if (!definition) return;

  // Compares families, not stages, so a pet that evolves does not load its icon again.
  if (definition->FamilyKey != shownFamily) {
    shownFamily = definition->FamilyKey;
    icon->set_mainTexture(Resources::Load<Texture>(definition->get_IconPath()));
  }
  // shownHealth starts out empty, which equals no number, so the first pet seen gets its health
  // drawn.
  if (pet->health != shownHealth) ShowHealth(pet->health, *definition);

  const float remaining = pet->get_RemainingReviveTime();
  reviveBar->gameObject()->SetActive(remaining > 0);
  // Fills up as the wait runs out: 3 seconds left of 10 gives 0.7.
  if (remaining > 0) reviveBar->set_value(1 - remaining / definition->get_ReviveDelay());
}

void PetStatusWidget::ShowHealth(float health, const DefinitionRecord& definition) {
  shownHealth = health;
  healthGroup->SetActive(health > 0);
  icon->set_color(health > 0 ? Color::white : kDownTint);
  // The bar keeps its last scale here, since its group has just been hidden.
  if (health <= 0) return;
  Vector3 scale = healthBar->localScale();
  scale.x = health / definition.get_MaxHealth();
  healthBar->set_localScale(scale);
}

}  // namespace quenzo
