/*
 * Shows a countdown entry for each running item effect and a short title when one starts. Each
 * frame the panel compares its entries with ItemEffectTimers: a newly running effect is shown,
 * announced and sorted into place, a running one ticks, and an ended one is hidden. Entries are
 * matched to effects by tag, and an entry's active flag is the only record of whether it was
 * already showing.
 */
#include "game/scene/widgets/effect_timer_panel.h"

#include "engine/ui/layout/ui_layout.h"
#include "engine/ui/tweens/ui_tweener.h"
#include "engine/ui/ui_label.h"
#include "game/localization/localizer.h"
#include "game/match/network/match_network_player.h"
#include "game/match/weapons/item_effect_timers.h"
#include "game/scene/effects/pooling.h"

namespace quenzo {
namespace {

constexpr float kRefreshSeconds = 0.25f;
constexpr float kWarningSeconds = 5;
constexpr float kTitleSeconds = 2;

}  // namespace

QUENZO_REGISTER(EffectTimerEntry);

void EffectTimerEntry::Describe(Schema<EffectTimerEntry>& schema) {
  schema.Required("effectTag", &EffectTimerEntry::effectTag).Required("label", &EffectTimerEntry::label);
}

QUENZO_REGISTER(EffectTimerPanel);

void EffectTimerPanel::Describe(Schema<EffectTimerPanel>& schema) {
  schema.Required("entries", &EffectTimerPanel::entries)
      .Required("titleTerms", &EffectTimerPanel::titleTerms)
      .Required("titleTermsAlternate", &EffectTimerPanel::titleTermsAlternate)
      .Required("layout", &EffectTimerPanel::layout)
      .Required("titleLabel", &EffectTimerPanel::titleLabel);
}

void EffectTimerEntry::Tick() {
  // The text is rebuilt only when this timer runs out, not on every frame.
  if (!RunsOut(refreshTimer)) return;
  refreshTimer = kRefreshSeconds;
  RefreshLabel();
}

void EffectTimerEntry::RefreshLabel() {
  const float remaining = ItemEffectTimers::instance->GetRemaining(effectTag);
  // 65.9 seconds left reads 1:05. The colour uses the unrounded time, so 5.5 reads 0:05 in white
  // and 5.0 reads the same in red.
  const int seconds = Mathf::FloorToInt(remaining);
  label->set_text(fmt::format("{}:{:02}", seconds / 60, seconds % 60));
  label->set_color(remaining <= kWarningSeconds ? Color::red : Color::white);
}

void EffectTimerEntry::Announce() {
  // The tween sits on the entry's first child; rewinding it before enabling replays it in full for
  // each new start.
  if (const auto tween = transform()->GetChild(0)->GetComponent<UITweener>()) {
    tween->ResetToBeginning();
    tween->set_enabled(true);
  }
}

void EffectTimerEntry::Hide() {
  gameObject()->SetActive(false);
  label->set_text("");
}

std::optional<size_t> EffectTimerPanel::IndexOf(const std::string& tag) const {
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i]->effectTag == tag) return i;
  }
  return std::nullopt;
}

void EffectTimerPanel::ShowEffect(const std::string& tag) {
  const std::optional<size_t> index = IndexOf(tag);
  if (!index) return;
  entries[*index]->Announce();
  RefreshOrder();
  titleLabel->set_text(
      Localizer::Get((MatchNetworkPlayer::OnPeacefulMap() ? titleTermsAlternate : titleTerms)[*index]));
  titleLabel->gameObject()->SetActive(true);
  titleTimer = kTitleSeconds;
}

// The layout sorts its children by name.
void EffectTimerPanel::RefreshOrder() {
  int place = 0;
  for (const std::string& tag : ItemEffectTimers::instance->startOrder) {
    // Only tags with an entry use up a number: if the second of three started effects has none,
    // the others become 0 and 1.
    if (const std::optional<size_t> index = IndexOf(tag)) entries[*index]->set_name(std::to_string(place++));
  }
  layout->Reposition();
}

void EffectTimerPanel::Update() {
  // Runs before the check below, so a title still goes away when there are no timers to ask.
  if (RunsOut(titleTimer)) titleLabel->gameObject()->SetActive(false);
  if (!ItemEffectTimers::instance) return;

  for (const Ref<EffectTimerEntry>& entry : entries) {
    // Read before the entry is activated, or a new effect could not be told from one already
    // showing.
    const bool isShown = entry->gameObject()->activeSelf();
    if (ItemEffectTimers::instance->HasTimer(entry->effectTag)) {
      entry->gameObject()->SetActive(true);
      if (!isShown) ShowEffect(entry->effectTag);
      entry->Tick();
    } else if (isShown) {
      entry->Hide();
      // The remaining entries keep their names, so they close the gap without changing order.
      layout->Reposition();
    }
  }
}

}  // namespace quenzo
