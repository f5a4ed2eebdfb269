/*
 * Runs the news window from the list stored in the player preferences. Refresh reads it into
 * items, brings the rows to the same number, fills them and opens the first. items and itemViews
 * run in parallel, row n standing for items[n], so a row's index is also what ShowItem takes.
 * Opening an item marks it read in items, redraws the rows and writes the list back. Detail
 * pictures load across frames and are shown only if selectedIndex still matches the item that
 * asked for them. Their addresses are kept under a preferences key of their own, from which the
 * clean-up learns what to delete.
 */
#include "game/menus/news/news_panel.h"

#include <filesystem>

#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/guard.h"
#include "engine/base/log.h"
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
#include "game/online/web/server_urls.h"
#include "game/online/web/web_content_cache.h"
#include "game/online/web/web_requests.h"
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
  // The name RequestMenuBack is bound to the member OnCloseClicked, which forwards to the static
  // method of that name.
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

// The early return guarantees at least one item, which front() and ShowItem(0) rely on. The rows
// must be matched to the items before they are filled.
void NewsPanel::Refresh() {
  if (!LoadItems()) return ShowNoNews();
  SyncItemViews();
  FillItemViews();
  // Rows are reused from the last time the window was open, so an old selection is cleared before
  // the first row is switched on.
  for (const Ref<NewsItemView>& view : itemViews) {
    view->toggle->Set(false, false);
  }
  itemViews.front()->toggle->Set(true, false);
  ShowItem(0);
  // Four items leave the list fixed; a fifth makes it draggable.
  listScrollView->set_enabled(items.size() > kRowsInView);
  // Started after LoadItems, because it spares the pictures that items still names.
  StartCoroutine(CleanUpPictureCache());
}

bool NewsPanel::LoadItems() {
  // A missing key gives "[]" and unreadable text gives null; both end as an empty list and so as
  // the "no news" page.
  const JsonValue stored = Json::ParseOrNull(PlayerPrefs::GetString(OnlineDownloads::NewsStorageKey, "[]"));
  items = stored.IsList() ? stored.AsList() : JsonList();
  // Only objects are items; anything else in the list is left out.
  std::erase_if(items, [](const JsonValue& item) { return !item.IsObject(); });
  return !items.empty();
}

// Leaves no rows behind, so a later Refresh builds them anew, and empties the detail side as well
// as the list.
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

// Adds or removes only the difference. With three rows and five items it creates Item3 and Item4;
// with three rows and two items it destroys the last row.
void NewsPanel::SyncItemViews() {
  while (itemViews.size() < items.size()) {
    const Ref<NewsItemView> view = Instantiate(itemPrefab, grid->transform());
    view->set_name(fmt::format("Item{}", itemViews.size()));
    view->gameObject()->SetActive(true);
    itemViews.push_back(view);
  }
  for (; itemViews.size() > items.size(); itemViews.pop_back()) {
    // Destroyed at once and not at the end of the frame, so that the Reposition below lays out
    // only the rows that remain.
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

// Runs on Refresh and again after an item is opened, to grey the row just read. Asking for the
// preview each time is cheap, since a row that already shows that address returns at once.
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
  // Set before anything else, so that a picture still loading for the item shown before finds
  // another index and is not put under this text.
  selectedIndex = index;
  detailScrollView->ResetPosition();
  const NewsItem item(At(items, static_cast<size_t>(index)));
  // An item without its texts cannot be opened, and stays unread.
  if (!item.HasTexts({NewsKeyTitle, NewsKeyText, NewsKeySource})) return;

  const std::string link = item.Plain(NewsKeyLink);
  // OpenLink uses both fields later. The address is replaced even by an empty one, so a link of
  // the former item cannot be opened from this one; the title matters only together with a link.
  linkUrl = link;
  if (!link.empty()) analyticsTitle = item.AnalyticsTitle();
  linkButton->SetActive(!link.empty());
  titleLabel->set_text(item.Translated(NewsKeyTitle));

  // The marker shows where the picture goes: "Before [picture] after" puts "Before" above it and
  // "after" below. Without a marker or without an address the whole text goes into the upper
  // label.
  const std::vector<std::string> parts = Text::Split(item.Translated(NewsKeyText), NewsTextSplitMarker);
  const std::string pictureUrl = item.Plain(NewsKeyPictureUrl);
  if (parts.size() >= 2 && !pictureUrl.empty()) {
    textLabel->set_text(Text::Trim(parts[0]));
    textTailLabel->set_text(Text::Trim(parts[1]));
    picture->set_enabled(true);
    // PictureRoutine flattens the former picture as its first step; the other branch has to do it
    // here.
    StartCoroutine(LoadPicture(index, pictureUrl));
  } else {
    textLabel->set_text(item.Translated(NewsKeyText));
    textTailLabel->set_text("");
    FlattenPicture();
    picture->set_enabled(false);
  }
  dateLabel->set_text(item.DetailDate());
  detail->Reposition();

  // Checked before the mark is set, so that the event goes out on the first opening and not on
  // later ones.
  if (!item.IsRead()) {
    Report({{NewsParamClickThrough, NewsValueRead},
            {NewsParamConversion, NewsValueRead},
            {NewsEvent, item.AnalyticsTitle()}});
  }
  // Written into items itself and not into a copy, because FillItemViews and SaveItems both read
  // the mark from there.
  items[static_cast<size_t>(index)][OnlineDownloads::NewsKeyRead] = 1;
  FillItemViews();
  SaveItems();
}

void NewsPanel::OnItemToggled() {
  // The row that the radio group switched off reports too; the one switched on does the work.
  if (UIToggle::current && !UIToggle::current->value()) return;
  ClickSound::Play();
  // The row is found by its toggle and not by the sender. Moving from row 0 to row 2 brings two
  // calls: the one from row 0 ends above, and the one from row 2 reaches ShowItem(2).
  for (size_t row = 0; row < itemViews.size(); ++row) {
    if (itemViews[row]->toggle->value()) return ShowItem(static_cast<int>(row));
  }
}

void NewsPanel::OpenLink() {
  if (linkUrl.empty()) return;
  // Reported first, as opening the address may take the player out of the game.
  Report({{NewsParamConversion, NewsValueLink}, {NewsParamTitle, analyticsTitle}});
  Application::OpenURL(linkUrl);
}

// Exceptions stop here, so that ShowItem still marks and saves the item, and OpenLink still opens
// the address, when analytics fails.
void NewsPanel::Report(const JsonObject& parameters) const {
  try {
    AnalyticsFacade::LogEvent(NewsEvent, parameters);
  } catch (const std::exception& error) {
    Log::Error("{}{}", NewsErrorPrefix, error.what());
  }
}

void NewsPanel::SaveItems() {
  // One scan feeds both the stored flag and the menu's badge, so the two agree: a single unread
  // item among three keeps the flag at 1 and the badge on.
  const bool anyUnread = std::ranges::any_of(items, [](const JsonValue& item) { return !NewsItem(item).IsRead(); });
  PlayerPrefs::SetString(OnlineDownloads::NewsStorageKey, Json::Serialize(JsonValue(items)));
  PlayerPrefs::SetInt(OnlineDownloads::NewsUnreadFlagKey, anyUnread ? 1 : 0);
  // The panel may be open without a main menu or its badge; the stored flag is written in either
  // case.
  if (const Ref<MainMenuController> menu = MainMenuController::instance; menu && menu->newsBadge) {
    menu->newsBadge->SetActive(anyUnread);
  }
  PlayerPrefs::Save();
}

// The panel owns the texture that it shows. Clearing the reference lets this run twice, as when
// the window is disabled after the picture was flattened, without destroying the texture again.
void NewsPanel::ReleasePicture() {
  if (const Ref<Texture> shown = picture->mainTexture()) {
    Destroy(shown);
    picture->set_mainTexture(nullptr);
  }
}

void NewsPanel::RequestMenuBack() {
  // Does nothing while there is no main menu.
  if (MainMenuController::instance) MainMenuController::instance->RequestClose();
}

}  // namespace quenzo

namespace quenzo {
namespace {

// So wide a picture has no height: the detail column closes up while there is none.
constexpr float kFlatAspect = 200;

// Yields an empty list when nothing is stored or the stored text is not a JSON list.
std::vector<std::string> CachedUrls(const std::string& key) {
  const JsonValue list = Json::ParseOrNull(PlayerPrefs::GetString(key, "[]"));
  std::vector<std::string> urls;
  if (list.IsList()) std::ranges::transform(list.AsList(), std::back_inserter(urls), &JsonValue::ToText);
  return urls;
}

void StoreUrls(const std::string& key, const std::vector<std::string>& urls) {
  PlayerPrefs::SetString(key, Json::Serialize(JsonValue::ListOf(urls)));
}

bool IsFile(const std::filesystem::path& file) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(file, ignored);
}

}  // namespace

Routine NewsPanel::LoadPicture(int index, std::string url) {
  return PictureRoutine(index, std::move(url));
}

Routine NewsPanel::CleanUpPictureCache() {
  return CleanUpRoutine();
}

// At a width of 400 a ratio of 200 leaves a height of 2. Setting the width to its own value makes
// the height follow the new ratio.
void NewsPanel::FlattenPicture() {
  ReleasePicture();
  picture->keepAspectRatio = UIWidget::AspectRatioSource::BasedOnWidth;
  picture->aspectRatio = kFlatAspect;
  picture->set_width(picture->width());
}

void NewsPanel::ShowPicture(Ref<Texture2D> texture) {
  texture->filterMode = FilterMode::Point;
  picture->set_mainTexture(texture);
  picture->keepAspectRatio = UIWidget::AspectRatioSource::BasedOnWidth;
  // Divided as floats: 300 by 200 must give 1.5, where whole numbers would give 1.
  picture->aspectRatio = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
  picture->set_width(picture->width());
  // ShowItem laid the column out while the picture was flat, so it has to be laid out again at the
  // new height.
  detail->Reposition();
}

Routine NewsPanel::PictureRoutine(int index, std::string url) {
  FlattenPicture();
  const std::string address = ServerUrls::Resolve(url);
  const std::filesystem::path file = WebContentCache::get_Instance().MakeKey(address);
  if (file.empty()) co_return;
  co_await NextFrame();

  Ref<Texture2D> texture;
  if (IsFile(file)) {
    try {
      texture = Create<Texture2D>(2, 2);
      if (!texture->LoadImage(Files::ReadBytes(file))) throw FormatError("not a picture");
    } catch (const std::exception& error) {
      Log::Warning("A kept news picture could not be read: {}", error.what());
      // Dropping the half-made texture sends the routine on to the download, whose file replaces
      // the unreadable one.
      texture = nullptr;
    }
  }
  if (!texture) {
    const WWW request = WebRequests::Get(address);
    if (!request) co_return;
    co_await request;
    if (!request.error().empty()) {
      Log::Warning("A news picture could not be downloaded: {}", request.error());
      co_return;
    }
    texture = request.texture();
    if (!texture) {
      Log::Warning("A news picture from {} is not a picture", address);
      co_return;
    }
    // A failure to keep the file is only a warning; the texture in memory is still shown. Keeping
    // comes before the index check, so a picture that arrives too late is at least there for the
    // next time.
    try {
      std::filesystem::create_directories(file.parent_path());
      Files::WriteAtomically(file, texture->EncodeToPNG());
      RememberCachedPicture(url);
    } catch (const std::exception& error) {
      Log::Warning("A news picture could not be kept: {}", error.what());
    }
  }
  // The player has opened another item meanwhile.
  if (selectedIndex != index) co_return;
  ShowPicture(texture);
}

void NewsPanel::RememberCachedPicture(const std::string& url) {
  std::vector<std::string> urls = CachedUrls(cachedPicturesKey);
  if (std::ranges::count(urls, url) > 0) return;
  urls.push_back(url);
  StoreUrls(cachedPicturesKey, urls);
}

// One file a frame, so that a large purge does not stall the menu.
Routine NewsPanel::CleanUpRoutine() {
  std::vector<std::string> kept = CachedUrls(cachedPicturesKey);
  std::vector<std::string> stale = kept;
  // With a, b and c kept and only b in use, a and c are stale and b is all that remains in kept.
  for (const JsonValue& item : items) {
    std::erase(stale, NewsItem(item).Plain(NewsKeyPictureUrl));
  }
  for (const std::string& url : stale) {
    const std::string file = WebContentCache::get_Instance().MakeKey(ServerUrls::Resolve(url));
    std::error_code ignored;
    if (!file.empty()) std::filesystem::remove(file, ignored);
    std::erase(kept, url);
    co_await NextFrame();
  }
  StoreUrls(cachedPicturesKey, kept);
}

}  // namespace quenzo
