/*
 * Components that adjust the look of the widget they sit on, or of widgets assigned to them. The
 * setters apply their stored values once in Start, as does the layout swap, which acts on the
 * Windows Store platform alone. The label follower works on every frame, and the shadow maker
 * waits for a flag, builds two copies of its label and then removes itself. They share no state.
 */
#include "game/menus/widgets/looks/widget_looks.h"

#include "engine/base/log.h"
#include "engine/base/mathf.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/platform/platform_info.h"

namespace quenzo {

QUENZO_REGISTER(LabelEndFollower);
QUENZO_REGISTER(WidgetAlphaSetter);
QUENZO_REGISTER(WidgetColorSetter);
QUENZO_REGISTER(WidgetSizeSetter);
QUENZO_REGISTER(LabelShadowClone);
QUENZO_REGISTER(PlatformLayoutSwap);
QUENZO_REGISTER(TextHolder);

void LabelEndFollower::Describe(Schema<LabelEndFollower>& schema) {
  schema.Field("label", &LabelEndFollower::label).Field("offset", &LabelEndFollower::offset);
}

void LabelEndFollower::Start() {
  sprite = GetComponent<UISprite>();
  // An assigned label wins; otherwise the parent's label is used. If the sprite or the label is
  // still missing, a warning is logged and Update does nothing.
  if (!label && transform()->parent()) label = transform()->parent()->GetComponent<UILabel>();
  if (!sprite) Log::Warning("{} has no sprite to move after its label", name());
  if (!label) Log::Warning("{} has no label to follow", name());
}

void LabelEndFollower::Update() {
  if (!sprite || !label) return;
  // Half the width reaches the end of a label centred on the sprite's parent: a width of 120 with
  // an offset of 10 puts the sprite at x = 70. Its local y and z are reset to 0 every frame.
  sprite->transform()->set_localPosition({offset + static_cast<float>(label->width()) / 2, 0, 0});
}

void WidgetAlphaSetter::Describe(Schema<WidgetAlphaSetter>& schema) {
  schema.Field("alpha", &WidgetAlphaSetter::alpha);
}

void WidgetAlphaSetter::Start() {
  // The object may carry a widget, a panel or both; whichever is present gets the alpha.
  if (const Ref<UIWidget> widget = GetComponent<UIWidget>()) widget->set_alpha(alpha);
  if (const Ref<UIPanel> panel = GetComponent<UIPanel>()) panel->set_alpha(alpha);
}

void WidgetColorSetter::Describe(Schema<WidgetColorSetter>& schema) {
  schema.Field("color", &WidgetColorSetter::color);
}

void WidgetColorSetter::Start() {
  if (const Ref<UIWidget> widget = GetComponent<UIWidget>()) widget->set_color(color);
}

void WidgetSizeSetter::Describe(Schema<WidgetSizeSetter>& schema) {
  schema.Field("size", &WidgetSizeSetter::size);
}

// Halves go to the even neighbour.
void WidgetSizeSetter::Start() {
  const Ref<UIWidget> widget = GetComponent<UIWidget>();
  if (!widget) return;
  // A size of 12.5 becomes 12, and 13.5 becomes 14.
  widget->set_width(Mathf::RoundToInt(size.x));
  widget->set_height(Mathf::RoundToInt(size.y));
}

void LabelShadowClone::Describe(Schema<LabelShadowClone>& schema) {
  schema.Field("applyPending", &LabelShadowClone::applyPending)
      .Field("shadowColor", &LabelShadowClone::shadowColor)
      .Field("shadowOffsetY", &LabelShadowClone::shadowOffsetY);
}

void LabelShadowClone::Update() {
  if (!applyPending) return;
  // Cleared whatever Apply finds, so an object without a label is tried once and not on every
  // frame.
  applyPending = false;
  Apply();
}

// Builds the shadow from two child copies drawn behind the label: for a label at depth 10, the
// coloured, shifted copy is at depth 9 and the unshifted one at depth 8.
void LabelShadowClone::Apply() {
  const Ref<UILabel> own = GetComponent<UILabel>();
  if (!own) return;
  // Both copies are made before either is placed under the label, so that neither holds the other.
  const Ref<GameObject> under = Instantiate(gameObject());
  const Ref<GameObject> shadow = Instantiate(gameObject());
  const auto place = [&](const Ref<GameObject>& copy, float y, int depthBelow) {
    // Removed at once, not at the end of the frame, so that the copy has no component left to make
    // copies of its own.
    DestroyImmediate(copy->GetComponent<LabelShadowClone>());
    copy->transform()->SetParent(transform(), false);
    // The copy brought this label's local scale along; as a child it would have that scale applied
    // twice.
    copy->transform()->set_localScale(Vector3::one);
    copy->transform()->set_localPosition({0, y, 0});
    const Ref<UILabel> label = copy->GetComponent<UILabel>();
    label->set_depth(own->depth() - depthBelow);
    return label;
  };
  place(shadow, shadowOffsetY, 1)->set_color(shadowColor);
  place(under, 0, 2);
  // Turned off only after copying, so the copies keep the label's effect and it is drawn behind
  // the plain text.
  own->set_effectStyle(UILabel::Effect::None);
  gameObject()->SetActive(false);
  gameObject()->SetActive(true);
  // The work is done once; the copies stay, and the component is no longer needed.
  Destroy(this);
}

void PlatformLayoutSwap::Describe(Schema<PlatformLayoutSwap>& schema) {
  schema.Field("spanSource", &PlatformLayoutSwap::spanSource)
      .Field("topSource", &PlatformLayoutSwap::topSource)
      .Field("spanTarget", &PlatformLayoutSwap::spanTarget)
      .Field("topTarget", &PlatformLayoutSwap::topTarget);
}

bool PlatformLayoutSwap::IsNotWindowsStore() {
  return PlatformInfo::get_Platform() != PlatformInfo::kWindowsStore;
}

void PlatformLayoutSwap::Start() {
  if (IsNotWindowsStore()) return;
  if (topSource && topTarget) {
    // The target takes over the source's anchor, and UpdateAnchors then applies it. This happens
    // before the sources are hidden below.
    topTarget->anchors.top = topSource->anchors.top;
    topTarget->UpdateAnchors();
  }
  if (spanSource && spanTarget) {
    spanTarget->anchors.top = spanSource->anchors.top;
    spanTarget->anchors.bottom = spanSource->anchors.bottom;
    spanTarget->UpdateAnchors();
  }
  // The sources are hidden even when no target is assigned to take their place.
  if (spanSource) spanSource->gameObject()->SetActive(false);
  if (topSource) topSource->gameObject()->SetActive(false);
}

void TextHolder::Describe(Schema<TextHolder>& schema) {
  schema.Field("text", &TextHolder::text);
}

}  // namespace quenzo
