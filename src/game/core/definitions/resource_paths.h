#pragma once

#include <string>

namespace quenzo {

// Resource paths that code names, and the sizes of the textures they hold. Item folders end in '/'; the others are
// joined to a name with one.
struct ResourcePaths {
  static std::string get_ItemResourceFolder() { return "items/weapons/"; }
  static std::string get_ItemResourceSuffix() { return "_model"; }
  static constexpr char ItemPrefabFolder[] = "items/special/";  // Weapons that are in no catalogue.
  static std::string get_StockSkinsFolder() { return "skins/stock"; }
  static constexpr char DefaultSkinName[] = "default";
  static std::string get_CapePreviewFolder() { return "items/capes"; }
  static std::string get_ArenaEnemySkinsFolder() { return "skins/arena"; }  // The enemies' skins in the arena.
  static std::string get_CustomCapeTexturePath() { return "skins/custom_cape"; }

  // Sizes in texels: a cape, and a clan logo or any texture that is about to be decoded into.
  static constexpr int get_SkinTextureWidth() { return 12; }
  static constexpr int get_SkinTextureHeight() { return 16; }
  static constexpr int PlaceholderTextureSize = 8;
};

}  // namespace quenzo
