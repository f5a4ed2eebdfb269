#include "game/menus/widgets/event_button.h"

#include "game/core/definitions/global_definitions.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {

QUENZO_REGISTER(EventButton);

void EventButton::Describe(Schema<EventButton>&) {}

void EventButton::Start() {
  gameObject()->SetActive(GlobalDefinitions::IsMultiplayer);
}

void EventButton::OnClick() {
  ClickSound::Play();
  Clicked.Raise();
}

}  // namespace quenzo
