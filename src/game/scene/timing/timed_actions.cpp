/*
 * Runs a list of delayed actions, all set off together when the component starts. Destroy entries
 * go straight to the engine with their delay, while each other entry gets a coroutine that waits,
 * then switches its target or reloads the scene.
 */
#include "game/scene/timing/timed_actions.h"

#include "game/core/flow/scene_loader.h"
#include "game/core/util/common_utils.h"

namespace quenzo {

void TimedAction::Describe(Schema<TimedAction>& schema) {
  schema.Field("target", &TimedAction::target)
      .Field("action", &TimedAction::action)
      .Field("delay", &TimedAction::delay);
}

QUENZO_REGISTER(TimedActions);

void TimedActions::Describe(Schema<TimedActions>& schema) {
  schema.Field("entries", &TimedActions::entries);
}

void TimedActions::Start() {
  for (const TimedAction& entry : entries) {
    if (entry.action == TimedActionKind::Destroy) {
      Destroy(entry.target, entry.delay);
    } else {
      StartCoroutine(&TimedActions::Run, entry);
    }
  }
}

// Takes the entry by value, so the suspended coroutine holds its own copy.
Routine TimedActions::Run(TimedAction entry) {
  co_await WaitForSeconds(entry.delay);
  if (entry.action == TimedActionKind::ReloadScene) {
    SceneLoader::get_Instance()->LoadScene(SceneLoader::get_ActiveSceneName());
  } else {
    CommonUtils::SetActiveIfChanged(entry.target, entry.action == TimedActionKind::Activate);
  }
}

}  // namespace quenzo
