#include "game/menus/news/news_item_view.h"

#include "engine/render/texture_2d.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "game/menus/news/news_item.h"
#include "game/menus/news/news_pictures.h"

namespace quenzo {

QUENZO_REGISTER(NewsItemView);

void NewsItemView::Describe(Schema<NewsItemView>& schema) {
  schema.Required("plate", &NewsItemView::plate)
      .Required("unreadMarker", &NewsItemView::unreadMarker)
      .Required("titleLabel", &NewsItemView::titleLabel)
      .Required("textLabel", &NewsItemView::textLabel)
      .Required("dateLabel", &NewsItemView::dateLabel)
      .Required("preview", &NewsItemView::preview)
      .Method("Choose", &NewsItemView::Choose);
}

void NewsItemView::Fill(const NewsItem& item, bool selected) {
  titleLabel->set_text(item.ShortTitle());
  textLabel->set_text(item.ShortText());
  dateLabel->set_text(item.LocalDate().ToString("dd.MM.yyyy H:mm"));
  plate->set_spriteName(selected ? "row_selected" : "row");
  unreadMarker->SetActive(!item.IsRead());
  if (item.PreviewUrl() != shownUrl) LoadPreview(item.PreviewUrl());
}

void NewsItemView::LoadPreview(const std::string& url) {
  StopAllCoroutines();
  shownUrl.clear();
  preview->set_mainTexture(nullptr);
  if (url.empty()) return;
  StartCoroutine(NewsPictures::Load(url, [this, url](Ref<Texture2D> texture) {
    shownUrl = url;
    preview->set_mainTexture(texture);
  }));
}

}  // namespace quenzo
