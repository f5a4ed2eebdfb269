#include "game/menus/widgets/event_button.h"

#include "game/match/state/match_type.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {

QUENZO_REGISTER(EventButton);

void EventButton::Describe(Schema<EventButton>&) {}

void EventButton::Start() {
  gameObject()->SetActive(MatchType::Current().IsMultiplayer);
}

void EventButton::OnClick() {
  ClickSound::Play();
  Clicked.Raise();
}

}  // namespace quenzo
