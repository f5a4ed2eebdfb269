#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;
class UITexture;

// One entry of the friends screen's inbox: an invitation into a clan, with the clan's name and logo.
class InboxEntryView : public ScriptBehaviour {
 public:
  static void Describe(Schema<InboxEntryView>& schema);

  static constexpr char kPrefab[] = "online/friends/inbox_row";
  // The keys of an entry.
  static constexpr char kIdKey[] = "id";
  static constexpr char kCaptionKey[] = "name";
  static constexpr char kExtraKey[] = "logo";

  void SetId(const std::string& id) {
    entryId = id;
    key = id;
  }
  const std::string& get_Id() const { return entryId; }
  void SetCaption(const std::string& text);
  // The clan's logo, as the Base64 text of its picture.
  void SetExtraText(const std::string& text);
  const std::string& get_ExtraText() const { return extraText; }

  bool filled = false;

 private:
  void OnDestroy() override;

  Ref<UILabel> captionLabel;
  Ref<UITexture> picture;
  std::string entryId;
  std::string key;
  std::string extraText;
};

}  // namespace quenzo
