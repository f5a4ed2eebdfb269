/*
 * Puts one inbox entry's caption and logo on the screen. The row owns the texture decoded from its
 * logo text, so both a new text and the row's end destroy the one it held.
 */
#include "game/online/friends/inbox_entry_view.h"

#include "engine/render/texture_2d.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/online/leaderboards/leaderboard_entry.h"

namespace quenzo {

QUENZO_REGISTER(InboxEntryView);

void InboxEntryView::Describe(Schema<InboxEntryView>& schema) {
  schema.Required("captionLabel", &InboxEntryView::captionLabel).Field("picture", &InboxEntryView::picture);
}

void InboxEntryView::SetCaption(const std::string& text) {
  captionLabel->set_text(text);
}

// A logo that is no small picture leaves the entry without one.
void InboxEntryView::SetExtraText(const std::string& text) {
  extraText = text;
  if (!picture) return;
  const Ref<Texture> previous = picture->mainTexture();
  const Ref<Texture2D> decoded = LeaderboardEntry::DecodeLogo(text);
  picture->set_mainTexture(decoded);
  // Comes after the widget has its new texture. A text that does not decode gives null here, and
  // the old picture still goes.
  if (previous && previous != decoded) Destroy(previous);
}

void InboxEntryView::OnDestroy() {
  if (picture && picture->mainTexture()) Destroy(picture->mainTexture());
}

}  // namespace quenzo
