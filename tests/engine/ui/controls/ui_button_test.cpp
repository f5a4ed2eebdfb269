#include "engine/ui/controls/ui_button.h"

#include <gtest/gtest.h>

#include "engine/ui/controls/ui_hit_area.h"

namespace quenzo {
namespace {

// Whether a button answers follows the hit area that its object has now, however often it is asked: one switched off,
// one taken away, one put in its place, and a copy's own.
TEST(UIButtonTest, AnswersByTheHitAreaItHasNow) {
  const Ref<GameObject> object = GameObject::Create();
  const Ref<UIButton> button = object->AddComponent<UIButton>();
  EXPECT_TRUE(button->isEnabled());
  const Ref<UIHitArea> area = UIHitArea::Of(object);
  EXPECT_TRUE(button->isEnabled());
  area->set_enabled(false);
  EXPECT_FALSE(button->isEnabled());
  area->set_enabled(true);
  EXPECT_TRUE(button->isEnabled());

  const Ref<UIButton> copy = Instantiate(button);
  copy->GetComponent<UIHitArea>()->set_enabled(false);
  EXPECT_FALSE(copy->isEnabled());
  EXPECT_TRUE(button->isEnabled());

  area->set_enabled(false);
  EXPECT_FALSE(button->isEnabled());
  DestroyImmediate(area);
  EXPECT_TRUE(button->isEnabled());
  object->AddComponent<UIHitArea>()->set_enabled(false);
  EXPECT_FALSE(button->isEnabled());

  button->set_isEnabled(true);
  EXPECT_TRUE(button->isEnabled());
  button->set_isEnabled(false);
  EXPECT_FALSE(button->isEnabled());
}

}  // namespace
}  // namespace quenzo
