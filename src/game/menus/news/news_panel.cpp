#include "game/menus/news/news_panel.h"

#include "engine/base/guard.h"
#include "engine/base/text.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/layout/ui_table.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/core/json/json.h"
#include "game/localization/localizer.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/news/news_item.h"
#include "game/menus/news/news_item_view.h"
#include "game/online/services/online_downloads.h"
#include "game/online/services/online_services.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/analytics/analytics_facade.h"

namespace quenzo {
namespace {

// More rows than fit the list make it draggable.
constexpr size_t kRowsInView = 4;
constexpr Color kReadTint{0.5f, 0.5f, 0.5f, 1};

}  // namespace

QUENZO_REGISTER(NewsPanel);

void NewsPanel::Describe(Schema<NewsPanel>& schema) {
  schema.Required("grid", &NewsPanel::grid)
      .Required("listScrollView", &NewsPanel::listScrollView)
      .Required("detailScrollView", &NewsPanel::detailScrollView)
      .Required("detail", &NewsPanel::detail)
      .Required("titleLabel", &NewsPanel::titleLabel)
      .Required("textLabel", &NewsPanel::textLabel)
      .Required("textTailLabel", &NewsPanel::textTailLabel)
      .Required("dateLabel", &NewsPanel::dateLabel)
      .Required("picture", &NewsPanel::picture)
      .Required("itemPrefab", &NewsPanel::itemPrefab)
      .Required("linkButton", &NewsPanel::linkButton)
      .Method("OnItemToggled", &NewsPanel::OnItemToggled)
      .Method("OpenLink", &NewsPanel::OpenLink)
      .Method("RequestMenuBack", &NewsPanel::OnCloseClicked);
}

void NewsPanel::Refresh() {
  if (!LoadItems()) return ShowNoNews();
  SyncItemViews();
  FillItemViews();
  for (const Ref<NewsItemView>& view : itemViews) {
    view->toggle->Set(false, false);
  }
  itemViews.front()->toggle->Set(true, false);
  ShowItem(0);
  listScrollView->set_enabled(items.size() > kRowsInView);
  StartCoroutine(CleanUpPictureCache());
}

bool NewsPanel::LoadItems() {
  const JsonValue stored = Json::ParseOrNull(PlayerPrefs::GetString(OnlineDownloads::NewsStorageKey, "[]"));
  items = stored.IsList() ? stored.AsList() : JsonList();
  // Only objects are items; anything else in the list is left out.
  std::erase_if(items, [](const JsonValue& item) { return !item.IsObject(); });
  return !items.empty();
}

void NewsPanel::ShowNoNews() {
  for (; !itemViews.empty(); itemViews.pop_back()) {
    DestroyImmediate(itemViews.back()->gameObject());
  }
  titleLabel->set_text(Localizer::Get(NoNewsTerm));
  dateLabel->set_text("");
  textLabel->set_text("");
  textTailLabel->set_text("");
  FlattenPicture();
  picture->set_enabled(false);
  linkButton->SetActive(false);
  detail->Reposition();
}

void NewsPanel::SyncItemViews() {
  while (itemViews.size() < items.size()) {
    const Ref<NewsItemView> view = Instantiate(itemPrefab, grid->transform());
    view->set_name(fmt::format("Item{}", itemViews.size()));
    view->gameObject()->SetActive(true);
    itemViews.push_back(view);
  }
  for (; itemViews.size() > items.size(); itemViews.pop_back()) {
    DestroyImmediate(itemViews.back()->gameObject());
  }
  grid->Reposition();
  listScrollView->ResetPosition();
  StartCoroutine(&NewsPanel::SettleList);
}

// A new window's anchors settle in its first frame, and the list starts from its top only after that.
Routine NewsPanel::SettleList() {
  co_await NextFrame();
  grid->Reposition();
  listScrollView->ResetPosition();
  detailScrollView->ResetPosition();
}

void NewsPanel::FillItemViews() {
  for (size_t row = 0; row < itemViews.size() && row < items.size(); ++row) {
    const NewsItem item(items[row]);
    const Ref<NewsItemView>& view = itemViews[row];
    if (!item.HasTexts({NewsKeyShortTitle, NewsKeyShortText})) continue;
    view->titleLabel->set_text(item.Translated(NewsKeyShortTitle));
    view->textLabel->set_text(item.Translated(NewsKeyShortText));
    view->plate->set_color(item.IsRead() ? kReadTint : Color::white);
    view->unreadMarker->SetActive(!item.IsRead());
    view->dateLabel->set_text(item.ListDate());
    const std::string preview = item.Plain(NewsKeyPreviewUrl);
    if (!preview.empty()) view->LoadPreview(preview);
  }
}

void NewsPanel::ShowItem(int index) {
  selectedIndex = index;
  detailScrollView->ResetPosition();
  const NewsItem item(At(items, static_cast<size_t>(index)));
  // An item without its texts cannot be opened, and stays unread.
  if (!item.HasTexts({NewsKeyTitle, NewsKeyText, NewsKeySource})) return;

  const std::string link = item.Plain(NewsKeyLink);
  linkUrl = link;
  if (!link.empty()) analyticsTitle = item.AnalyticsTitle();
  linkButton->SetActive(!link.empty());
  titleLabel->set_text(item.Translated(NewsKeyTitle));

  const std::vector<std::string> parts = Text::Split(item.Translated(NewsKeyText), NewsTextSplitMarker);
  const std::string pictureUrl = item.Plain(NewsKeyPictureUrl);
  if (parts.size() >= 2 && !pictureUrl.empty()) {
    textLabel->set_text(Text::Trim(parts[0]));
    textTailLabel->set_text(Text::Trim(parts[1]));
    picture->set_enabled(true);
    StartCoroutine(LoadPicture(index, pictureUrl));
  } else {
    textLabel->set_text(item.Translated(NewsKeyText));
    textTailLabel->set_text("");
    FlattenPicture();
    picture->set_enabled(false);
  }
  dateLabel->set_text(item.DetailDate());
  detail->Reposition();

  if (!item.IsRead()) {
    Report({{NewsParamClickThrough, NewsValueRead},
            {NewsParamConversion, NewsValueRead},
            {NewsEvent, item.AnalyticsTitle()}});
  }
  items[static_cast<size_t>(index)][OnlineDownloads::NewsKeyRead] = 1;
  FillItemViews();
  SaveItems();
}

void NewsPanel::OnItemToggled() {
  // The row that the radio group switched off reports too; the one switched on does the work.
  if (UIToggle::current && !UIToggle::current->value()) return;
  ClickSound::Play();
  for (size_t row = 0; row < itemViews.size(); ++row) {
    if (itemViews[row]->toggle->value()) return ShowItem(static_cast<int>(row));
  }
}

void NewsPanel::OpenLink() {
  if (linkUrl.empty()) return;
  Report({{NewsParamConversion, NewsValueLink}, {NewsParamTitle, analyticsTitle}});
  Application::OpenURL(linkUrl);
}

void NewsPanel::Report(const JsonObject& parameters) const {
  try {
    AnalyticsFacade::LogEvent(NewsEvent, parameters);
  } catch (const std::exception& error) {
    Log::Error("{}{}", NewsErrorPrefix, error.what());
  }
}

void NewsPanel::SaveItems() {
  const bool anyUnread = std::ranges::any_of(items, [](const JsonValue& item) { return !NewsItem(item).IsRead(); });
  PlayerPrefs::SetString(OnlineDownloads::NewsStorageKey, Json::Serialize(JsonValue(items)));
  PlayerPrefs::SetInt(OnlineDownloads::NewsUnreadFlagKey, anyUnread ? 1 : 0);
  if (const Ref<MainMenuController> menu = MainMenuController::instance; menu && menu->newsBadge) {
    menu->newsBadge->SetActive(anyUnread);
  }
  PlayerPrefs::Save();
}

void NewsPanel::ReleasePicture() {
  if (const Ref<Texture> shown = picture->mainTexture()) {
    Destroy(shown);
    picture->set_mainTexture(nullptr);
  }
}

void NewsPanel::RequestMenuBack() {
  if (MainMenuController::instance) MainMenuController::instance->RequestClose();
}

}  // namespace quenzo
