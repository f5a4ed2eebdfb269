#include "game/match/hud/pickup_notice.h"

#include "engine/base/text.h"
#include "engine/scene/game_time.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_math.h"
#include "engine/ui/ui_rect.h"
#include "game/localization/localizer.h"
#include "game/match/hud/lone_player_notice.h"

namespace quenzo {
namespace {

constexpr float kFadeSeconds = 0.25f;

}  // namespace

QUENZO_REGISTER(PickupNotice);

void PickupNotice::Describe(Schema<PickupNotice>& schema) {
  schema.Required("label", &PickupNotice::label).Field("seconds", &PickupNotice::seconds);
}

void PickupNotice::Say(std::string_view term, const std::string& value) {
  if (!Instance) return;
  Instance->Show(Text::Format(Localizer::Get(term), value));
}

void PickupNotice::Say(std::string_view term, const std::string& value, const std::string& second) {
  if (!Instance) return;
  Instance->Show(Text::Format(Localizer::Get(term), value, second));
}

void PickupNotice::SayCount(std::string_view term, int count) {
  if (!Instance) return;
  Instance->Show(Text::Format(Localizer::GetForCount(term, count), std::to_string(count)));
}

void PickupNotice::Awake() {
  Instance = this;
  if (const Ref<UIRect> place = GetComponent<UIRect>()) placedHeight = place->anchors.centerY.absolute;
  label->gameObject()->SetActive(false);
}

void PickupNotice::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void PickupNotice::Show(const std::string& text) {
  Place();
  label->set_text(text);
  label->set_alpha(1);
  label->gameObject()->SetActive(true);
  shownAt = Time::time();
}

// The lone player's panel stands where the line does: while it shows, the line stands just under it, where it is read,
// and in its own place again once the panel has gone.
void PickupNotice::KeepClearOfTheLonePanel() {
  constexpr float kGap = 6;
  const Ref<UIRect> place = GetComponent<UIRect>();
  if (!place || !place->anchors.centerY.active) return;
  place->anchors.centerY.absolute = placedHeight;
  place->UpdateAnchors();
  const Ref<LonePlayerNotice> lone = FindObjectOfType<LonePlayerNotice>();
  const Ref<GameObject> panel = lone ? lone->get_ShownPanel() : nullptr;
  if (!panel) return;
  const Bounds box = UIMath::CalculateRelativeWidgetBounds(transform(), panel->transform());
  const float half = static_cast<float>(label->height()) / 2;
  if (box.min().y >= half || box.max().y <= -half) return;
  place->anchors.centerY.absolute = placedHeight + box.min().y - half - kGap;
  place->UpdateAnchors();
}

// The announcer's lines of a score stand just under the line: while any shows, the line stands clear above them, so
// that a pickup in the moment of a kill and its points are both read.
void PickupNotice::KeepClearOfTheAnnouncer() {
  constexpr float kGap = 4;
  const Ref<UIRect> place = GetComponent<UIRect>();
  const Ref<Transform> parent = transform()->parent();
  if (!place || !place->anchors.centerY.active || !parent) return;
  const Ref<Transform> lines = parent->Find("AnnouncerLines");
  if (!lines || !lines->gameObject()->activeInHierarchy()) return;
  bool anyShown = false;
  for (int i = 0; i < lines->childCount(); ++i)
    anyShown = anyShown || lines->GetChild(i)->gameObject()->activeSelf();
  if (!anyShown) return;
  const Bounds box = UIMath::CalculateRelativeWidgetBounds(transform(), lines);
  const float half = static_cast<float>(label->height()) / 2;
  if (box.min().y >= half || box.max().y <= -half) return;
  place->anchors.centerY.absolute += box.max().y + half + kGap;
  place->UpdateAnchors();
}

void PickupNotice::Place() {
  KeepClearOfTheLonePanel();
  KeepClearOfTheAnnouncer();
}

std::string PickupNotice::get_Text() const {
  return label->gameObject()->activeSelf() ? label->text() : std::string();
}

void PickupNotice::Update() {
  if (!label->gameObject()->activeSelf()) return;
  Place();
  const float age = Time::time() - shownAt;
  if (age >= seconds + kFadeSeconds) {
    label->gameObject()->SetActive(false);
  } else if (age > seconds) {
    label->set_alpha(1 - (age - seconds) / kFadeSeconds);
  }
}

}  // namespace quenzo
