/*
 * Covers two menu parts that share nothing: a transform state that saves a pose and returns to it,
 * and a saved game stub that answers manual opens through callbacks once a frame is stepped.
 */
#include "game/menus/main/menu_components.h"

#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "game/menus/main/saved_game_client_stub.h"

namespace quenzo {
namespace {

TEST(MenuComponents, TheTransformStateComesBackClosedToItsSavedPose) {
  const Ref<GameObject> door = GameObject::Create("Door");
  const Ref<MenuTransformState> state = door->AddComponent<MenuTransformState>();
  state->Close();  // Closed already: only logged.
  EXPECT_EQ(state->get_State(), MenuTransformState::State::Closed);
  door->transform()->set_position({1, 2, 3});
  // The pose is taken here, at 1, 2, 3, so the later move to 9, 9, 9 is what the restore has to
  // undo.
  state->SaveTransform();
  state->Open();
  EXPECT_EQ(state->get_State(), MenuTransformState::State::Open);
  door->transform()->set_position({9, 9, 9});
  state->RestoreTransform();
  EXPECT_EQ(door->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(state->get_State(), MenuTransformState::State::Closed);
}

TEST(MenuComponents, ManualOpensAlternateBetweenAConflictAndACompletion) {
  SavedGameClientStub stub(nullptr);
  EXPECT_EQ(stub.get_RecordName(), "");
  std::vector<std::string> answers;
  const auto conflict = [&](const ConflictResolverStub& resolver, const SavedGameMetadataStub&,
                            const std::vector<uint8_t>& data, const SavedGameMetadataStub&,
                            const std::vector<uint8_t>&) {
    // Compared by address: the resolver handed over must be the one shared instance, not a copy.
    EXPECT_EQ(&resolver, &ConflictResolverStub::Instance());
    EXPECT_FALSE(data.empty());
    answers.push_back("conflict");
  };
  const auto completed = [&](int status, const SavedGameMetadataStub&) {
    EXPECT_EQ(status, SavedGameClientStub::kSuccess);
    answers.push_back("completed");
  };
  stub.OpenManual(nullptr, completed);  // Needs the conflict callback: no answer, and no turn taken.
  stub.OpenManual(conflict, completed);
  stub.OpenManual(conflict, completed);
  stub.OpenManual(conflict, completed);
  // The opens only queue their answers; none arrives inside the call itself.
  EXPECT_TRUE(answers.empty());
  FrameLoop::Step();
  // The answers keep the order of the calls. Had the refused open taken a turn, the list would
  // start with a completion.
  EXPECT_EQ(answers, (std::vector<std::string>{"conflict", "completed", "conflict"}));
}

}  // namespace
}  // namespace quenzo
