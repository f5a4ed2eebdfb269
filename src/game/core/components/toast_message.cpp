/*
 * Draws its text on every GUI pass until the time since its start reaches the limit, then destroys
 * its object.
 */
#include "game/core/components/toast_message.h"

#include "engine/ui/immediate/gui.h"
#include "game/core/util/game_util.h"
#include "game/localization/localizer.h"
#include "game/match/player/player_controller.h"
#include "game/startup/training_state.h"

namespace quenzo {

QUENZO_REGISTER(ToastMessage);

void ToastMessage::Describe(Schema<ToastMessage>& schema) {
  schema.Field("text", &ToastMessage::text)
      .Field("style", &ToastMessage::style)
      .Field("depth", &ToastMessage::depth)
      .Field("duration", &ToastMessage::duration)
      .Method("Close", &ToastMessage::Close);
}

void ToastMessage::Start() {
  DontDestroyOnLoad(gameObject());
  // Real time keeps running when game time is slowed or stopped, so the message still expires
  // then.
  startTime = Time::realtimeSinceStartup();
}

void ToastMessage::OnGUI() {
  // The default 3 s becomes 1.5 s while training lasts. The limit is worked out on each pass, so
  // finishing the training meanwhile restores the full time.
  const float limit = TrainingState::get_IsTrainingFinished() ? duration : duration / 2;
  if (Time::realtimeSinceStartup() - startTime >= limit) {
    Close();
    return;
  }
  GUI::depth = depth;
  style.fontSize = PlayerController::GetScreenLabelFontSize();
  GUI::Label(GameUtil::GetCentreRect(), Localizer::Get(text), style);
}

}  // namespace quenzo
