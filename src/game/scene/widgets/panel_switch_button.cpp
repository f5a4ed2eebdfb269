/*
 * A click hides one panel, shows the other and plays the sound; both panels are required fields,
 * so they are used without a test.
 */
#include "game/scene/widgets/panel_switch_button.h"

#include "game/scene/audio/click_sound.h"

namespace quenzo {

QUENZO_REGISTER(PanelSwitchButton);

void PanelSwitchButton::Describe(Schema<PanelSwitchButton>& schema) {
  schema.Required("subPanel", &PanelSwitchButton::subPanel).Required("mainPanel", &PanelSwitchButton::mainPanel);
}

void PanelSwitchButton::OnClick() {
  subPanel->SetActive(false);
  mainPanel->SetActive(true);
  ClickSound::Play();
}

}  // namespace quenzo
