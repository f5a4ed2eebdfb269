#include "engine/ui/drawing/ui_scene.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <tuple>

#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/layers.h"
#include "engine/scene/script_behaviour.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"

namespace quenzo {
namespace {

// What the lists say of each node and of the order of drawing, by instance ids.
struct Lists {
  std::vector<std::vector<int>> nodes;
  std::vector<int> drawOrder;
  std::vector<int> widgetsDrawn;
  bool operator==(const Lists&) const = default;
};

Lists Read(UIScene& scene) {
  scene.Refresh();
  Lists lists;
  for (const UIScene::Node& node : scene.nodes()) {
    lists.nodes.push_back({node.rect.Id(), node.panel.Id(), node.widget.Id(), node.model.Id(), node.root.Id(),
                           node.parent, static_cast<int>(node.cameraDepth * 100), node.panelDepth, node.panelIndex,
                           node.depth});
  }
  lists.drawOrder = scene.drawOrder();
  for (const Ref<UIWidget>& widget : UIWidget::InDrawOrder()) {
    lists.widgetsDrawn.push_back(widget.Id());
  }
  return lists;
}

// Whether the order of drawing holds every node once, by its camera's depth, its panel's depth and place, its own
// depth and its place in the hierarchy.
bool DrawnInOrder(const UIScene& scene) {
  const std::vector<UIScene::Node>& nodes = scene.nodes();
  std::vector<int> order = scene.drawOrder();
  const auto key = [&nodes](int index) {
    const UIScene::Node& node = nodes[index];
    return std::tuple(node.cameraDepth, node.panelDepth, node.panelIndex, node.depth, index);
  };
  if (!std::ranges::is_sorted(order, {}, key)) return false;
  std::ranges::sort(order);
  std::vector<int> every(nodes.size());
  std::iota(every.begin(), every.end(), 0);
  return order == every;
}

std::string Describe(const Lists& lists) {
  std::string text;
  for (const std::vector<int>& node : lists.nodes)
    text += fmt::format("[{}] ", fmt::join(node, " "));
  return text +
         fmt::format("| order {} | drawn {}", fmt::join(lists.drawOrder, " "), fmt::join(lists.widgetsDrawn, " "));
}

// A part of an object that is not the interface's own.
class Note : public ScriptBehaviour {
 public:
  static void Describe(Schema<Note>&) {}
};

class Scene : public testing::Test {
 protected:
  void SetUp() override {
    Display::Resize(1024, 768);
    for (int each = 0; each < 2; ++each) {
      screens.push_back(Instantiate(Resources::Load<GameObject>("ui/theme/screen")));
      for (int group = 0; group < 3; ++group)
        Add(screens.back()->transform());
    }
    world = GameObject::Create("Crate");
    GameObject::Create("Lid", world->transform());
    FrameLoop::Step();
  }

  // A panel of widgets, one with a widget inside and one disabled, under `parent`.
  Ref<GameObject> Add(const Ref<Transform>& parent) {
    const Ref<GameObject> holder = GameObject::CreateDormant("Holder");
    const Ref<GameObject> object = Instantiate(BuildChild(holder, ContentNode::Parse(R"(
      UIPanel: {}
      children:
        - {UISprite: {sprite: white, size: 50}, children: [{UISprite: {sprite: white, size: 20}}]}
        - {UIWidget: {size: 30, enabled: false}, children: [{UISprite: {sprite: white, size: 10}}]}
        - {children: [{UISprite: {sprite: white, size: 40, depth: 2}}]})")),
                                               parent);
    DestroyImmediate(holder);
    return object;
  }

  // Every object of the screens and of the world, the roots first.
  std::vector<Ref<Transform>> Everything() const {
    std::vector<Ref<Transform>> all;
    for (const Ref<Transform>& root : GameObject::Roots()) {
      if (root->name() == "Crate" || root->GetComponentInChildren<UIRect>(true)) all.push_back(root);
    }
    for (size_t next = 0; next < all.size(); ++next) {
      for (const Ref<Transform>& child : all[next]->children())
        all.push_back(child);
    }
    return all;
  }

  std::vector<Ref<GameObject>> screens;
  Ref<GameObject> world;
};

// Whatever the hierarchy goes through, the lists that are mended where it changed are those that a walk of the whole
// would make: a widget shown, hidden, enabled, added, removed, moved to another parent, screen or the world, put in
// another place among its siblings, or given another depth or layer.
TEST_F(Scene, MendedListsAreThoseOfAWholeWalk) {
  UIScene& scene = UIScene::Shared();
  std::mt19937 random(7);
  const auto pick = [&random](const auto& among) { return among[random() % among.size()]; };
  const uint64_t mendedBefore = scene.mendings();
  for (int round = 0; round < 1500; ++round) {
    // Objects destroyed or taken out as roots are made up for.
    if (Everything().size() < 40) Add(pick(screens)->transform());
    const std::vector<Ref<Transform>> all = Everything();
    std::vector<Ref<Transform>> below;
    std::ranges::copy_if(all, std::back_inserter(below),
                         [](const Ref<Transform>& each) { return static_cast<bool>(each->parent()); });
    std::string done;
    for (int change = 0; change < 1 + static_cast<int>(random() % 3); ++change) {
      const Ref<Transform> object = pick(below);
      if (!object) continue;
      switch (random() % 10) {
        case 0:
          object->gameObject()->SetActive(!object->gameObject()->activeSelf());
          done += "switched " + object->Path() + "; ";
          break;
        case 1:
          if (const Ref<UIRect> rect = object->GetComponent<UIRect>()) {
            rect->set_enabled(!rect->enabled());
            done += "enabled " + object->Path() + "; ";
          }
          break;
        case 2: {
          const Ref<Transform> parent = pick(all);
          if (!parent || parent->IsChildOf(object)) break;
          object->SetParent(parent);
          done += "moved " + object->Path() + "; ";
          break;
        }
        case 3:
          object->SetSiblingIndex(static_cast<int>(random() % 4));
          done += "reordered " + object->Path() + "; ";
          break;
        case 4:
          if (const Ref<UIRect> rect = object->GetComponent<UIRect>()) {
            rect->set_depth(static_cast<int>(random() % 5) - 2);
            done += "deepened " + object->Path() + "; ";
          }
          break;
        case 5:
          Add(object);
          done += "added under " + object->Path() + "; ";
          break;
        case 6:
          done += "destroyed " + object->Path() + "; ";
          DestroyImmediate(object->gameObject());
          break;
        case 7:
          if (!object->GetComponent<UIWidget>()) {
            object->gameObject()->AddComponent<UISprite>()->set_spriteName("white");
            done += "gave a sprite to " + object->Path() + "; ";
          }
          break;
        case 8:
          if (const Ref<Note> note = object->GetComponent<Note>()) {
            DestroyImmediate(note);
            done += "took a note from " + object->Path() + "; ";
          } else {
            object->gameObject()->AddComponent<Note>();
            done += "gave a note to " + object->Path() + "; ";
          }
          break;
        default:
          object->gameObject()->set_layer(static_cast<int>(random() % 2) == 0 ? 0 : LayerMask::NameToLayer("UI"));
          done += "layered " + object->Path() + "; ";
          break;
      }
    }
    const Lists mended = Read(scene);
    scene.InvalidateOrder();
    const Lists whole = Read(scene);
    ASSERT_EQ(mended, whole) << "round " << round << ": " << done << "\nmended " << Describe(mended) << "\nwhole  "
                             << Describe(whole);
    ASSERT_TRUE(DrawnInOrder(scene)) << "round " << round << ": " << done << "\n" << Describe(whole);
    if (round % 10 == 0) FrameLoop::Step();
  }
  // Most rounds were mended, not walked whole.
  EXPECT_GT(scene.mendings() - mendedBefore, 750u);
}

// Markers shown and hidden one at a time in a group that has no panel or widget of its own, among many widgets before
// and after it and beside an empty group, give the lists that a walk of the whole would make.
TEST_F(Scene, AMarkerSwitchedInAGroupMendsTheListsAsAWholeWalk) {
  UIScene& scene = UIScene::Shared();
  const Ref<GameObject> main = GameObject::Create("Main", screens[1]->transform());
  main->AddComponent<UIPanel>();
  const auto sprites = [&main](int count) {
    for (int each = 0; each < count; ++each)
      GameObject::Create("Sprite", main->transform())->AddComponent<UISprite>()->set_spriteName("white");
  };
  sprites(75);
  const Ref<GameObject> group = GameObject::Create("Group", main->transform());
  const Ref<GameObject> empty = GameObject::Create("Empty", main->transform());
  sprites(75);
  std::vector<Ref<GameObject>> markers;
  for (int each = 0; each < 12; ++each) {
    const Ref<GameObject> holder = each % 3 == 0 ? GameObject::Create("Holder", group->transform()) : group;
    markers.push_back(GameObject::Create("Marker", holder->transform()));
    markers.back()->AddComponent<UISprite>()->set_spriteName("white");
    markers.back()->SetActive(each % 2 == 0);
  }
  const Ref<GameObject> lone = GameObject::Create("Lone", empty->transform());
  lone->AddComponent<UISprite>()->set_spriteName("white");
  lone->SetActive(false);
  FrameLoop::Step();
  const uint64_t mendedBefore = scene.mendings();
  std::mt19937 random(11);
  for (int round = 0; round < 400; ++round) {
    const Ref<GameObject> marker = round % 7 == 0 ? lone : markers[random() % markers.size()];
    marker->SetActive(!marker->activeSelf());
    // Now and then every marker goes, and the group's part holds no node.
    if (round % 50 == 25) {
      for (const Ref<GameObject>& each : markers)
        each->SetActive(false);
    }
    const Lists mended = Read(scene);
    scene.InvalidateOrder();
    const Lists whole = Read(scene);
    ASSERT_EQ(mended, whole) << "round " << round << "\nmended " << Describe(mended) << "\nwhole  " << Describe(whole);
  }
  // Each round was mended, not walked whole.
  EXPECT_EQ(scene.mendings() - mendedBefore, 400u);
}

// Markers shown and hidden several at once, in groups without a panel or widget of their own (the HUD's hit markers,
// its notices and its pointers), walk only their groups, beside a widget switched on the same screen and the last
// marker of a group taken away, and give the lists that a walk of the whole would make; a marker moved to another
// group among them climbs to the screen.
TEST_F(Scene, MarkersSwitchedInSeveralGroupsAtOnceWalkOnlyTheirGroups) {
  UIScene& scene = UIScene::Shared();
  const Ref<GameObject> main = GameObject::Create("Main", screens[1]->transform());
  main->AddComponent<UIPanel>();
  const auto sprite = [](const Ref<Transform>& parent) {
    const Ref<GameObject> object = GameObject::Create("Sprite", parent);
    object->AddComponent<UISprite>()->set_spriteName("white");
    return object;
  };
  std::vector<Ref<GameObject>> markers;
  std::vector<Ref<GameObject>> groups;
  std::vector<Ref<GameObject>> widgets;
  for (int each = 0; each < 5; ++each) {
    for (int before = 0; before < 30; ++before)
      widgets.push_back(sprite(main->transform()));
    groups.push_back(GameObject::Create("Group", main->transform()));
    const Ref<GameObject> nested = GameObject::Create("Nested", groups.back()->transform());
    for (int marker = 0; marker < 4; ++marker) {
      markers.push_back(sprite((marker % 2 == 0 ? groups.back() : nested)->transform()));
      markers.back()->SetActive(marker % 2 == 0);
    }
  }
  FrameLoop::Step();
  const uint64_t mendedBefore = scene.mendings();
  std::mt19937 random(5);
  uint64_t mostVisits = 0;
  for (int round = 0; round < 400; ++round) {
    std::string done;
    const int switches = 2 + static_cast<int>(random() % 3);
    for (int each = 0; each < switches; ++each) {
      const Ref<GameObject> marker = markers[random() % markers.size()];
      marker->SetActive(!marker->activeSelf());
      done += marker->transform()->parent()->name() + " ";
    }
    if (round % 9 == 4) {
      const Ref<GameObject> widget = widgets[random() % widgets.size()];
      widget->SetActive(!widget->activeSelf());
      done += "and a widget";
    }
    if (round % 50 == 30) {
      for (const Ref<GameObject>& marker : markers) {
        if (marker->transform()->IsChildOf(groups[1]->transform())) marker->SetActive(false);
      }
    }
    const bool moves = round % 40 == 20;
    if (moves)
      markers[random() % markers.size()]->transform()->SetParent(groups[random() % groups.size()]->transform());
    const uint64_t visitsBefore = scene.visits();
    const Lists mended = Read(scene);
    if (!moves && round % 9 != 4) mostVisits = std::max(mostVisits, scene.visits() - visitsBefore);
    scene.InvalidateOrder();
    const Lists whole = Read(scene);
    ASSERT_EQ(mended, whole) << "round " << round << ": " << done << "\nmended " << Describe(mended) << "\nwhole  "
                             << Describe(whole);
  }
  EXPECT_EQ(scene.mendings() - mendedBefore, 400u);
  // At most the groups of four switches, each with its nested group and markers: the screen holds over 170 objects.
  EXPECT_LE(mostVisits, 40u);
}

// Several changes in one frame among groups without a panel or widget of their own, nested up to three deep, under
// seeds of their own: markers and groups switched, moved between groups, put in another place among their siblings,
// destroyed, added, disabled and given another depth, a group switched with its markers, a group moved into another.
// Whatever mix a frame holds, the mended lists are those of a walk of the whole, drawn in order.
TEST_F(Scene, SeveralChangesAmongGroupsMendTheListsAsAWholeWalk) {
  UIScene& scene = UIScene::Shared();
  const Ref<GameObject> main = GameObject::Create("Main", screens[0]->transform());
  main->AddComponent<UIPanel>();
  const auto sprite = [](const Ref<Transform>& parent, const char* name) {
    const Ref<GameObject> object = GameObject::Create(name, parent);
    object->AddComponent<UISprite>()->set_spriteName("white");
    return object;
  };
  std::vector<Ref<GameObject>> groups;
  std::vector<Ref<GameObject>> markers;
  for (int each = 0; each < 4; ++each) {
    for (int before = 0; before < 6; ++before)
      sprite(main->transform(), "Sprite");
    groups.push_back(GameObject::Create("Group", main->transform()));
    groups.push_back(GameObject::Create("Nested", groups.back()->transform()));
    if (each % 2 == 0) groups.push_back(GameObject::Create("Deeper", groups.back()->transform()));
  }
  for (size_t each = 0; each < 3 * groups.size(); ++each) {
    markers.push_back(sprite(groups[each % groups.size()]->transform(), "Marker"));
    markers.back()->SetActive(each % 2 == 0);
  }
  FrameLoop::Step();
  const uint64_t mendedBefore = scene.mendings();
  int rounds = 0;
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    std::mt19937 random(seed);
    const auto pick = [&random](const auto& among) { return among[random() % among.size()]; };
    for (int round = 0; round < 150; ++round, ++rounds) {
      std::string done;
      const int changes = 2 + static_cast<int>(random() % 4);
      for (int change = 0; change < changes; ++change) {
        const Ref<GameObject> marker = pick(markers);
        const Ref<GameObject> group = pick(groups);
        switch (random() % 10) {
          case 0:
          case 1:
            marker->SetActive(!marker->activeSelf());
            done += "switched a marker of " + marker->transform()->parent()->name() + "; ";
            break;
          case 2:
            group->SetActive(!group->activeSelf());
            done += "switched " + group->name() + "; ";
            break;
          case 3:
            group->SetActive(false);
            for (const Ref<Transform>& child : group->transform()->children())
              child->gameObject()->SetActive(!child->gameObject()->activeSelf());
            group->SetActive(true);
            done += "switched " + group->name() + " with its markers; ";
            break;
          case 4:
            marker->transform()->SetParent(group->transform());
            done += "moved a marker to " + group->name() + "; ";
            break;
          case 5:
            marker->transform()->SetSiblingIndex(static_cast<int>(random() % 4));
            done += "reordered a marker of " + marker->transform()->parent()->name() + "; ";
            break;
          case 6:
            done += "destroyed a marker of " + marker->transform()->parent()->name() + "; ";
            DestroyImmediate(marker);
            std::erase(markers, marker);
            markers.push_back(sprite(group->transform(), "Marker"));
            done += "added one to " + group->name() + "; ";
            break;
          case 7: {
            const Ref<UIRect> rect = marker->GetComponent<UIRect>();
            rect->set_enabled(!rect->enabled());
            done += "enabled a marker of " + marker->transform()->parent()->name() + "; ";
            break;
          }
          case 8:
            marker->GetComponent<UIRect>()->set_depth(static_cast<int>(random() % 5) - 2);
            done += "deepened a marker of " + marker->transform()->parent()->name() + "; ";
            break;
          default: {
            // A group into another, or back under the panel, and now and then twice in the frame.
            const Ref<GameObject> into = pick(groups);
            if (into->transform()->IsChildOf(group->transform())) break;
            group->transform()->SetParent(random() % 3 == 0 ? main->transform() : into->transform());
            done += "moved " + group->name() + " to " + group->transform()->parent()->name() + "; ";
            break;
          }
        }
      }
      const uint64_t wholeBefore = scene.wholeBuilds();
      const Lists mended = Read(scene);
      // Mended, not made whole because the count of rectangles no longer matched: that would hide a fault.
      ASSERT_EQ(scene.wholeBuilds(), wholeBefore) << "seed " << seed << ", round " << round << ": " << done;
      scene.InvalidateOrder();
      const Lists whole = Read(scene);
      ASSERT_EQ(mended, whole) << "seed " << seed << ", round " << round << ": " << done << "\nmended "
                               << Describe(mended) << "\nwhole  " << Describe(whole);
      ASSERT_TRUE(DrawnInOrder(scene)) << "seed " << seed << ", round " << round << ": " << done;
      if (round % 10 == 0) FrameLoop::Step();
    }
  }
  // Nearly every round was mended: the few others changed nothing in the end.
  EXPECT_GT(scene.mendings() - mendedBefore, static_cast<uint64_t>(rounds) * 9 / 10);
}

// The last marker of a group moved to a group before it, with widgets between the two: both groups are walked as the
// panel holds them, and the marker is drawn once, where it went.
TEST_F(Scene, AMarkerMovedToAnEarlierGroupIsDrawnOnceWhereItWent) {
  UIScene& scene = UIScene::Shared();
  const Ref<GameObject> main = GameObject::Create("Main", screens[0]->transform());
  main->AddComponent<UIPanel>();
  const auto sprite = [](const Ref<Transform>& parent) {
    const Ref<GameObject> object = GameObject::Create("Sprite", parent);
    object->AddComponent<UISprite>()->set_spriteName("white");
    return object;
  };
  const Ref<GameObject> earlier = GameObject::Create("Earlier", main->transform());
  sprite(earlier->transform());
  sprite(main->transform());
  const Ref<GameObject> later = GameObject::Create("Later", main->transform());
  sprite(later->transform());
  const Ref<GameObject> moving = sprite(later->transform());
  FrameLoop::Step();
  const uint64_t wholeBefore = scene.wholeBuilds();
  moving->transform()->SetParent(earlier->transform());
  const Lists mended = Read(scene);
  // Not made whole because a rectangle was counted twice.
  EXPECT_EQ(scene.wholeBuilds(), wholeBefore);
  scene.InvalidateOrder();
  const Lists whole = Read(scene);
  EXPECT_EQ(mended, whole) << "mended " << Describe(mended) << "\nwhole  " << Describe(whole);
}

// A widget moved out of a panel that holds every node of its tree, to a plain object beside the panel, has the whole
// tree walked again, not the panel alone, whose part of the lists is the same. A disabled widget keeps its place in the
// lists, but the count of rectangles does not see it go.
TEST_F(Scene, AWidgetMovedOutOfAPanelThatHoldsItsWholeTreeIsDrawnWhereItWent) {
  UIScene& scene = UIScene::Shared();
  const Ref<GameObject> stand = GameObject::Create("Stand");
  const Ref<GameObject> shelf = GameObject::Create("Shelf", stand->transform());
  const Ref<GameObject> board = GameObject::Create("Board", stand->transform());
  board->AddComponent<UIPanel>();
  for (int each = 0; each < 3; ++each)
    GameObject::Create("Sprite", board->transform())->AddComponent<UISprite>()->set_spriteName("white");
  const Ref<GameObject> unseen = GameObject::Create("Unseen", board->transform());
  unseen->AddComponent<UISprite>()->set_enabled(false);
  FrameLoop::Step();
  const uint64_t wholeBefore = scene.wholeBuilds();
  unseen->transform()->SetParent(shelf->transform());
  const Lists mended = Read(scene);
  EXPECT_EQ(scene.wholeBuilds(), wholeBefore);
  scene.InvalidateOrder();
  const Lists whole = Read(scene);
  EXPECT_EQ(mended, whole) << "mended " << Describe(mended) << "\nwhole  " << Describe(whole);
}

// A widget switched on or off directly under a screen's panel, as a line of the HUD's feed or its reload ring is, or
// a plain object there given a widget or taken from it, walks only that object again, and gives the lists that a
// walk of the whole would make: first and last among its siblings, with a widget of its own under it, between a
// panel and a group, beside a switch in a group, and with its layer changed.
TEST_F(Scene, AWidgetSwitchedDirectlyUnderAPanelWalksOnlyItself) {
  UIScene& scene = UIScene::Shared();
  const Ref<GameObject> main = GameObject::Create("Main", screens[1]->transform());
  main->AddComponent<UIPanel>();
  std::vector<Ref<GameObject>> lines;
  std::vector<Ref<GameObject>> plain;
  std::vector<Ref<GameObject>> markers;
  for (int each = 0; each < 120; ++each) {
    const Ref<GameObject> line = GameObject::Create("Line", main->transform());
    if (each % 10 == 3) {
      plain.push_back(line);
    } else {
      line->AddComponent<UISprite>()->set_spriteName("white");
      lines.push_back(line);
    }
    if (each % 4 == 1) GameObject::Create("Icon", line->transform())->AddComponent<UISprite>()->set_spriteName("white");
    if (each % 30 == 7) Add(main->transform());
    if (each % 30 == 17) {
      const Ref<GameObject> group = GameObject::Create("Group", main->transform());
      for (int marker = 0; marker < 3; ++marker) {
        markers.push_back(GameObject::Create("Marker", group->transform()));
        markers.back()->AddComponent<UISprite>()->set_spriteName("white");
      }
    }
    line->SetActive(each % 3 != 0);
  }
  FrameLoop::Step();
  const uint64_t mendedBefore = scene.mendings();
  std::mt19937 random(3);
  uint64_t mostVisits = 0;
  for (int round = 0; round < 300; ++round) {
    std::string done;
    const Ref<GameObject> line = round % 11 == 0   ? lines.front()
                                 : round % 11 == 1 ? lines.back()
                                                   : lines[random() % lines.size()];
    switch (round % 5) {
      case 0:
      case 1:
      case 2:
        line->SetActive(!line->activeSelf());
        done = "switched a line";
        break;
      case 3: {
        const Ref<GameObject> object = plain[random() % plain.size()];
        if (const Ref<UISprite> sprite = object->GetComponent<UISprite>()) {
          DestroyImmediate(sprite);
          done = "took a widget away";
        } else {
          object->AddComponent<UISprite>()->set_spriteName("white");
          done = "gave a widget";
        }
        break;
      }
      default:
        line->set_layer(line->layer() == 0 ? 5 : 0);
        done = "changed a layer";
        break;
    }
    const bool several = round % 13 == 6;
    if (several) {
      const Ref<GameObject> marker = markers[random() % markers.size()];
      marker->SetActive(!marker->activeSelf());
      lines[random() % lines.size()]->SetActive(random() % 2 == 0);
      done += ", a marker and another line";
    }
    const uint64_t visitsBefore = scene.visits();
    const Lists mended = Read(scene);
    if (!several) mostVisits = std::max(mostVisits, scene.visits() - visitsBefore);
    scene.InvalidateOrder();
    const Lists whole = Read(scene);
    ASSERT_EQ(mended, whole) << "round " << round << ": " << done << "\nmended " << Describe(mended) << "\nwhole  "
                             << Describe(whole);
    ASSERT_TRUE(DrawnInOrder(scene)) << "round " << round << ": " << done;
  }
  EXPECT_EQ(scene.mendings() - mendedBefore, 300u);
  // The object and the widget under it: the panel holds over 130 objects.
  EXPECT_LE(mostVisits, 2u);
}

// Widgets directly under panels and under other widgets, and plain groups among them, through any mix of switches,
// layers, widgets given and taken, moves, reorders, destruction and creation over several frames: the lists mended
// frame after frame are those of a whole walk.
TEST_F(Scene, ChangesDirectlyUnderPanelsAndWidgetsMendTheListsOverSeveralFrames) {
  UIScene& scene = UIScene::Shared();
  const auto sprite = [](const Ref<Transform>& parent, const char* name) {
    const Ref<GameObject> object = GameObject::Create(name, parent);
    object->AddComponent<UISprite>()->set_spriteName("white");
    return object;
  };
  std::vector<Ref<GameObject>> parents;
  std::vector<Ref<GameObject>> objects;
  for (int screen = 0; screen < 2; ++screen) {
    const Ref<GameObject> main = GameObject::Create("Main", screens[screen]->transform());
    main->AddComponent<UIPanel>();
    parents.push_back(main);
    const Ref<GameObject> inner = GameObject::Create("Inner", main->transform());
    const Ref<UIPanel> clip = inner->AddComponent<UIPanel>();
    clip->set_depth(3 - screen);
    clip->set_clipping(UIPanel::Clipping::SoftClip);
    parents.push_back(inner);
    // A screen of its own within the screen.
    const Ref<GameObject> within = GameObject::Create("Within", main->transform());
    within->AddComponent<UIRoot>();
    parents.push_back(within);
    for (const Ref<GameObject>& parent : {main, inner, within}) {
      for (int each = 0; each < 6; ++each) {
        const Ref<GameObject> line = sprite(parent->transform(), "Line");
        objects.push_back(line);
        if (each % 3 == 1) {
          parents.push_back(line);
          objects.push_back(sprite(line->transform(), "Icon"));
        }
        if (each == 2) {
          const Ref<GameObject> group = GameObject::Create("Group", parent->transform());
          parents.push_back(group);
          objects.push_back(group);
          for (int marker = 0; marker < 2; ++marker)
            objects.push_back(sprite(group->transform(), "Marker"));
        }
        if (each == 4) objects.push_back(GameObject::Create("Plain", parent->transform()));
      }
    }
  }
  FrameLoop::Step();
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    std::mt19937 random(seed);
    const auto pick = [&random](const auto& among) { return among[random() % among.size()]; };
    std::string done;
    for (int round = 0; round < 120; ++round) {
      // Now and then more than can be set apart one by one.
      const int changes = round % 7 == 5 ? 17 + static_cast<int>(random() % 14) : 1 + static_cast<int>(random() % 8);
      for (int change = 0; change < changes; ++change) {
        const Ref<GameObject> object = pick(objects);
        if (!object) continue;
        switch (random() % 10) {
          case 0:
          case 1:
          case 2:
            object->SetActive(!object->activeSelf());
            done += "switched " + object->name() + " of " + object->transform()->parent()->name() + "; ";
            break;
          case 3:
            object->set_layer(object->layer() == 0 ? 5 : 0);
            done += "layered " + object->name() + "; ";
            break;
          case 4:
            if (const Ref<UISprite> own = object->GetComponent<UISprite>()) {
              DestroyImmediate(own);
              done += "took the widget of " + object->name() + "; ";
            } else {
              object->AddComponent<UISprite>()->set_spriteName("white");
              done += "gave a widget to " + object->name() + "; ";
            }
            break;
          case 5: {
            const Ref<GameObject> into = pick(parents);
            if (!into || into == object || into->transform()->IsChildOf(object->transform())) break;
            object->transform()->SetParent(into->transform());
            done += "moved " + object->name() + " to " + into->name() + "; ";
            break;
          }
          case 6:
            object->transform()->SetSiblingIndex(static_cast<int>(random() % 5));
            done += "reordered " + object->name() + "; ";
            break;
          case 7: {
            const Ref<GameObject> into = pick(parents);
            if (!into) break;
            objects.push_back(sprite(into->transform(), "New"));
            objects.back()->transform()->SetSiblingIndex(static_cast<int>(random() % 4));
            done += "made one under " + into->name() + "; ";
            break;
          }
          case 8:
            done += "destroyed " + object->name() + " of " + object->transform()->parent()->name() + "; ";
            DestroyImmediate(object);
            break;
          default: {
            const Ref<GameObject> parent = pick(parents);
            if (parent) parent->SetActive(!parent->activeSelf());
            if (parent) done += "switched parent " + parent->name() + "; ";
            break;
          }
        }
      }
      const uint64_t wholeBefore = scene.wholeBuilds();
      const Lists mended = Read(scene);
      // Mended, not made whole because the count of rectangles no longer matched: that would hide a fault.
      ASSERT_EQ(scene.wholeBuilds(), wholeBefore) << "seed " << seed << ", round " << round << ": " << done;
      done += "| ";
      if (round % 4 != 3) continue;
      scene.InvalidateOrder();
      const Lists whole = Read(scene);
      ASSERT_EQ(mended, whole) << "seed " << seed << ", round " << round << ": " << done << "\nmended "
                               << Describe(mended) << "\nwhole  " << Describe(whole);
      ASSERT_TRUE(DrawnInOrder(scene)) << "seed " << seed << ", round " << round;
      done.clear();
    }
  }
}

// A screen whose parts are shown and hidden over many frames walks only those parts again.
TEST_F(Scene, ShowingAndHidingAWidgetMendsTheLists) {
  UIScene& scene = UIScene::Shared();
  const Ref<GameObject> flash = screens[0]->GetComponentInChildren<UISprite>()->gameObject();
  const uint64_t wholeBefore = scene.wholeBuilds();
  for (int frame = 0; frame < 10; ++frame) {
    flash->SetActive(frame % 2 == 1);
    world->transform()->GetChild(0)->gameObject()->SetActive(frame % 2 == 0);
    FrameLoop::Step();
    const std::vector<Ref<UIWidget>> drawn = UIWidget::InDrawOrder();
    EXPECT_EQ(std::ranges::find(drawn, flash->GetComponent<UIWidget>()) != drawn.end(), frame % 2 == 1) << frame;
  }
  EXPECT_EQ(scene.wholeBuilds(), wholeBefore);
}

// A script put on a widget of a screen, or on the screen, and one that goes at the end of its frame, as one that has
// done its work, leave the lists as they are: there is nothing to mend. A camera put on a screen still mends them, as
// it gives the screen its depth.
TEST_F(Scene, AScriptAddedOrTakenAwayLeavesTheListsAsTheyAre) {
  UIScene& scene = UIScene::Shared();
  const Ref<GameObject> sprite = screens[0]->GetComponentInChildren<UISprite>()->gameObject();
  const Lists before = Read(scene);
  const uint64_t generation = scene.generation();
  const uint64_t mendedBefore = scene.mendings();
  const uint64_t wholeBefore = scene.wholeBuilds();
  for (const Ref<GameObject>& object : {sprite, screens[1]}) {
    const Ref<Note> note = object->AddComponent<Note>();
    FrameLoop::Step();
    Destroy(note);
    FrameLoop::Step();
    EXPECT_FALSE(object->GetComponent<Note>()) << object->Path();
  }
  EXPECT_EQ(scene.mendings(), mendedBefore);
  EXPECT_EQ(scene.wholeBuilds(), wholeBefore);
  EXPECT_EQ(scene.generation(), generation);
  EXPECT_EQ(Read(scene), before);

  const Ref<GameObject> holder = GameObject::Create("Own", screens[1]->transform());
  FrameLoop::Step();
  const uint64_t remadeBefore = scene.mendings() + scene.wholeBuilds();
  holder->AddComponent<Camera>()->depth = 7;
  FrameLoop::Step();
  const Lists mended = Read(scene);
  EXPECT_GT(scene.mendings() + scene.wholeBuilds(), remadeBefore);
  scene.InvalidateOrder();
  EXPECT_EQ(mended, Read(scene));
}

// Each part that the lists are made of, put on an object of a screen and taken away again, mends them as a walk of the
// whole would make them: a model, a screen within the screen, a camera that gives the screen its depth as the first
// the screen holds, a panel, and a widget itself.
TEST_F(Scene, APartOfTheListsAddedOrTakenAwayMendsThem) {
  struct Kind {
    const char* name;
    Ref<Component> (*add)(GameObject& object);
  };
  const Kind kKinds[] = {
      {"a renderer", [](GameObject& object) -> Ref<Component> { return object.AddComponent<MeshRenderer>(); }},
      {"a screen's root", [](GameObject& object) -> Ref<Component> { return object.AddComponent<UIRoot>(); }},
      {"a camera",
       [](GameObject& object) -> Ref<Component> {
         const Ref<Camera> camera = object.AddComponent<Camera>();
         camera->depth = 7;
         return camera;
       }},
      {"a panel", [](GameObject& object) -> Ref<Component> { return object.AddComponent<UIPanel>(); }},
      {"a widget",
       [](GameObject& object) -> Ref<Component> {
         const Ref<UISprite> sprite = object.AddComponent<UISprite>();
         sprite->set_spriteName("white");
         return sprite;
       }},
  };
  UIScene& scene = UIScene::Shared();
  for (const Kind& kind : kKinds) {
    const Ref<GameObject> bare = GameObject::Create("Bare", screens[1]->transform());
    bare->transform()->SetSiblingIndex(0);
    GameObject::Create("Inner", bare->transform())->AddComponent<UISprite>()->set_spriteName("white");
    FrameLoop::Step();
    const Lists before = Read(scene);
    const Ref<Component> part = kind.add(*bare);
    FrameLoop::Step();
    const Lists mended = Read(scene);
    EXPECT_NE(mended, before) << kind.name << " changed nothing of the lists";
    scene.InvalidateOrder();
    EXPECT_EQ(mended, Read(scene)) << kind.name << " added\nmended " << Describe(mended);

    Destroy(part);
    FrameLoop::Step();
    const Lists taken = Read(scene);
    scene.InvalidateOrder();
    EXPECT_EQ(taken, Read(scene)) << kind.name << " taken away\nmended " << Describe(taken);
    EXPECT_EQ(taken, before) << kind.name << " taken away";
    DestroyImmediate(bare);
    FrameLoop::Step();
  }
}

// A camera of the world switched on and off leaves the lists as they are, unless a screen is drawn by it: then its
// widgets take the camera's depth, as a whole walk gives them.
TEST_F(Scene, ACameraSwitchedRemakesTheListsOnlyForTheScreensItDraws) {
  UIScene& scene = UIScene::Shared();
  const Ref<Camera> eye = GameObject::Create("Eye")->AddComponent<Camera>();
  eye->cullingMask = 1 << LayerMask::NameToLayer("Default");
  eye->depth = 5;
  FrameLoop::Step();
  for (const bool drawsAScreen : {false, true}) {
    // A screen on the world's layer is not seen by its own camera, only by the world's.
    if (drawsAScreen) screens[1]->SetLayerRecursively(LayerMask::NameToLayer("Default"));
    FrameLoop::Step();
    for (int frame = 0; frame < 4; ++frame) {
      const uint64_t wholeBefore = scene.wholeBuilds();
      eye->gameObject()->SetActive(frame % 2 == 1);
      const Lists mended = Read(scene);
      EXPECT_EQ(scene.wholeBuilds() - wholeBefore, drawsAScreen ? 1u : 0u) << drawsAScreen << " " << frame;
      scene.InvalidateOrder();
      EXPECT_EQ(mended, Read(scene)) << drawsAScreen << " " << frame;
      FrameLoop::Step();
    }
  }
}

}  // namespace
}  // namespace quenzo
