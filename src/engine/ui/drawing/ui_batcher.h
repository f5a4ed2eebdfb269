// Gathers the visible widgets into one mesh, and cuts it into as few draw calls as textures, clipping and the 3D
// models between them allow: a widget joins an earlier call of its texture when nothing drawn since covers any of its
// pixels, so that icons of textures of their own, each on its frame, do not cut the frames' calls in two. In a frame
// in which nothing has changed, the mesh stays on the graphics device.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/ui/drawing/ui_scene.h"
#include "engine/ui/drawing/ui_widget_mesh.h"

namespace quenzo {

class GameObject;
struct SpriteRecipe;

class UIBatcher {
 public:
  static UIBatcher& Shared();

  // Adds the draw calls for the layers that `camera` sees.
  void Submit(const Camera& camera, DrawList& list);

  // How often the widgets have been gathered, and how many of those times found something drawn otherwise than the
  // time before: a widget shown, hidden, moved, resized, refilled or faded (whether or not it draws anything), or an
  // alpha or clipping that a rectangle passes down changed. What a tap would hit is drawn, so while neither the lists
  // nor these change, it stays put.
  struct Gathered {
    uint64_t times = 0;
    uint64_t changes = 0;
    // The frame of the last gathering.
    int frame = -1;
  };
  const Gathered& gathered() const { return gathered_; }

  // While set, each gathering counts the screen's pixels that the quads of its widgets on screens cover, one quad over
  // another counted again, and clipped as they are drawn: what the interface asks of the renderer's pixel work.
  static inline bool countPixels = false;
  double pixelsCovered() const { return pixelsCovered_; }

  // A prefab that the game shows inside another, under the part at `path`, as a window is shown in its screen.
  // `dress`, if any, is given the part's copy as it enters the scene, to set on it what the game's scripts set when
  // they show it, since the copy has none.
  struct PlacedPart {
    std::string_view path;
    Ref<GameObject> prefab;
    std::function<void(GameObject& copy)> dress;
  };

  // Paints into the sheet the sprites and glyphs of the interface `prefab`, without showing it: a copy of it with its
  // rectangles, roots, anchors and layouts alone, its cameras off and nothing else of it woken, without the parts at
  // the paths `leftOut` and with a copy of each of `placed` under its part, is laid out at `position` on the screen as
  // it stands and its widgets filled, first as it comes and then with every part of it switched on, and it is
  // destroyed. The sheet is spared (UISheet::Sparing): what does not fit is left to the picture that first shows it.
  // Then each of `looks` in turn is given the copy, to set on it what the game's scripts set to show it otherwise, and
  // its widgets are filled again. Last, for what it shows only now and then, as a medal that swells in, each of
  // `keptLooks` is given the copy in turn, and the sprites that the widgets it changed would then ask for are painted,
  // several at once, and kept aside as pictures (UISheet::KeepAhead), taking no room in the sheet until they are first
  // shown. Answers how many sprites and glyphs were painted.
  int PaintAhead(const Ref<GameObject>& prefab, Vector3 position, const std::vector<std::string_view>& leftOut = {},
                 const std::vector<PlacedPart>& placed = {},
                 const std::vector<std::function<void(GameObject& copy)>>& looks = {},
                 const std::vector<std::function<void(GameObject& copy)>>& keptLooks = {});
  // PaintAhead with kept looks alone; answers how many pictures were kept.
  int KeepAhead(const Ref<GameObject>& prefab, Vector3 position, const std::vector<std::string_view>& leftOut,
                const std::vector<std::function<void(GameObject& copy)>>& looks);

 private:
  // What a node inherits from those above it.
  struct Conditions {
    float alpha = 1;
    std::optional<Rect> clip;  // In world space.
    float clipZ = 0;
    std::optional<PixelGrid> grid;
  };

  // Widgets that follow one another and can share a call, or else one model.
  struct Run {
    Ref<Texture> texture;
    Ref<Transform> model;
    std::optional<Rect> clip;
    float clipZ = 0;
    Ref<UIRoot> root;  // None out in the world.
    int layer = 0;
    bool hidden = false;
    int firstQuad = 0;
    int quadCount = 0;
    std::vector<Ref<UIWidget>> widgets;
    std::vector<Rect> covered;  // By each of the widgets, in world space.
    Rect coveredByAll;

    bool Continues(const Run& before) const;
  };

  // The run that a widget may join: the last, or an earlier one of the same screen that it continues, when no run
  // since covers anything that the widget covers.
  Run* RunToJoin(const Run& run, const Rect& covered);

  void Update();
  void FillWidgetsUnder(const Ref<Transform>& top);
  // Answers whether any node's alpha or clipping differs from the last gathering's.
  bool Inherit(const std::vector<UIScene::Node>& nodes);
  void PaintSpritesAhead(const UIScene& scene);
  bool CollectRuns(const UIScene& scene);
  bool AddWidget(const UIScene::Node& node, const Conditions& conditions);
  void AddModel(const UIScene::Node& node, int layer, const Conditions& conditions);
  void RebuildMesh();

  std::vector<Conditions> conditions_;
  // The alpha and clipping of each node as the last gathering found them.
  std::vector<std::pair<float, std::optional<Rect>>> inherited_;
  Gathered gathered_;
  // Whether a widget was found moved, refilled or faded in this gathering.
  bool reshaped_ = false;
  std::vector<std::pair<const SpriteRecipe*, float>> wanted_;
  std::vector<Run> runs_;
  std::vector<Ref<UIWidget>> shown_;
  std::vector<Ref<UIWidget>> shownBefore_;
  int quadCount_ = 0;
  double pixelsCovered_ = 0;
  DynamicMesh mesh_;
  uint64_t updatedFor_ = 0;  // The picture whose widgets `runs_` holds.
};

}  // namespace quenzo
