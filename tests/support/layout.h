// Checks on where widgets stand on the screen, for journeys that look at a screen's layout.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/camera.h"
#include "support/game.h"

namespace quenzo {

// The box that the widget of the object and its children cover, in the space of `space` (the object's own screen
// root when null); with no widget or while hidden, the test fails and nothing is returned.
std::optional<Bounds> ScreenBoxOf(Game& game, const std::string& path, Ref<Transform> space = {});

// Names each pair of the widgets given that cover one another on the screen. Screens stand one over the other, so
// widgets of different screens are compared too.
std::vector<std::string> Overlapping(Game& game, const std::vector<std::string>& paths);

// Names those of the widgets given that reach outside the widget `frame` (a panel, a list, the screen's root).
std::vector<std::string> Outside(Game& game, const std::string& frame, const std::vector<std::string>& paths);

}  // namespace quenzo

namespace quenzo {

// What a player would see amiss in the screen as it stands: a text over another text or over a button that it is
// not part of, a button's caption running outside its button, a text running off the screen. Each names the widgets.
// Only what shows counts: texts under a window, or under anything opaque between the two, are left out.
std::vector<std::string> ScreenLayoutFaults();
// What of the interface a player sees drawn over that point of the screen, hiding the world behind it there: a text,
// or a widget opaque enough and larger than a crosshair's stroke. Nothing while the point shows the world.
std::optional<std::string> DrawnOverScreenPoint(Vector2 point);

}  // namespace quenzo

namespace quenzo {

// Names those of the widgets given whose own rectangle reaches past an edge of the screen.
std::vector<std::string> OffTheScreen(Game& game, const std::vector<std::string>& paths);

// Where the lobby's figure, or the one given as the camera given sees it, with what it holds, stands on the screen, in
// pixels; empty when it is not there.
Rect FigureRect(Game& game, Ref<Transform> figure = {}, Ref<Camera> camera = {});
// The camera that draws the object onto the screen: its screen's own where it has one (the match's HUD has), else the
// interface's camera that shows its layer; null where none does.
Ref<Camera> ScreenCameraOf(const GameObject& object);
// Where the widget of the object and its children stand on the screen, in pixels, as the camera that draws them has
// them.
Rect PixelsOf(Game& game, const std::string& path);
Rect PixelsOf(const Ref<Transform>& widget);

}  // namespace quenzo
