#include "engine/ui/controls/ui_input.h"

#include "engine/ui/controls/bare_screen.h"
#include "engine/ui/ui_label.h"

namespace quenzo {
namespace {

using UIInputTest = BareScreen;

TEST_F(UIInputTest, TakingAndLeavingTheKeyboardAreAnnouncedOnceEach) {
  const Ref<GameObject> first = Box(root, {-100, 0}, 200, 40);
  const Ref<GameObject> second = Box(root, {100, 0}, 200, 40);
  const Ref<UIInput> a = first->AddComponent<UIInput>();
  const Ref<UIInput> b = second->AddComponent<UIInput>();
  FrameLoop::Step();
  std::vector<std::string> events;
  a->onSelect.Add(EventDelegate(a, [&] { events.push_back("a selected"); }));
  a->onDeselect.Add(EventDelegate(a, [&] { events.push_back("a deselected"); }));
  b->onSelect.Add(EventDelegate(b, [&] { events.push_back("b selected"); }));
  a->set_isSelected(true);
  a->set_isSelected(true);
  b->set_isSelected(true);
  EXPECT_EQ(events, (std::vector<std::string>{"a selected", "a deselected", "b selected"}));
}

}  // namespace
}  // namespace quenzo
