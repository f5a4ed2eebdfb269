#pragma once

// The scenes where the player chooses a mode and a room. Scene "X" is the file X.scene.yaml anywhere under
// content/scenes.
namespace quenzo::ConnectSceneNames {

inline constexpr char kConnect[] = "Connect";                  // Choosing a mode and a room.
inline constexpr char kPeacefulConnect[] = "PeacefulConnect";  // The same for the maps without damage.

}  // namespace quenzo::ConnectSceneNames
