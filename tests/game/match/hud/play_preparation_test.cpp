#include "game/match/hud/play_preparation.h"

#include <gtest/gtest.h>

#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "engine/scene/clones_ahead.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/resources.h"
#include "engine/scene/schema.h"
#include "engine/ui/drawing/ui_sheet.h"
#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/resource_paths.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/item_resources.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_model_data.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/hud/hud_item_buttons.h"
#include "game/match/hud/item_button_view.h"
#include "game/match/hud/match_hud.h"
#include "game/match/killer/opponent_info_window.h"
#include "game/match/player/held_item.h"
#include "game/match/player/killer_details.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/state/match_type.h"
#include "game/progression/appearance/character_preview.h"
#include "game/startup/asset_loader.h"
#include "game/storage/storage.h"
#include "protocol/realtime/messages.h"

namespace quenzo {
namespace {

// The HUD cloned as the match loads is the one the local body takes: asleep until then, woken where it is put, handed
// out once; and one that no body took goes with the match.
TEST(PlayPreparation, TheHudClonedAheadWakesWhenTakenAndIsHandedOutOnce) {
  MatchHud::Instance = nullptr;
  PlayPreparation::LoadAhead();
  EXPECT_FALSE(MatchHud::Instance) << "the HUD cloned ahead woke before it was taken";

  const Ref<GameObject> hud = PlayPreparation::TakeHud(MatchHud::kPosition);
  ASSERT_TRUE(hud);
  EXPECT_TRUE(hud->activeInHierarchy());
  EXPECT_EQ(hud->transform()->position(), MatchHud::kPosition);
  ASSERT_TRUE(MatchHud::Instance);
  EXPECT_EQ(MatchHud::Instance->transform()->root(), hud->transform());
  EXPECT_FALSE(PlayPreparation::TakeHud(MatchHud::kPosition));

  PlayPreparation::LoadAhead();
  PlayPreparation::DropHud();
  EXPECT_FALSE(PlayPreparation::TakeHud(MatchHud::kPosition));
  DestroyImmediate(hud);
}

// Each object under `top` as it stands: its place among its siblings by name, whether it is on, its layer, its local
// pose and its components, each enabled or not; and whether its scripts have woken.
std::string Outline(const Ref<Transform>& top, const std::string& indent = "") {
  const Ref<GameObject> object = top->gameObject();
  std::string line = fmt::format(
      "{}{} on={} in={} layer={} at={:.3f},{:.3f},{:.3f} turned={:.3f},{:.3f},{:.3f},{:.3f} "
      "scaled={:.3f},{:.3f},{:.3f}:",
      indent, object->name(), object->activeSelf(), object->activeInHierarchy(), object->layer(),
      top->localPosition().x, top->localPosition().y, top->localPosition().z, top->localRotation().x,
      top->localRotation().y, top->localRotation().z, top->localRotation().w, top->localScale().x, top->localScale().y,
      top->localScale().z);
  for (const Ref<Component>& component : object->components()) {
    const Ref<Behaviour> behaviour = component.As<Behaviour>();
    line += " " + component->GetType().name + (behaviour && !behaviour->isActiveAndEnabled() ? "(off)" : "");
  }
  line += "\n";
  for (const Ref<Transform>& child : top->children())
    line += Outline(child, indent + "  ");
  return line;
}

// What a HUD shows: its objects and parts as Outline gives them, with each widget's place, size, alpha as drawn, text
// and sprite.
std::string Looks(const Ref<GameObject>& hud) {
  std::string looks = Outline(hud->transform());
  for (const Ref<UIWidget>& widget : hud->GetComponentsInChildren<UIWidget>(true)) {
    const Vector3 at = widget->transform()->localPosition();
    looks += fmt::format("{} at={:.2f},{:.2f} size={}x{} alpha={:.3f}", widget->transform()->Path(), at.x, at.y,
                         widget->width(), widget->height(), widget->finalAlpha());
    if (const Ref<UILabel> label = widget.As<UILabel>()) looks += " text=" + label->text();
    if (const Ref<UISprite> sprite = widget.As<UISprite>()) looks += " sprite=" + sprite->spriteName();
    looks += "\n";
  }
  return looks;
}

// A HUD woken and started as the match loads is put away, drawing nothing and not yet the match's HUD; the body takes
// that one, and in play it shows what a HUD woken at the Play tap shows. Set aside as the armoury opens over the table,
// it is woken again as the armoury closes, and one that no body took goes with the match.
TEST(PlayPreparation, TheHudWokenAheadIsTheOneShownAndShowsAsOneWokenAtTheTap) {
  const bool wasMultiplayer = std::exchange(MatchType::Current().IsMultiplayer, true);
  LocalPlayerFlags::Current().watchingKiller = false;
  const auto huds = [] { return FindObjectsOfType<MatchHud>(true).size(); };
  const size_t none = huds();
  MatchHud::Instance = nullptr;
  PlayPreparation::LoadAhead();
  const Ref<GameObject> atTheTap = PlayPreparation::TakeHud(MatchHud::kPosition);
  ASSERT_TRUE(atTheTap);
  FrameLoop::StepFor(0.2f);
  const std::string expected = Looks(atTheTap);
  DestroyImmediate(atTheTap);
  ASSERT_FALSE(MatchHud::Instance);

  PlayPreparation::LoadAhead();
  ASSERT_TRUE(PlayPreparation::WakeHudAhead(MatchHud::kPosition));
  EXPECT_FALSE(PlayPreparation::WakeHudAhead(MatchHud::kPosition)) << "woken twice";
  EXPECT_TRUE(PlayPreparation::HoldsWokenHud());
  EXPECT_EQ(huds(), none + 1);
  const std::vector<Ref<MatchHud>> all = FindObjectsOfType<MatchHud>(true);
  const auto held = std::ranges::find_if(all, [](const Ref<MatchHud>& hud) { return !hud->isActiveAndEnabled(); });
  ASSERT_NE(held, all.end());
  const Ref<GameObject> heldHud = (*held)->transform()->root()->gameObject();
  FrameLoop::StepFor(0.2f);
  EXPECT_FALSE(MatchHud::Instance) << "the HUD woken ahead became the match's before the body took it";
  EXPECT_FALSE(heldHud->activeInHierarchy());

  PlayPreparation::SetHudAsideForArmoury();
  EXPECT_FALSE(heldHud) << "the armoury opened over a HUD woken for the loadout before it";
  EXPECT_EQ(huds(), none);
  PlayPreparation::WakeHudAgainAfterArmoury();
  EXPECT_TRUE(PlayPreparation::HoldsWokenHud());
  EXPECT_EQ(huds(), none + 1);
  PlayPreparation::WakeHudAgainAfterArmoury();
  EXPECT_EQ(huds(), none + 1) << "woken again without the armoury";

  const Ref<GameObject> taken = PlayPreparation::TakeHud(MatchHud::kPosition);
  ASSERT_TRUE(taken);
  EXPECT_FALSE(PlayPreparation::HoldsWokenHud());
  EXPECT_TRUE(taken->activeInHierarchy());
  ASSERT_TRUE(MatchHud::Instance);
  EXPECT_EQ(MatchHud::Instance->transform()->root(), taken->transform());
  EXPECT_EQ(huds(), none + 1) << "the body made a HUD of its own";
  FrameLoop::StepFor(0.2f);
  EXPECT_EQ(Looks(taken), expected);
  DestroyImmediate(taken);

  PlayPreparation::LoadAhead();
  PlayPreparation::WakeHudAhead(MatchHud::kPosition);
  PlayPreparation::DropHud();
  EXPECT_EQ(huds(), none);
  EXPECT_FALSE(PlayPreparation::TakeHud(MatchHud::kPosition));
  MatchType::Current().IsMultiplayer = wasMultiplayer;
}

// The weapon buttons of a HUD woken ahead are those of the loadout as it stands at the Play tap: a weapon put into the
// loadout at the table, without the armoury, shows as it does in a HUD woken at the tap.
TEST(PlayPreparation, TheHudWokenAheadShowsTheLoadoutAsItStandsAtTheTap) {
  const bool wasMultiplayer = std::exchange(MatchType::Current().IsMultiplayer, true);
  LocalPlayerFlags::Current().watchingKiller = false;
  const Ref<ItemManager> items = GameObject::CreateDormant("Items")->AddComponent<ItemManager>();
  const Ref<ItemManager> itemsBefore = std::exchange(ItemManager::sharedManager, items);
  const auto entryOf = [](const std::string& name) {
    return WeaponAmmo::NewEntry(Resources::Load<GameObject>(ResourcePaths::get_ItemResourceFolder() + name));
  };
  const ItemManager::Entries before = {entryOf(FixedWeapons::DefaultPrimaryName())};
  const ItemManager::Entries after = {entryOf(FixedWeapons::DefaultPrimaryName()),
                                      entryOf(FixedWeapons::DefaultBackupName()),
                                      entryOf(FixedWeapons::DefaultMeleeName())};
  for (const ItemManager::Entry& entry : after)
    ASSERT_TRUE(entry && entry->get_Item());
  MatchHud::Instance = nullptr;
  items->weaponSlots = after;
  PlayPreparation::LoadAhead();
  const Ref<GameObject> atTheTap = PlayPreparation::TakeHud(MatchHud::kPosition);
  ASSERT_TRUE(atTheTap);
  FrameLoop::StepFor(0.2f);
  const std::string expected = Looks(atTheTap);
  DestroyImmediate(atTheTap);

  items->weaponSlots = before;
  PlayPreparation::LoadAhead();
  ASSERT_TRUE(PlayPreparation::WakeHudAhead(MatchHud::kPosition));
  FrameLoop::StepFor(0.2f);
  items->weaponSlots = after;
  const Ref<GameObject> taken = PlayPreparation::TakeHud(MatchHud::kPosition);
  ASSERT_TRUE(taken);
  FrameLoop::StepFor(0.2f);
  EXPECT_EQ(Looks(taken), expected);
  DestroyImmediate(taken);

  ItemManager::sharedManager = itemsBefore;
  DestroyImmediate(items->gameObject());
  MatchType::Current().IsMultiplayer = wasMultiplayer;
}

// The first three consumables' buttons of a HUD as they read: the count of each, or "buy" where it offers one for sale.
std::string CountsShown(const Ref<GameObject>& hud) {
  std::string shown;
  const std::vector<Ref<GameObject>>& buttons = hud->GetComponentInChildren<HudItemButtons>(true)->itemButtons;
  for (size_t i = 0; i < 3 && i < buttons.size(); ++i) {
    const Ref<ItemButtonView> view = buttons[i]->GetComponent<ItemButtonView>();
    shown += (shown.empty() ? "" : ", ") +
             (view->buyObject && view->buyObject->activeSelf() ? std::string("buy") : view->countLabel->text());
  }
  return shown;
}

// What a HUD draws: the lines of Looks for its objects and widgets that are on. One woken ahead may keep a widget that
// it showed then, and hid at the tap, where its anchors put it.
std::string DrawnLooks(const Ref<GameObject>& hud) {
  std::string looks;
  for (const Ref<UIWidget>& widget : hud->GetComponentsInChildren<UIWidget>(true)) {
    if (!widget->isActiveAndEnabled()) continue;
    const Vector3 at = widget->transform()->localPosition();
    looks += fmt::format("{} at={:.2f},{:.2f} size={}x{} alpha={:.3f}", widget->transform()->Path(), at.x, at.y,
                         widget->width(), widget->height(), widget->finalAlpha());
    if (const Ref<UILabel> label = widget.As<UILabel>()) looks += " text=" + label->text();
    if (const Ref<UISprite> sprite = widget.As<UISprite>()) looks += " sprite=" + sprite->spriteName();
    looks += "\n";
  }
  return looks;
}

// The consumables' buttons of a HUD woken ahead count what the player holds at the Play tap: those bought or given at
// the table after the HUD woke show as they do in a HUD woken at the tap, and one he no longer holds is offered for
// sale again.
TEST(PlayPreparation, TheHudWokenAheadCountsTheConsumablesHeldAtTheTap) {
  const bool wasMultiplayer = std::exchange(MatchType::Current().IsMultiplayer, true);
  LocalPlayerFlags::Current().watchingKiller = false;
  MatchHud::Instance = nullptr;
  PlayPreparation::LoadAhead();
  const Ref<GameObject> atTheTap = PlayPreparation::TakeHud(MatchHud::kPosition);
  ASSERT_TRUE(atTheTap);
  std::vector<std::string> tags;
  for (const Ref<GameObject>& button : atTheTap->GetComponentInChildren<HudItemButtons>(true)->itemButtons)
    tags.push_back(HudItemButtons::CountTagOf(button));
  ASSERT_GE(tags.size(), 3u);
  std::vector<int> kept;
  for (const std::string& tag : tags)
    kept.push_back(Storage::GetInt(tag));
  // Before: none of the first and two of the others; at the tap three of the first, none of the second.
  const auto hold = [&](bool atTap) {
    for (size_t i = 0; i < tags.size(); ++i)
      Storage::SetInt(tags[i], i == 0 ? (atTap ? 3 : 0) : (i == 1 && atTap ? 0 : 2));
  };
  DestroyImmediate(atTheTap);
  hold(true);
  PlayPreparation::LoadAhead();
  const Ref<GameObject> fresh = PlayPreparation::TakeHud(MatchHud::kPosition);
  ASSERT_TRUE(fresh);
  FrameLoop::StepFor(0.2f);
  EXPECT_EQ(CountsShown(fresh), "3, buy, 2");
  const std::string expected = DrawnLooks(fresh);
  DestroyImmediate(fresh);

  hold(false);
  PlayPreparation::LoadAhead();
  ASSERT_TRUE(PlayPreparation::WakeHudAhead(MatchHud::kPosition));
  FrameLoop::StepFor(0.2f);
  hold(true);
  const Ref<GameObject> taken = PlayPreparation::TakeHud(MatchHud::kPosition);
  ASSERT_TRUE(taken);
  FrameLoop::StepFor(0.2f);
  EXPECT_EQ(CountsShown(taken), "3, buy, 2");
  EXPECT_EQ(DrawnLooks(taken), expected);
  DestroyImmediate(taken);

  for (size_t i = 0; i < tags.size(); ++i)
    Storage::SetInt(tags[i], kept[i]);
  MatchType::Current().IsMultiplayer = wasMultiplayer;
}

// The models of the weapon that players come in holding are cloned ahead for each other player the room holds, and
// their companions for each player, his own weapon's among them: with his own equipped first, as his body's frame
// does, every other player's copy still takes both from those made ahead. A copy's model taken from them is the one a
// fresh clone gives, awake, in the same place and parts, and past them fresh clones come as before.
TEST(PlayPreparation, TheWeaponModelsClonedAheadAreWhatAFreshCloneWouldBe) {
  const std::string path = ResourcePaths::get_ItemResourceFolder() + FixedWeapons::DefaultPrimaryName();
  const Ref<GameObject> weapon = Resources::Load<GameObject>(path);
  ASSERT_TRUE(weapon);
  const Ref<GameObject> companion = AssetLoader::Get(path + ResourcePaths::get_ItemResourceSuffix()).get_Asset();
  ASSERT_TRUE(companion);
  ClonesAhead::Drop();
  // A copy's model as the game cloned it before any was cloned ahead.
  const Ref<GameObject> fresh = Instantiate(weapon, Vector3::zero, Quaternion::identity);
  fresh->GetComponent<ItemPrefab>()->AttachData(companion);
  const std::string expected = Outline(fresh->transform());
  ASSERT_TRUE(fresh->GetComponent<ItemPrefab>()->get_Data());

  const int others = protocol::kMaxPlayersPerRoom - 1;
  EXPECT_EQ(PlayPreparation::CloneWeaponsAhead(), others);
  EXPECT_EQ(ClonesAhead::Waiting(weapon), others);
  EXPECT_EQ(ClonesAhead::Waiting(companion), others + 1);
  EXPECT_EQ(PlayPreparation::CloneWeaponsAhead(), 0) << "topped up past the room";
  // His own weapon, as HeldItem::Equip makes it: a fresh model with the companion of its kind.
  const Ref<GameObject> own = Instantiate(weapon, Vector3::zero, Quaternion::identity);
  own->GetComponent<ItemPrefab>()->AttachData(companion);
  EXPECT_EQ(ClonesAhead::Waiting(companion), others);

  std::vector<Ref<GameObject>> models;
  for (int model = 0; model <= others; ++model) {
    models.push_back(HeldItem::CloneCopyModel(weapon->GetComponent<ItemPrefab>()));
    ASSERT_TRUE(models.back());
    EXPECT_FALSE(models.back()->IsDormant());
    EXPECT_EQ(Outline(models.back()->transform()), expected) << "model " << model;
    const Ref<ItemModelData> data = models.back()->GetComponent<ItemPrefab>()->get_Data();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->transform()->parent(), models.back()->transform());
    EXPECT_EQ(ClonesAhead::Waiting(weapon), std::max(others - model - 1, 0));
    EXPECT_EQ(ClonesAhead::Waiting(companion), std::max(others - model - 1, 0));
  }
  PlayPreparation::CloneWeaponsAhead();
  PlayPreparation::DropBodies();
  EXPECT_EQ(ClonesAhead::Waiting(weapon), 0);
  for (const Ref<GameObject>& model : models)
    DestroyImmediate(model);
  DestroyImmediate(own);
  DestroyImmediate(fresh);
}

// The killer's window built as the match loads stays hidden with its figure made; the HUD takes it among its windows
// and prepares no other, and one that no HUD took goes with the match.
TEST(PlayPreparation, TheKillerWindowBuiltAheadIsTheOneTheHudTakes) {
  LocalPlayerFlags::Current().watchingKiller = false;
  ASSERT_TRUE(PlayPreparation::BuildKillerPanelAhead());
  ASSERT_TRUE(PlayPreparation::HoldsKillerPanel());
  PlayPreparation::LoadAhead();
  const Ref<GameObject> hud = PlayPreparation::TakeHud(MatchHud::kPosition);
  ASSERT_TRUE(hud && MatchHud::Instance);
  const size_t before = FindObjectsOfType<OpponentInfoWindow>(true).size();
  const Ref<OpponentInfoWindow> panel = MatchHud::Instance->get_KillerPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(FindObjectsOfType<OpponentInfoWindow>(true).size(), before) << "the HUD made a window of its own";
  EXPECT_FALSE(PlayPreparation::HoldsKillerPanel());
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->transform()->parent(), MatchHud::Instance->get_LazyPanelParent());
  EXPECT_EQ(MatchHud::Instance->get_KillerPanel(), panel);
  EXPECT_TRUE(panel->GetComponentInChildren<CharacterPreview>(true)) << "the killer's figure was not made ahead";
  DestroyImmediate(hud);

  const auto windows = [] { return FindObjectsOfType<OpponentInfoWindow>(true).size(); };
  const size_t withNone = windows();
  ASSERT_TRUE(PlayPreparation::BuildKillerPanelAhead());
  ASSERT_TRUE(PlayPreparation::BuildKillerPanelAhead());
  EXPECT_EQ(windows(), withNone + 1) << "a window built again left the last one behind";
  PlayPreparation::DropKillerPanel();
  EXPECT_FALSE(PlayPreparation::HoldsKillerPanel());
  EXPECT_EQ(windows(), withNone);
}

// The killer's figure built ahead holds the weapon that players come into play holding; each death's view shows its own
// killer's weapon in its hands, never the last killer's, and a killer with the weapon already held keeps that model.
TEST(PlayPreparation, TheKillersFigureBuiltAheadShowsTheWeaponOfThisDeathsKiller) {
  LocalPlayerFlags::Current().watchingKiller = false;
  const Ref<ItemManager> items = GameObject::Create("Items")->AddComponent<ItemManager>();
  for (int frame = 0; frame < 1000 && !items->get_LoadSynchronously(); ++frame) {
    FrameLoop::Step();
  }
  const ItemRecord* primary = ItemRegistry::GetByPrefabName(FixedWeapons::DefaultPrimaryName());
  ASSERT_TRUE(primary);
  const std::string starting = primary->Tag;
  // Another weapon with a model for the figure's hands.
  std::string other;
  for (const ItemRecord& record : ItemRegistry::get_Records()) {
    if (record.get_Tag() == starting || !ItemRegistry::LoadWeaponComponentOfTag(record.get_Tag())) continue;
    if (!Resources::Load<GameObject>(ItemResources::BuildResourcePath(record.PrefabName) +
                                     ResourcePaths::get_ItemResourceSuffix()))
      continue;
    other = record.get_Tag();
    break;
  }
  ASSERT_FALSE(other.empty());
  const auto modelOf = [](const std::string& tag) {
    return ItemRegistry::GetByTag(tag)->PrefabName + ResourcePaths::get_ItemResourceSuffix();
  };

  ASSERT_TRUE(PlayPreparation::BuildKillerPanelAhead());
  const Ref<OpponentInfoWindow> panel = PlayPreparation::TakeKillerPanel();
  ASSERT_TRUE(panel);
  const Ref<CharacterPreview> figure = panel->GetComponentInChildren<CharacterPreview>(true);
  ASSERT_TRUE(figure);
  EXPECT_EQ(figure->get_WeaponTag(), starting) << "the figure was not armed ahead";
  ASSERT_TRUE(figure->get_WeaponInstance());
  const Ref<GameObject> armedAhead = figure->get_WeaponInstance();

  const auto die = [&](const std::string& nickname, const std::string& weapon) {
    KillerDetails killer;
    killer.nickname = nickname;
    killer.weaponTag = weapon;
    panel->Show(killer);
    panel->ShowDetails(killer);
    FrameLoop::Step();
  };
  const auto held = [&] {
    const Ref<GameObject> weapon = figure->get_WeaponInstance();
    return weapon ? CommonUtils::GetCleanName(weapon) : std::string("none");
  };
  const auto named = [&] {
    const Ref<UILabel> label = panel->transform()->Find("Killer/Name")->GetComponent<UILabel>();
    return label->text();
  };
  die("First", starting);
  EXPECT_EQ(figure->get_WeaponInstance(), armedAhead) << "the weapon held ahead was cloned again";
  EXPECT_EQ(named(), "First");
  panel->Hide();

  die("Second", other);
  EXPECT_EQ(held(), modelOf(other));
  EXPECT_EQ(figure->get_WeaponAnchor()->childCount(), 1);
  EXPECT_EQ(named(), "Second");
  panel->Hide();

  die("Third", starting);
  EXPECT_EQ(held(), modelOf(starting)) << "the last killer's weapon stayed in the figure's hands";
  EXPECT_EQ(figure->get_WeaponAnchor()->childCount(), 1);
  EXPECT_EQ(named(), "Third");
  panel->Hide();
  DestroyImmediate(panel->gameObject());
  DestroyImmediate(items->gameObject());
}

// In a match the HUD lays the killer's window out where it shows, a while after it comes: the first death's window
// then shows each of its rectangles where they stood, and its frame only follows what the killer's details change.
TEST(PlayPreparation, TheKillerWindowIsLaidOutAheadWhereItShows) {
  LocalPlayerFlags::Current().watchingKiller = false;
  const bool wasMultiplayer = std::exchange(MatchType::Current().IsMultiplayer, true);
  ASSERT_TRUE(PlayPreparation::BuildKillerPanelAhead());
  PlayPreparation::LoadAhead();
  const Ref<GameObject> hud = PlayPreparation::TakeHud(MatchHud::kPosition);
  ASSERT_TRUE(hud && MatchHud::Instance);
  FrameLoop::StepFor(4);
  const Ref<OpponentInfoWindow> panel = MatchHud::Instance->get_KillerPanel();
  ASSERT_TRUE(panel);
  const std::vector<Ref<UIRect>> rects = panel->GetComponentsInChildren<UIRect>(true);
  std::vector<Rect> before;
  for (const Ref<UIRect>& rect : rects)
    before.push_back(rect->RectIn(hud->transform()));

  LocalPlayerFlags::Current().watchingKiller = true;
  panel->gameObject()->SetActive(true);
  FrameLoop::Step();
  int moved = 0;
  for (size_t k = 0; k < rects.size(); ++k) {
    if (!rects[k]->gameObject()->activeInHierarchy() || !rects[k]->isAnchored()) continue;
    const Rect now = rects[k]->RectIn(hud->transform());
    if (now != before[k]) {
      ++moved;
      ADD_FAILURE() << rects[k]->transform()->Path() << " moved as the window showed";
    }
  }
  EXPECT_EQ(moved, 0);
  panel->Hide();
  MatchType::Current().IsMultiplayer = wasMultiplayer;
  DestroyImmediate(hud);
}

// The line that asks for a click on the view shows in the frame after the body comes into play. It lies in a group
// with no rectangle of its own, so that its switch has only that group walked again for the lists of what is drawn,
// not the whole main panel, and it still stands where it is anchored on the main panel, centred, 212 below its top,
// on each shape of screen: where it stood directly on that panel.
TEST(PlayPreparation, TheHintToClickTheViewIsAGroupsOwnAndStandsWhereTheMainPanelPutsIt) {
  const bool wasMultiplayer = std::exchange(MatchType::Current().IsMultiplayer, true);
  const int wasWidth = Screen::width();
  const int wasHeight = Screen::height();
  LocalPlayerFlags::Current().watchingKiller = false;
  PlayPreparation::LoadAhead();
  const Ref<GameObject> hud = PlayPreparation::TakeHud(MatchHud::kPosition);
  ASSERT_TRUE(hud && MatchHud::Instance);
  FrameLoop::StepFor(0.2f);
  const Ref<Transform> main = MatchHud::Instance->transform()->Find("Main");
  ASSERT_TRUE(main);
  const Ref<UIWidget> panel = main->GetComponent<UIWidget>();
  ASSERT_TRUE(panel);
  // Each shape of screen that a match is played on.
  for (const auto [width, height] :
       {std::pair(1280, 720), std::pair(1024, 768), std::pair(960, 720), std::pair(1280, 800), std::pair(1600, 900),
        std::pair(640, 360), std::pair(1440, 720), std::pair(1920, 1080)}) {
    Display::Resize(width, height);
    FrameLoop::Step();
    const Rect area = panel->RectIn(main);
    for (const auto& [path, tall, below] : {std::tuple("Main/LookHints/ClickToLook", 48.f, 212.f),
                                            std::tuple("Main/LookHints/ClickToLookLow", 40.f, 396.f)}) {
      SCOPED_TRACE(std::string(path) + " on " + std::to_string(width) + "x" + std::to_string(height));
      const Ref<Transform> hint = MatchHud::Instance->transform()->Find(path);
      ASSERT_TRUE(hint);
      const Ref<Transform> group = hint->parent();
      EXPECT_FALSE(group->GetComponent<UIRect>()) << "its group has a rectangle, which a switch walks whole";
      EXPECT_EQ(group->parent(), main);
      hint->gameObject()->SetActive(true);
      FrameLoop::Step();
      const Ref<UIWidget> shown = hint->GetComponent<UIWidget>();
      ASSERT_TRUE(shown);
      EXPECT_EQ(shown->parent(), panel.As<UIRect>());
      const Rect placed = shown->RectIn(main);
      // Within a rounding of the HUD's scale, as the panel's space is found through the world.
      EXPECT_NEAR(placed.center().x, area.center().x, 0.01f);
      EXPECT_NEAR(placed.yMax(), area.yMax() - below, 0.01f);
      EXPECT_NEAR(placed.width, 640, 0.01f);
      EXPECT_NEAR(placed.height, tall, 0.01f);
      // Where it stood directly under the main panel, to the bit.
      const Rect inGroup = shown->RectIn(nullptr);
      hint->SetParent(main, false);
      shown->UpdateAnchors();
      EXPECT_EQ(shown->RectIn(nullptr), inGroup) << "it stands elsewhere than it did directly on the main panel";
      hint->SetParent(group, false);
      shown->UpdateAnchors();
      EXPECT_EQ(shown->RectIn(nullptr), inGroup);
      hint->gameObject()->SetActive(false);
    }
  }
  Display::Resize(wasWidth, wasHeight);
  MatchType::Current().IsMultiplayer = wasMultiplayer;
  DestroyImmediate(hud);
}

// The bars' badges pop and shrink as health and armour change: each of their pictures at each step of its size is
// kept aside as the match loads, outside the sheet, so that no frame of play paints one.
TEST(PlayPreparation, KeepsTheBarsBadgesAheadAtEachStepOfTheirSize) {
  UISheet& sheet = UISheet::Shared();
  sheet.DropKept();
  PlayPreparation::PaintAhead();
  // Three hearts and six shields at four steps of size, less what the sheet holds already.
  EXPECT_GE(sheet.keptWaiting(), 9 * 3);
  PlayPreparation::DropHud();
  EXPECT_EQ(sheet.keptWaiting(), 0);
}

// The streak badges' atlas comes with the player prefab, which start-up loads, and is painted only behind the match's
// loading screen, so that neither start-up nor the first badge shown paints it.
TEST(PlayPreparation, PaintsThePlayersBadgeAtlasAhead) {
  const Ref<UIAtlas> badges = Resources::Load<UIAtlas>("match/streak_badges");
  ASSERT_TRUE(badges);
  PlayPreparation::LoadAhead();
  EXPECT_TRUE(badges->painted());
  PlayPreparation::DropHud();
}

}  // namespace
}  // namespace quenzo
