/*
 * Adds handlers to a delegate list, both as an owner with a method and as an owner with a lambda,
 * then checks which still run after a removal, the owner's destruction or a clone.
 */
#include "engine/ui/controls/event_delegate.h"

#include <gtest/gtest.h>

#include "engine/ui/controls/ui_button.h"

namespace quenzo {
namespace {

struct Counter : ScriptBehaviour {
  void Count() { ++count; }
  int count = 0;
};

Ref<Counter> NewCounter() {
  return GameObject::Create()->AddComponent<Counter>();
}

TEST(EventDelegateTest, HandlersAreKnownByTargetAndMethodAndEndWithTheirOwner) {
  const Ref<Counter> first = NewCounter();
  const Ref<Counter> second = NewCounter();
  int lambdaCalls = 0;
  EventDelegateList list;
  list.Add(first, &Counter::Count);
  list.Add(first, &Counter::Count);
  list.Add(second, &Counter::Count);
  // A lambda has no method to be named by, so the returned delegate is what removes it later. The
  // steps of 1 and 10 let the sum tell which lambda ran.
  const EventDelegate kept = list.Add(first, [&] { lambdaCalls += 1; });
  list.Add(second, [&] { lambdaCalls += 10; });
  list.Execute();
  EXPECT_EQ(first->count, 1);
  EXPECT_EQ(lambdaCalls, 11);

  EXPECT_TRUE(list.Remove(first, &Counter::Count));
  EXPECT_TRUE(list.Remove(kept));
  EXPECT_TRUE(list.Contains(second, &Counter::Count));
  // Takes both of the second owner's remaining handlers with it, the method and the lambda.
  DestroyImmediate(second);
  list.Execute();
  EXPECT_EQ(lambdaCalls, 11);
  EXPECT_TRUE(list.IsEmpty());
}

TEST(EventDelegateTest, ACloneDropsTheHandlersThatCodeAdded) {
  const Ref<UIButton> button = GameObject::Create()->AddComponent<UIButton>();
  button->onClick.Add(NewCounter(), &Counter::Count);
  EXPECT_TRUE(Instantiate(button)->onClick.IsEmpty());
  EXPECT_FALSE(button->onClick.IsEmpty());
}

}  // namespace
}  // namespace quenzo
