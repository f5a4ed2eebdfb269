#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class Texture2D;
class UITexture;

// The model area of a category's cell: the item that the category shows, as its picture, or nothing.
class CategoryModelView : public ScriptBehaviour {
 public:
  static void Describe(Schema<CategoryModelView>& schema);

  Ref<Texture2D> get_shownObject() const { return shownObject; }
  // Shows it in the cell; none empties the cell.
  void set_shownObject(const Ref<Texture2D>& value);

  Ref<UITexture> picture;

 private:
  Ref<Texture2D> shownObject;
};

// A cell of the armoury's category rows, named after its category: a small view of what the category shows now (the
// weapon carried, the item worn, the skin chosen) beside the category's name.
class CategoryCell : public ScriptBehaviour {
 public:
  static void Describe(Schema<CategoryCell>& schema);

  // Where a model of the category stands: the figure of the skins, a painted cape.
  Ref<Transform> modelAnchor;
  // Shown while the category has nothing to show.
  Ref<GameObject> emptyMarker;
  Ref<CategoryModelView> modelView;
  // What pops as the cell is chosen.
  Ref<Transform> model;

  // The cell's toggle changed: chosen, it pops its model.
  void OnToggled();
};

}  // namespace quenzo
