#include "game/match/modes/duel_controller.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void DuelController::Describe(Schema<DuelController>&) {
  Unbuilt();
}

void DuelController::Awake() {
  Unbuilt();
}

void DuelController::Update() {
  Unbuilt();
}

void DuelController::OnPlayerLeft(NetworkPlayer) {
  Unbuilt();
}

void DuelController::OnLeftRoom() {
  Unbuilt();
}

}  // namespace quenzo
