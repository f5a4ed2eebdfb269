/*
 * Checks styling of objects by name, the index of which renderers use a material, and the table of
 * texture sizes in bits. The styling and index tests spawn real objects and read their renderers
 * and bodies back, while the colour and format tests only call static lookups.
 */
#include "game/scene/surfaces/scene_resources.h"

#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_loop.h"
#include "game/core/json/json.h"
#include "game/scene/surfaces/texture_format_bits.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

TEST(NamedObjectStyler, KnowsElevenColoursAndGreyForTheRest) {
  // Names must match exactly: "Red" with a capital gets the same grey as an unknown or empty name.
  const std::pair<const char*, Color> colours[] = {
      {"red", {1, 0, 0, 1}},           {"clear", {0, 0, 0, 0}},          {"yellow", {1, 0.92156863f, 0.015686275f, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"mauve", {0.5f, 0.5f, 0.5f, 1}}, {"", {0.5f, 0.5f, 0.5f, 1}},
      {"Red", {0.5f, 0.5f, 0.5f, 1}}};
  for (const auto& [name, colour] : colours) {
    EXPECT_EQ(NamedObjectStyler::ColourByName(name), colour) << name;
  }
}

TEST(NamedObjectStyler, AnObjectThatOnlyNamesItselfTakesTheStyleBefore) {
  for (const char* name : {"Styled1", "Styled2"}) {
    SpawnObject("model: \"box 1 1 1 #808080\"\nRigidbody: {}")->set_name(name);
  }
  // The second entry gives no colour or drag, so it keeps blue and 2.5 from the entry before; the
  // order of the list matters.
  NamedObjectStyler::ApplyAll(
      Json::ParseOrNull(R"([{"name": "Styled1", "colour": "blue", "drag": 2.5}, {"name": "Styled2"}])").AsList());
  for (const char* name : {"Styled1", "Styled2"}) {
    const Ref<GameObject> object = GameObject::Find(name);
    EXPECT_EQ(object->GetComponentInChildren<Renderer>()->sharedMaterial()->color, Color(0, 0, 1, 1)) << name;
    EXPECT_FLOAT_EQ(object->GetComponent<Rigidbody>()->drag, 2.5f) << name;
  }
  // The reset must undo an inherited style too, which is why the second object is checked.
  NamedObjectStyler::ResetNumbered();
  EXPECT_FLOAT_EQ(GameObject::Find("Styled2")->GetComponent<Rigidbody>()->drag, 0);
}

TEST(SceneResourceIndex, ListsARendererOnceForAMaterialInTwoSlots) {
  const Ref<GameObject> box = SpawnObject("model: \"box 1 1 1 #ff0000\"");
  const Ref<Renderer> renderer = box->GetComponentInChildren<Renderer>();
  const Ref<Material> material = renderer->sharedMaterial();
  // One material fills two slots and the third is empty: the scan has to pass over the null and
  // still list the renderer once.
  renderer->sharedMaterials = {material, material, nullptr};
  SceneResourceIndex index;
  index.Scan();
  ASSERT_TRUE(index.materialUsers.contains(material));
  EXPECT_EQ(index.materialUsers.at(material).ToList(), std::vector{renderer});
  // Add returns false for a renderer already listed, which is what keeps the list free of repeats.
  EXPECT_FALSE(index.materialUsers.at(material).Add(renderer));
  EXPECT_FALSE(index.meshUsers.empty());
}

TEST(TextureFormatBits, KnowsTheFormatsItLists) {
  // Formats 6, 37 and -1 are not listed and give 0 bits, so a caller must expect a zero.
  const std::pair<int, int> bits[] = {{1, 8}, {3, 24}, {5, 32}, {6, 0}, {10, 4}, {30, 2}, {36, 8}, {37, 0}, {-1, 0}};
  for (const auto& [format, wanted] : bits) {
    EXPECT_EQ(TextureFormatBits::BitsPerTexel(format), wanted) << format;
  }
}

}  // namespace
}  // namespace quenzo
