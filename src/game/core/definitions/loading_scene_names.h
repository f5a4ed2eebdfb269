#pragma once

// The scenes that carry the game from one scene to another. Scene "X" is the file X.scene.yaml anywhere under
// content/scenes.
namespace quenzo::LoadingSceneNames {

inline constexpr char kLauncher[] = "Launcher";      // The first scene.
inline constexpr char kStartup[] = "Startup";        // Runs the loading steps.
inline constexpr char kLoading[] = "Loading";        // Shown while a map or a menu loads.
inline constexpr char kTransition[] = "Transition";  // The plain cover between two heavy scenes.
inline constexpr char kLoader[] = "Loader";          // A weak device passes through it from the main menu and back.

}  // namespace quenzo::LoadingSceneNames
