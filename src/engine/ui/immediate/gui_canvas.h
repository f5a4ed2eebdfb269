// What the immediate-mode pass asked to be shown in this frame. It becomes geometry only if the frame is drawn.
#pragma once

#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/ui/text/font.h"

namespace quenzo {

class GUICanvas {
 public:
  struct Item {
    Rect area;  // Pixels from the top-left corner.
    int depth = 0;
    Color tint = Color::white;
    Ref<Texture> texture;
    std::string sprite;
    std::string text;
    const Typeface* face = nullptr;
    int fontSize = 0;
    Color textColor = Color::white;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Vector2 padding;
  };

  static GUICanvas& Shared();

  void Clear() { items_.clear(); }
  void Add(Item item);
  // From the back to the front.
  const std::vector<Item>& items() const { return items_; }

  void Submit(DrawList& list);

 private:
  std::vector<Item> items_;
  DynamicMesh mesh_;
};

}  // namespace quenzo
