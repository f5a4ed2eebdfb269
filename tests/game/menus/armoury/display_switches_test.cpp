/*
 * Checks the switches that decide how much detail figures and gear are shown with. Two of them
 * report through one common event, while the gear switch has its own event and is backed by
 * PlayerPrefs, read once and then held in static state. ApplyToHierarchy carries an on or off
 * value down a tree, putting renderers on the plain shader or back on the lit one unless a
 * ShaderSwitch on the object says otherwise.
 */
#include "game/menus/armoury/display_switches.h"

#include <gtest/gtest.h>

#include "engine/device/player_prefs.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "game/menus/armoury/display_switches.h"
#include "game/menus/armoury/shader_switch.h"

namespace quenzo {
namespace {

// Builds one node of the test tree, lit to begin with, so that a later "Lit" means either left
// alone or put back.
Ref<MeshRenderer> Part(const std::string& name, const Ref<GameObject>& parent) {
  const Ref<GameObject> object = GameObject::Create(name);
  if (parent) object->transform()->SetParent(parent->transform());
  const Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
  renderer->set_sharedMaterial(Material::Plain(shaders::kLit));
  return renderer;
}

// Goes by the renderer's own material, which is what the walk is expected to change, and not by
// the shared one set in Part.
std::string_view ShaderOf(const Ref<MeshRenderer>& renderer) {
  return renderer->material()->shader == Shader::Find(shaders::kLit) ? "Lit" : "other";
}

TEST(DisplaySwitches, ASwitchRaisesItsEventOnlyWhenItChanges) {
  int raised = 0;
  const auto count = [&] { ++raised; };
  DisplaySwitches::Changed.Add(count);
  DisplaySwitches::set_DetailedFigures(true);  // On from the start.
  DisplaySwitches::set_ShowHats(true);
  EXPECT_EQ(raised, 0);
  DisplaySwitches::set_DetailedFigures(false);
  DisplaySwitches::set_ShowHats(false);
  // Both setters count into the same event, one each.
  EXPECT_EQ(raised, 2);
  EXPECT_FALSE(DisplaySwitches::get_DetailedFigures());
}

TEST(DisplaySwitches, TheGearSwitchIsReadOnceAndSavedOnAChange) {
  // The first read takes this value in, so it has to be in the store by then.
  PlayerPrefs::SetInt(DisplaySwitches::kDetailedGearKey, 1);
  EXPECT_TRUE(DisplaySwitches::get_DetailedGear());
  // Later writes by others are not seen.
  PlayerPrefs::SetInt(DisplaySwitches::kDetailedGearKey, 0);
  EXPECT_TRUE(DisplaySwitches::get_DetailedGear());
  int raised = 0;
  const auto count = [&] { ++raised; };
  DisplaySwitches::DetailedGearChanged.Add(count);
  // Compared with the remembered true and not with the stored 0, so nothing changes and no event
  // is raised.
  DisplaySwitches::set_DetailedGear(true);
  EXPECT_EQ(raised, 0);
  DisplaySwitches::set_DetailedGear(false);
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(DisplaySwitches::get_DetailedGear());
  // The remembered value is false by now. Setting true therefore counts as a change and saves a
  // plain 1 in place of the 5.
  PlayerPrefs::SetInt(DisplaySwitches::kDetailedGearKey, 5);
  DisplaySwitches::set_DetailedGear(true);
  EXPECT_EQ(PlayerPrefs::GetInt(DisplaySwitches::kDetailedGearKey), 1);
}

TEST(DisplaySwitches, AHierarchySwitchesShadersAsEachObjectAllows) {
  const Ref<MeshRenderer> root = Part("Root", nullptr);
  const Ref<MeshRenderer> plain = Part("Plain", root->gameObject());
  const Ref<MeshRenderer> kept = Part("Kept", plain->gameObject());
  // Set on a child of Plain: its parent changes shader and this one must not.
  kept->gameObject()->AddComponent<ShaderSwitch>()->ignore = true;
  const Ref<MeshRenderer> shown = Part("Shown", root->gameObject());
  shown->gameObject()->AddComponent<ShaderSwitch>()->toggleActive = true;
  const Ref<MeshRenderer> own = Part("Own", root->gameObject());
  // A shader named here is used in place of kPlainShader when the switch goes off.
  own->gameObject()->AddComponent<ShaderSwitch>()->offShader = std::string(shaders::kUnlitCutout);
  const Ref<GameObject> bare = GameObject::Create("Bare");
  // With no renderer to change, this object checks that the walk does not depend on finding one.
  bare->transform()->SetParent(root->transform());

  DisplaySwitches::ApplyToHierarchy(root->transform(), false);
  EXPECT_EQ(root->material()->shader, Shader::Find(DisplaySwitches::kPlainShader));
  EXPECT_EQ(plain->material()->shader, Shader::Find(DisplaySwitches::kPlainShader));
  EXPECT_EQ(ShaderOf(kept), "Lit");
  EXPECT_FALSE(shown->gameObject()->activeSelf());
  // Hiding takes the place of the shader change, so the material is still lit.
  EXPECT_EQ(ShaderOf(shown), "Lit");
  EXPECT_EQ(own->material()->shader, Shader::Find(shaders::kUnlitCutout));

  // Must follow the pass with false, as it undoes it: Shown is found though inactive, and Own
  // leaves its cut-out shader for the lit one.
  DisplaySwitches::ApplyToHierarchy(root->transform(), true);
  EXPECT_EQ(ShaderOf(plain), "Lit");
  EXPECT_EQ(ShaderOf(own), "Lit");
  EXPECT_TRUE(shown->gameObject()->activeSelf());
}

}  // namespace
}  // namespace quenzo
