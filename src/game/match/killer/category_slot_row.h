#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class UITexture;

// One worn slot of another player in the killer's window: the item's picture, or the empty look when nothing is worn.
class CategorySlotRow : public ScriptBehaviour {
 public:
  static void Describe(Schema<CategorySlotRow>& schema);

  // Nothing worn: no text, the nothing-worn value of a hat, armour, cape or boots, or the mask's.
  static bool IsEmptySlotValue(const std::string& tag);

  void Set(const std::string& tag, int category);
  void Clear();

  const std::string& get_ShownTag() const { return shownTag; }
  int get_ShownCategory() const { return shownCategory; }

  Ref<UITexture> itemView;
  Ref<GameObject> emptyView;

 private:
  std::string shownTag;
  int shownCategory = -1;
};

}  // namespace quenzo
