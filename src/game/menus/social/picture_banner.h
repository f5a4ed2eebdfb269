#pragma once

#include <limits>
#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;
class UISprite;
class UITexture;

// One entry of the online services' data: in list mode a row of their entry list, with its name and Base64 picture;
// in keyed mode a player's record, with its name and the sprite of its rank. Buttons beside it act on the entry and
// hide it; it comes back by itself 25 seconds later. It reads the data again once a second.
class PictureBanner : public ScriptBehaviour {
 public:
  static void Describe(Schema<PictureBanner>& schema);

  static constexpr float kReshowSeconds = 25;
  static constexpr char kIdKey[] = "id";
  static constexpr char kPictureKey[] = "logo";
  static constexpr char kNameKey[] = "name";
  static constexpr char kRankSpritePrefix[] = "rank_";

  // Hands the entry to the online services as the one chosen.
  void Select();
  void Hide();
  void Refresh();

  const std::string& get_EntryId() const { return entryId; }
  void set_EntryId(std::string id) { entryId = std::move(id); }
  const std::string& get_EntryName() const { return entryName; }
  void set_EntryName(std::string name) { entryName = std::move(name); }
  bool get_IsHidden() const { return hiddenAt != std::numeric_limits<float>::infinity(); }

  Ref<UILabel> label;
  Ref<GameObject> frameObject;
  Ref<GameObject> keyedRoot;
  Ref<GameObject> noIdHint;
  Ref<GameObject> listModeObject;
  Ref<GameObject> idKnownObject;
  Ref<UISprite> rankSprite;
  std::string entryId;
  std::string entryName;
  bool usesEntryList = true;
  Ref<UITexture> picture;
  std::string linkText;

 private:
  void Start() override;
  void Update() override;
  void ShowOptionalObjects();
  void RefreshFromList();
  void RefreshFromRecords();

  float lastRefreshAt = 0;
  float reshowDelay = kReshowSeconds;
  float hiddenAt = std::numeric_limits<float>::infinity();
};

}  // namespace quenzo
