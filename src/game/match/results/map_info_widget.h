#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class MapEntry;
class UILabel;
class UITexture;

// Offers another map between two online matches; a tap leaves the room for one that plays it.
class MapInfoWidget : public ScriptBehaviour {
 public:
  static void Describe(Schema<MapInfoWidget>& schema);

  // Followed by a map's name: its picture. Random maps show kRandomMapPicture.
  static constexpr char kPictureFolder[] = "maps/cards/";
  static constexpr char kRandomMapPicture[] = "maps/cards/random";
  static constexpr int kNoMap = -1;

  // Without an entry it offers a random map.
  void SetMap(const Ref<MapEntry>& entry);
  // kNoMap for the random one.
  int get_MapId() const { return mapId; }
  // Whether this widget began the change of map.
  bool get_Started() const { return started; }
  void set_Started(bool value) { started = value; }

 private:
  void Awake() override;
  void Start() override { startTime = Time::time(); }
  void OnClick() override;

  Ref<UITexture> picture;
  Ref<UILabel> nameLabel;
  int mapId = kNoMap;
  float startTime = 0;
  bool started = false;
};

}  // namespace quenzo
