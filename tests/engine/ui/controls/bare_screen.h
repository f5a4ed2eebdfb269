// A fixture with an empty interface whose units are screen pixels.
#pragma once

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/scene/frame_loop.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_input.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_widget.h"
#include "support/tidy_scene.h"
#include "support/ui_hands.h"

namespace quenzo {

class BareScreen : public testing::Test {
 protected:
  static constexpr Vector2 kMiddle{512, 384};

  BareScreen() {
    Display::Resize(1024, 768);
    root->AddComponent<UIRoot>();
    root->AddComponent<UIPanel>();
    const Ref<Camera> camera = Child(root)->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1;
    camera->nearClipPlane = -10;
    camera->gameObject()->AddComponent<UICamera>();
  }

  // The tests share a process when they are run together: each leaves the interface as it found it, its gates open,
  // no key held and none of the objects that it made at the top of the hierarchy left standing.
  ~BareScreen() override {
    UICamera::multiTouchGate = nullptr;
    UICamera::pressureGate = nullptr;
    UIInput::selection = nullptr;
    UIInput::current = nullptr;
    // Let go of what the test left held; the next test's first frame hears it. No frame is run here, since the test's
    // own members are gone and what it hooked up would hear of it.
    for (int code = 1; code < static_cast<int>(KeyCode::Mouse0); ++code) {
      if (Input::GetKey(static_cast<KeyCode>(code))) InputFeed::KeyUp(static_cast<KeyCode>(code));
    }
    for (int button = 0; button < 3; ++button) {
      if (Input::GetMouseButton(button)) InputFeed::MouseUp(button);
    }
  }

  static Ref<GameObject> Child(Ref<GameObject> parent, std::string name = "Child") {
    return GameObject::Create(std::move(name), parent->transform());
  }

  static Ref<GameObject> Box(Ref<GameObject> parent, Vector2 position, int width, int height) {
    const Ref<GameObject> box = Child(parent, "Box");
    box->transform()->set_localPosition(position);
    box->AddComponent<UIWidget>()->SetDimensions(width, height);
    return box;
  }

  // Declared before anything that the fixture makes.
  TidyScene tidy_;
  Ref<GameObject> root = GameObject::Create("Root");
};

}  // namespace quenzo
