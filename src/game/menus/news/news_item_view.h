#pragma once

#include <map>
#include <string>

#include "engine/base/task.h"
#include "engine/scene/scene.h"

namespace quenzo {

class Texture2D;
class UILabel;
class UITexture;
class UIToggle;
class UIWidget;

// One row of the news list: a toggle of the list's radio group, tinted grey once read, with a preview picture that is
// downloaded once and then read from the web cache.
class NewsItemView : public ScriptBehaviour {
 public:
  static void Describe(Schema<NewsItemView>& schema);

  // The previews being downloaded, so that two rows do not fetch one address at once. A finished download stays.
  static inline std::map<std::string, Task<>> pendingDownloads;

  void LoadPreview(const std::string& url);

  Ref<GameObject> unreadMarker;
  Ref<UILabel> titleLabel;
  Ref<UILabel> textLabel;
  Ref<UILabel> dateLabel;
  Ref<UITexture> preview;
  Ref<UIToggle> toggle;
  Ref<UIWidget> plate;  // Its colour tints the row.
  std::string shownUrl;

 private:
  Routine PreviewRoutine(std::string url);
  void ShowPreview(Ref<Texture2D> texture, const std::string& url);
};

}  // namespace quenzo
