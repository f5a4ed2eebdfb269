/*
 * Deactivates its object at start outside multiplayer; a click plays the sound, then raises the
 * static event.
 */
#include "game/menus/widgets/event_button.h"

#include "game/match/hud/match_hud.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {

QUENZO_REGISTER(EventButton);

void EventButton::Describe(Schema<EventButton>&) {}

void EventButton::Start() {
  gameObject()->SetActive(MatchHud::IsMultiplayer());
}

void EventButton::OnClick() {
  ClickSound::Play();
  Clicked.Raise();
}

}  // namespace quenzo
