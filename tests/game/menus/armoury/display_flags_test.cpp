/*
 * Checks the lobby's display flags and the walk that applies a flag to a tree of objects. The
 * plain setters raise a shared event only on a change. The cached flag is read from PlayerPrefs
 * once, then answered from static state and written back when it changes. In the walk, a
 * ShaderSwitch on an object can keep it as it is, hide it, or name the shader it gets.
 */
#include <gtest/gtest.h>

#include "engine/device/player_prefs.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/shader_switch.h"

namespace quenzo {
namespace {

// Each part starts on the lit shader, the one that switching on must bring back. A null parent
// makes a root.
Ref<MeshRenderer> Part(const std::string& name, const Ref<GameObject>& parent) {
  const Ref<GameObject> object = GameObject::Create(name);
  if (parent) object->transform()->SetParent(parent->transform());
  const Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
  renderer->set_sharedMaterial(Material::Plain(shaders::kLit));
  return renderer;
}

// Reads the shader in use now, and any but the lit one comes out as "other".
std::string_view ShaderOf(const Ref<MeshRenderer>& renderer) {
  return renderer->material()->shader == Shader::Find(shaders::kLit) ? "Lit" : "other";
}

TEST(LobbyDisplayFlags, AFlagRaisesItsEventOnlyWhenItChanges) {
  int raised = 0;
  const auto count = [&] { ++raised; };
  LobbyHub::FlagsChanged.Add(count);
  LobbyHub::set_StaticFlag(true);  // On from the start.
  LobbyHub::set_ShowHats(true);
  EXPECT_EQ(raised, 0);
  LobbyHub::set_StaticFlag(false);
  LobbyHub::set_ShowHats(false);
  // One for each setter, as both raise the same event.
  EXPECT_EQ(raised, 2);
  EXPECT_FALSE(LobbyHub::get_StaticFlag());
}

TEST(LobbyDisplayFlags, TheCachedFlagIsReadOnceAndSavedOnAChange) {
  // Must be stored before the first read, which settles what later reads answer.
  PlayerPrefs::SetInt(LobbyHub::kCachedFlagKey, 1);
  EXPECT_TRUE(LobbyHub::GetCachedPrefsInt());
  // Later writes by others are not seen.
  PlayerPrefs::SetInt(LobbyHub::kCachedFlagKey, 0);
  EXPECT_TRUE(LobbyHub::GetCachedPrefsInt());
  int raised = 0;
  const auto count = [&] { ++raised; };
  LobbyHub::CachedFlagChanged.Add(count);
  // The cache still holds true while the store holds 0. The setter compares with the cache, so
  // this is no change and raises nothing.
  LobbyHub::SetCachedPrefsFlag(true);
  EXPECT_EQ(raised, 0);
  LobbyHub::SetCachedPrefsFlag(false);
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(LobbyHub::GetCachedPrefsInt());
  // The cache is false here, so setting true is a change, and it writes 1 over the 5.
  PlayerPrefs::SetInt(LobbyHub::kCachedFlagKey, 5);
  LobbyHub::SetCachedPrefsFlag(true);
  EXPECT_EQ(PlayerPrefs::GetInt(LobbyHub::kCachedFlagKey), 1);
}

TEST(LobbyDisplayFlags, AHierarchySwitchesShadersAsEachObjectAllows) {
  const Ref<MeshRenderer> root = Part("Root", nullptr);
  const Ref<MeshRenderer> plain = Part("Plain", root->gameObject());
  const Ref<MeshRenderer> kept = Part("Kept", plain->gameObject());
  // Kept hangs below Plain, which does switch, so this shows that an object can stay out although
  // its parent takes part.
  kept->gameObject()->AddComponent<ShaderSwitch>()->ignore = true;
  const Ref<MeshRenderer> shown = Part("Shown", root->gameObject());
  shown->gameObject()->AddComponent<ShaderSwitch>()->toggleActive = true;
  const Ref<MeshRenderer> own = Part("Own", root->gameObject());
  own->gameObject()->AddComponent<ShaderSwitch>()->offShader = std::string(shaders::kUnlitCutout);
  const Ref<GameObject> bare = GameObject::Create("Bare");
  // Has neither a renderer nor a ShaderSwitch; the walk has to get past it.
  bare->transform()->SetParent(root->transform());

  LobbyHub::ApplyFlagToHierarchy(root->transform(), false);
  EXPECT_EQ(root->material()->shader, Shader::Find(LobbyHub::kOffShader));
  EXPECT_EQ(plain->material()->shader, Shader::Find(LobbyHub::kOffShader));
  EXPECT_EQ(ShaderOf(kept), "Lit");
  EXPECT_FALSE(shown->gameObject()->activeSelf());
  // An object that is hidden is not given the off shader as well.
  EXPECT_EQ(ShaderOf(shown), "Lit");
  EXPECT_EQ(own->material()->shader, Shader::Find(shaders::kUnlitCutout));

  // The way back has to reach Shown while it is inactive, or nothing would activate it again.
  LobbyHub::ApplyFlagToHierarchy(root->transform(), true);
  EXPECT_EQ(ShaderOf(plain), "Lit");
  EXPECT_EQ(ShaderOf(own), "Lit");
  EXPECT_TRUE(shown->gameObject()->activeSelf());
}

}  // namespace
}  // namespace quenzo
