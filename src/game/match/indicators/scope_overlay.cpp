/*
 * Draws a centred picture over the local player's view and fills two labels with saved numbers.
 * The overlay finds its network view first, since ownership decides both whether Start prepares
 * the drawing and whether OnGUI draws. One label reads Storage and follows language changes while
 * enabled; the other reads the device preferences once, at its start.
 */
#include "game/match/indicators/scope_overlay.h"

#include <fmt/format.h>

#include "engine/device/player_prefs.h"
#include "engine/net/network_view.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/immediate/gui.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/preference_keys.h"
#include "game/localization/localizer.h"
#include "game/match/hud/match_hud.h"
#include "game/storage/storage.h"

namespace quenzo {

QUENZO_REGISTER(ScopeOverlay);
QUENZO_REGISTER(StoredCountLabel);
QUENZO_REGISTER(ShownCountLabel);

void ScopeOverlay::Describe(Schema<ScopeOverlay>& schema) {
  schema.Required("overlay", &ScopeOverlay::overlay);
}

// Multiplying before dividing by 640 keeps the ratio in whole numbers: on a 1920x1080 screen a
// 960x640 texture becomes 1620x1080 at x 150, y 0. A picture wider than the screen gets a negative
// x and hangs over both sides.
Rect ScopeOverlay::ScreenRect(int screenWidth, int screenHeight, int textureWidth, int textureHeight) {
  const int width = textureWidth * screenHeight / 640;
  const int height = textureHeight * screenHeight / 640;
  return Rect(static_cast<float>((screenWidth - width) / 2), static_cast<float>((screenHeight - height) / 2),
              static_cast<float>(width), static_cast<float>(height));
}

// Offline every overlay is the player's own; in a match only that of the player's own body.
bool ScopeOverlay::IsOwn() const {
  return !MatchHud::IsMultiplayer() || (networkView && networkView->isMine());
}

void ScopeOverlay::Start() {
  // Has to come before IsOwn, which in a multiplayer match answers false while this is null.
  networkView = GetComponentInParent<NetworkView>();
  if (!IsOwn()) return;
  screenRect = ScreenRect(Screen::width(), Screen::height(), overlay->width(), overlay->height());
  menuState = GameObject::FindWithTag(kMenuStateTag);
  hudState = GameObject::FindWithTag(kHudStateTag);
}

void ScopeOverlay::OnGUI() {
  if (!IsOwn()) return;
  // An object that was not found by its tag counts as not showing.
  if ((menuState && menuState->activeInHierarchy()) || (hudState && hudState->activeInHierarchy())) return;
  GUI::DrawTexture(screenRect, overlay);
}

void StoredCountLabel::Describe(Schema<StoredCountLabel>& schema) {
  schema.Required("label", &StoredCountLabel::label)
      .Field("formatTerm", &StoredCountLabel::formatTerm)
      .Field("storageKey", &StoredCountLabel::storageKey);
}

void StoredCountLabel::OnEnable() {
  Localizer::LanguageChanged.Add(this, &StoredCountLabel::Refresh);
}

void StoredCountLabel::OnDisable() {
  Localizer::LanguageChanged.Remove(this, &StoredCountLabel::Refresh);
}

void StoredCountLabel::Refresh() {
  const int count = Storage::GetInt(storageKey);
  // Without a term the bare number is shown. A localized format is known only at run time, hence
  // fmt::runtime.
  label->set_text(formatTerm.empty() ? std::to_string(count)
                                     : fmt::format(fmt::runtime(Localizer::Get(formatTerm)), count));
}

void ShownCountLabel::Describe(Schema<ShownCountLabel>& schema) {
  schema.Required("label", &ShownCountLabel::label);
}

void ShownCountLabel::Start() {
  label->set_text(std::to_string(PlayerPrefs::GetInt(PreferenceKeys::get_BestArenaRunScorePrefKey(), 0)));
}

}  // namespace quenzo
