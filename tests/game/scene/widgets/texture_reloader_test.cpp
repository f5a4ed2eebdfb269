#include "game/scene/widgets/texture_reloader.h"

#include <gtest/gtest.h>

#include "engine/base/content_node.h"
#include "engine/render/texture.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_texture.h"
#include "game/scene/widgets/asset_unloader.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

struct UnloadWatch {
  void OnUnloading() { emptyWhenUnloading = !widget->mainTexture(); }
  Ref<UITexture> widget;
  bool emptyWhenUnloading = false;
};

// A placed picture lets go of its texture before unused assets are unloaded, so that the unload can free it, and
// takes it back once the unload is over; while it is switched off it takes no part.
TEST(TextureReloader, APictureLetsGoForTheUnloadAndTakesItsTextureBack) {
  Resources::Define("ui/pictures/test_banner", "texture",
                    [] { return ContentNode::Parse("paint: |\n  size 4 4\n  frame 0..4 0..4 #ff4000\n"); });
  const Ref<GameObject> object = SpawnObject(
      "{name: Banner, UITexture: {texture: ui/pictures/test_banner}, TextureReloader: {textureName: test_banner}}");
  const Ref<UITexture> widget = object->GetComponent<UITexture>();
  FrameLoop::Step();
  ASSERT_TRUE(widget->mainTexture());
  UnloadWatch watch{widget};
  AssetUnloader::Unloading.Add(&watch, &UnloadWatch::OnUnloading);
  AssetUnloader::UnloadUnused();
  EXPECT_TRUE(watch.emptyWhenUnloading);
  ASSERT_TRUE(widget->mainTexture());
  EXPECT_EQ(widget->mainTexture()->name(), "test_banner");
  AssetUnloader::Unloading.Remove(&watch, &UnloadWatch::OnUnloading);

  object->SetActive(false);
  widget->set_mainTexture(nullptr);
  AssetUnloader::UnloadUnused();
  EXPECT_FALSE(widget->mainTexture());
}

}  // namespace
}  // namespace quenzo
