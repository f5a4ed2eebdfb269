#pragma once

#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/scene/scene.h"

namespace quenzo {

class NewsItemView;
class UIGrid;
class Texture2D;
class UILabel;
class UIScrollView;
class UITable;
class UITexture;

// The window that lists the news which the online services have stored, shows one item, and remembers what has been
// read. It reads the stored list each time it is enabled and writes the read marks back at once.
class NewsPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<NewsPanel>& schema);

  // The vocabulary of the server's news document and of its analytics.
  static constexpr char NewsKeyShortTitle[] = "shortTitle";
  static constexpr char NewsKeyShortText[] = "shortText";
  static constexpr char NewsKeyTitle[] = "title";
  static constexpr char NewsKeyText[] = "text";
  static constexpr char NewsKeySource[] = "source";
  static constexpr char NewsKeyPreviewUrl[] = "preview";
  static constexpr char NewsKeyPictureUrl[] = "picture";
  static constexpr char NewsKeyLink[] = "link";
  static constexpr char DefaultLanguageName[] = "English";
  static constexpr char NewsTextSplitMarker[] = "[picture]";
  static constexpr char NewsTitleFallback[] = "Untitled";
  static constexpr char NoNewsTerm[] = "news.none";
  static constexpr char NewsDatePrefix[] = "";
  static constexpr char NewsDateSourceSeparator[] = " / ";
  static constexpr char NewsListTimeSeparator[] = " ";
  static constexpr char NewsErrorPrefix[] = "The news could not be reported: ";
  static constexpr char NewsEvent[] = "News";
  static constexpr char NewsParamClickThrough[] = "CTR";
  static constexpr char NewsParamConversion[] = "Conversion";
  static constexpr char NewsParamTitle[] = "Title";
  static constexpr char NewsValueRead[] = "Read";
  static constexpr char NewsValueLink[] = "Link";
  // The detail pictures kept in the web cache, as a JSON list of their addresses.
  static constexpr char CachedPicturesKey[] = "news.cachedPictures";

  // The panel last woken; other screens ask it whether the news is open.
  static inline Ref<NewsPanel> instance;

  void Refresh();
  bool LoadItems();
  void SyncItemViews();
  void FillItemViews();
  void ShowItem(int index);
  void OnItemToggled();
  void OpenLink();
  void SaveItems();
  void ReleasePicture();
  static void RequestMenuBack();

  // The picture cache (news_pictures.cpp).
  Routine LoadPicture(int index, std::string url);
  Routine CleanUpPictureCache();
  void RememberCachedPicture(const std::string& url);

  const std::vector<Ref<NewsItemView>>& get_ItemViews() const { return itemViews; }

 private:
  void Awake() override { instance = this; }
  void OnEnable() override { Refresh(); }
  void OnDisable() override { ReleasePicture(); }
  void OnCloseClicked() { RequestMenuBack(); }

  void ShowNoNews();
  Routine SettleList();
  void Report(const JsonObject& parameters) const;
  Routine PictureRoutine(int index, std::string url);
  Routine CleanUpRoutine();
  void ShowPicture(Ref<Texture2D> texture);
  void FlattenPicture();

  Ref<UIGrid> grid;
  Ref<UIScrollView> listScrollView;
  Ref<UIScrollView> detailScrollView;
  Ref<UITable> detail;  // Lays out the text and the picture.
  Ref<UILabel> titleLabel;
  Ref<UILabel> textLabel;
  Ref<UILabel> textTailLabel;
  Ref<UILabel> dateLabel;
  Ref<UITexture> picture;
  std::string linkUrl;
  std::string analyticsTitle;
  int selectedIndex = 0;
  Ref<NewsItemView> itemPrefab;
  Ref<GameObject> linkButton;
  std::vector<Ref<NewsItemView>> itemViews;
  JsonList items;
  std::string cachedPicturesKey = CachedPicturesKey;
};

}  // namespace quenzo
