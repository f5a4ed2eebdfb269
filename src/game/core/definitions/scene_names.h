#pragma once

// The menu scenes that code names; those that carry the game between scenes are in `LoadingSceneNames`, the choice
// of a room in `ConnectSceneNames`. Scene "X" is the file X.scene.yaml anywhere under content/scenes; maps are named
// by the tables that list them.
namespace quenzo::SceneNames {

inline constexpr char kMainMenu[] = "MainMenu";
inline constexpr char kTraining[] = "Training";
inline constexpr char kChooseBox[] = "ChooseBox";  // The campaign's chapters.
inline constexpr char kChooseLevel[] = "ChooseLevel";
inline constexpr char kResults[] = "Results";  // The end of a campaign level or an arena run.
inline constexpr char kFriends[] = "Friends";
inline constexpr char kClans[] = "Clans";

}  // namespace quenzo::SceneNames
