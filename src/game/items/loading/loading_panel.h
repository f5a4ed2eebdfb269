#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class Texture;
class UILabel;
class UITexture;

// One recommended item on the loading panel.
class RecommendedSlot : public ScriptBehaviour {
 public:
  static void Describe(Schema<RecommendedSlot>& schema);

  void Show(const std::string& tag);

 private:
  std::vector<Ref<UITexture>> pictures;
  std::vector<Ref<UILabel>> labels;
};

// The whole screen that covers a load: the map's picture and name, and a row of items that suit the map.
class LoadingPanel : public ScriptBehaviour {
 public:
  static constexpr char kPrefab[] = "items/loading/loading_panel";
  // Followed by a scene's name: an icon of the map, large enough to fill the screen.
  static constexpr char kCardFolder[] = "items/loading/maps/";
  static constexpr char kMenuPicture[] = "items/loading/menu_picture";

  static void Describe(Schema<LoadingPanel>& schema);

  // A finished panel. Without a picture it shows the map's card, or else the menus' background.
  static Ref<LoadingPanel> Create(const std::string& mapName, const Ref<Texture>& picture = nullptr);

  static Ref<Texture> DefaultPicture(const std::string& sceneName);

  void set_MapName(std::string name) { mapName = std::move(name); }
  void BuildRecommended();
  void SetDescriptionVisible(bool visible);
  void SetRecommendedVisible(bool visible);
  void ClearPicture() { pictureWidget = nullptr; }

  std::string mapName;
  Ref<UITexture> pictureWidget;

 private:
  void LateUpdate() override;
  void ShowDescription();

  std::vector<Ref<UILabel>> descriptionLabels;
  Ref<GameObject> recommendedHeader;
  Ref<Transform> slotParent;
};

}  // namespace quenzo
