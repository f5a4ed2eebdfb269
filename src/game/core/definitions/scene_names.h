#pragma once

// The scenes that code names. Scene "X" is the file X.scene.yaml anywhere under content/scenes; maps are named by
// the tables that list them.
namespace quenzo::SceneNames {

inline constexpr char kLauncher[] = "Launcher";      // The first scene.
inline constexpr char kStartup[] = "Startup";        // Runs the loading steps.
inline constexpr char kLoading[] = "Loading";        // Shown while a map or a menu loads.
inline constexpr char kTransition[] = "Transition";  // The plain cover between two heavy scenes.
inline constexpr char kLoader[] = "Loader";          // A weak device passes through it from the main menu and back.
inline constexpr char kMainMenu[] = "MainMenu";
inline constexpr char kTraining[] = "Training";
inline constexpr char kConnect[] = "Connect";                  // Choosing a mode and a room.
inline constexpr char kPeacefulConnect[] = "PeacefulConnect";  // The same for the maps without damage.
inline constexpr char kChooseBox[] = "ChooseBox";              // The campaign's chapters.
inline constexpr char kChooseLevel[] = "ChooseLevel";
inline constexpr char kResults[] = "Results";  // The end of a campaign level or an arena run.
inline constexpr char kFriends[] = "Friends";
inline constexpr char kClans[] = "Clans";

}  // namespace quenzo::SceneNames
