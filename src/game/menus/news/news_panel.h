#pragma once

#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/scene/scene.h"

namespace quenzo {

class NewsItemView;
class UIGrid;
class UILabel;
class UIScrollView;
class UITable;
class UITexture;

// The window that lists the news which the online services have stored, shows one item, and remembers what has been
// read. It reads the list each time it is enabled.
class NewsPanel : public MonoBehaviour {
 public:
  static void Describe(Schema<NewsPanel>& schema);

  static inline Ref<NewsPanel> instance;
  // With whether anything is still unread; the main menu's badge follows it.
  static inline Event<bool> UnreadChanged;
  // The player wants to leave; the menu that holds the window closes it.
  static inline Event<> BackRequested;

 private:
  void Awake() override { instance = this; }
  void OnEnable() override;
  void OnDisable() override;
  void RequestMenuBack() { BackRequested.Raise(); }

  void LoadItems();
  void SaveItems() const;
  void SyncItemViews();
  void ShowItem(size_t index);
  void ShowBody(const std::string& body, const std::string& pictureUrl);
  void OpenLink();

  Ref<UIGrid> grid;
  Ref<UIScrollView> listScrollView;
  Ref<UIScrollView> detailScrollView;
  Ref<UITable> detail;
  Ref<UILabel> titleLabel;
  Ref<UILabel> textLabel;
  Ref<UILabel> textTailLabel;
  Ref<UILabel> dateLabel;
  Ref<UITexture> picture;
  Ref<NewsItemView> itemPrefab;
  Ref<GameObject> linkButton;

  JsonList items;
  std::vector<Ref<NewsItemView>> itemViews;
  size_t selectedIndex = 0;
  Coroutine pictureLoad;
};

}  // namespace quenzo
