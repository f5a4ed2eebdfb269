#include "game/menus/news/news_panel.h"

#include "engine/base/guard.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/layout/ui_table.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/localization/localizer.h"
#include "game/menus/news/news_item.h"
#include "game/menus/news/news_item_view.h"
#include "game/menus/news/news_pictures.h"
#include "game/online/services/online_services.h"
#include "game/services/analytics/analytics_facade.h"

namespace quenzo {
namespace {

constexpr std::string_view kPictureMarker = "[picture]";
constexpr size_t kRowsInView = 4;

void Report(const JsonObject& parameters) {
  Guard(nullptr, "reporting news", [&] { AnalyticsFacade::LogEvent("News", parameters); });
}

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
      .Method("OpenLink", &NewsPanel::OpenLink)
      .Method("RequestMenuBack", &NewsPanel::RequestMenuBack);
}

void NewsPanel::OnEnable() {
  LoadItems();
  SyncItemViews();
  if (items.empty()) {
    titleLabel->set_text(Localizer::Get("news.none"));
    dateLabel->set_text("");
    linkButton->SetActive(false);
    return ShowBody("", "");
  }
  ShowItem(0);
  listScrollView->set_enabled(items.size() > kRowsInView);

  std::vector<std::string> picturesInUse;
  for (const JsonValue& item : items) {
    picturesInUse.push_back(NewsItem(item).PictureUrl());
  }
  StartCoroutine(NewsPictures::CleanUp(std::move(picturesInUse)));
}

void NewsPanel::OnDisable() {
  picture->set_mainTexture(nullptr);
}

void NewsPanel::LoadItems() {
  const std::optional<JsonValue> stored = JsonValue::Parse(PlayerPrefs::GetString(OnlineServices::NewsStorageKey));
  items = stored && stored->IsList() ? stored->AsList() : JsonList();
  std::erase_if(items, [](const JsonValue& item) { return !item.IsObject(); });
}

void NewsPanel::SaveItems() const {
  const bool anyUnread = std::ranges::any_of(items, [](const JsonValue& item) { return !NewsItem(item).IsRead(); });
  PlayerPrefs::SetString(OnlineServices::NewsStorageKey, JsonValue(items).ToString());
  PlayerPrefs::SetInt(OnlineServices::NewsUnreadFlagKey, anyUnread ? 1 : 0);
  UnreadChanged.Raise(anyUnread);
}

void NewsPanel::SyncItemViews() {
  while (itemViews.size() < items.size()) {
    const Ref<NewsItemView> view = Instantiate(itemPrefab, grid->transform());
    view->set_name(fmt::format("Item{}", itemViews.size()));
    view->gameObject()->SetActive(true);
    view->Chosen.Add(this, [this, index = itemViews.size()] { ShowItem(index); });
    itemViews.push_back(view);
  }
  for (; itemViews.size() > items.size(); itemViews.pop_back()) {
    DestroyImmediate(itemViews.back()->gameObject());
  }
  grid->Reposition();
  listScrollView->ResetPosition();
}

void NewsPanel::ShowItem(size_t index) {
  selectedIndex = index;
  const NewsItem item(At(items, index));
  titleLabel->set_text(item.Title());
  dateLabel->set_text(item.LocalDate().ToString("dd.MM.yyyy") + " / " + item.Source());
  linkButton->SetActive(!item.Link().empty());
  ShowBody(item.Body(), item.PictureUrl());

  if (!item.IsRead()) Report({{"CTR", "Read"}, {"Conversion", "Read"}, {"News", item.AnalyticsTitle()}});
  items[index][std::string(OnlineServices::NewsKeyRead)] = 1;
  for (size_t row = 0; row < items.size(); ++row) {
    itemViews[row]->Fill(NewsItem(items[row]), row == index);
  }
  SaveItems();
}

// The picture stands where the text has its marker.
void NewsPanel::ShowBody(const std::string& body, const std::string& pictureUrl) {
  const size_t marker = body.find(kPictureMarker);
  const bool hasPicture = marker != std::string::npos && !pictureUrl.empty();
  textLabel->set_text(hasPicture ? body.substr(0, marker) : body);
  textTailLabel->set_text(hasPicture ? body.substr(marker + kPictureMarker.size()) : "");
  picture->gameObject()->SetActive(false);
  detail->Reposition();
  detailScrollView->ResetPosition();

  pictureLoad.Stop();
  if (!hasPicture) return;
  pictureLoad = StartCoroutine(NewsPictures::Load(pictureUrl, [this, pictureUrl](Ref<Texture2D> texture) {
    NewsPictures::Remember(pictureUrl);
    picture->set_mainTexture(texture);
    picture->set_height(picture->width() * texture->height() / texture->width());
    picture->gameObject()->SetActive(true);
    detail->Reposition();
  }));
}

void NewsPanel::OpenLink() {
  const NewsItem item(At(items, selectedIndex));
  if (item.Link().empty()) return;
  Report({{"Conversion", "Link"}, {"Title", item.AnalyticsTitle()}});
  Application::OpenURL(item.Link());
}

}  // namespace quenzo
