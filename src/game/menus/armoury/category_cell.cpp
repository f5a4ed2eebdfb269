#include "game/menus/armoury/category_cell.h"

#include "engine/render/texture_2d.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_texture.h"

namespace quenzo {
namespace {

// Grows the object by a quarter at once, and takes it back over a quarter of a second.
void PopScale(const Ref<Transform>& transform) {
  const Vector3 scale = transform->localScale();
  transform->set_localScale(scale * 1.25f);
  Tweens::To(transform, 0.25f,
             TweenParms().Prop(TweenProperties::LocalScale(transform), scale).Ease(EaseType::EaseInOutSine));
}

}  // namespace

QUENZO_REGISTER(CategoryModelView);
QUENZO_REGISTER(CategoryCell);

void CategoryModelView::Describe(Schema<CategoryModelView>& schema) {
  schema.Required("picture", &CategoryModelView::picture);
}

void CategoryModelView::set_shownObject(const Ref<Texture2D>& value) {
  shownObject = value;
  if (!picture) return;
  picture->set_mainTexture(value);
  picture->gameObject()->SetActive(static_cast<bool>(value));
}

void CategoryCell::Describe(Schema<CategoryCell>& schema) {
  schema.Field("modelAnchor", &CategoryCell::modelAnchor)
      .Field("emptyMarker", &CategoryCell::emptyMarker)
      .Field("modelView", &CategoryCell::modelView)
      .Field("model", &CategoryCell::model)
      .Method("OnToggled", &CategoryCell::OnToggled);
}

void CategoryCell::OnToggled() {
  const Ref<UIToggle> toggle = UIToggle::current;
  if (!model || !toggle || toggle->gameObject() != gameObject() || !toggle->value()) return;
  // A pop under way ends where it began, so that pops never add up.
  Tweens::Complete(model);
  PopScale(model);
}

}  // namespace quenzo
