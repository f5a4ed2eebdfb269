#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class NewsItem;
class UILabel;
class UISprite;
class UITexture;

// One row of the news list.
class NewsItemView : public MonoBehaviour {
 public:
  static void Describe(Schema<NewsItemView>& schema);

  void Fill(const NewsItem& item, bool selected);

  Event<> Chosen;

 private:
  void Choose() { Chosen.Raise(); }
  void LoadPreview(const std::string& url);

  Ref<UISprite> plate;
  Ref<GameObject> unreadMarker;
  Ref<UILabel> titleLabel;
  Ref<UILabel> textLabel;
  Ref<UILabel> dateLabel;
  Ref<UITexture> preview;
  std::string shownUrl;
};

}  // namespace quenzo
