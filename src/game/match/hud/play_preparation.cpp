#include "game/match/hud/play_preparation.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/guard.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/net/rooms/room.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/clones_ahead.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/resources.h"
#include "engine/ui/drawing/ui_batcher.h"
#include "engine/ui/drawing/ui_scene.h"
#include "engine/ui/drawing/ui_sheet.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/definitions/resource_paths.h"
#include "game/items/gadgets/gadget_category.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/tables/item_tables.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/widgets/weapon_icon_set.h"
#include "game/match/hud/hud_item_element.h"
#include "game/match/hud/hud_weapon_slots.h"
#include "game/match/hud/item_button_view.h"
#include "game/match/hud/match_hud.h"
#include "game/match/killer/item_offer_row.h"
#include "game/match/killer/opponent_info_window.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/screen_flash.h"
#include "game/match/player_parts/name_plate.h"
#include "game/match/player_parts/sprite_frame_display.h"
#include "game/match/scoring/score_event_table.h"
#include "game/menus/popups/popup_window.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/quests/quest_book.h"
#include "game/startup/asset_loader.h"

namespace quenzo {
namespace {

// In the killer's window: the icons of its offers' prices, which show coins or gems by the item.
constexpr std::string_view kOfferPriceIcons[] = {"Offers/Weapon/Buy/Icon", "Offers/SuggestionA/Buy/Icon",
                                                 "Offers/SuggestionB/Buy/Icon"};

// Cloning the HUD is half of its cost in the frame that builds the body; the other half, waking it, stays there.
Ref<GameObject>& ClonedHud() {
  static Ref<GameObject>& hud = *new Ref<GameObject>;
  return hud;
}

// Brings the HUD that it is put beside into play as it starts, and goes.
class HudComingIntoPlay : public ScriptBehaviour {
 public:
  static void Describe(Schema<HudComingIntoPlay>&) {}

  Ref<MatchHud> hud;

 private:
  void Start() override {
    if (hud) hud->ComeIntoPlay();
    Destroy(this);
  }
};
QUENZO_REGISTER(HudComingIntoPlay);

// Whether a HUD woken ahead was destroyed as the armoury opened over the table, to be woken again as it closes.
bool& HudSetAside() {
  static bool aside = false;
  return aside;
}

// The players that the room holds, or as many as any room may where none is known.
int PlacesInRoom() {
  const Ref<Room> room = RoomNetwork::room();
  return room && room->maxPlayers() > 0 ? std::min(room->maxPlayers(), protocol::kMaxPlayersPerRoom)
                                        : protocol::kMaxPlayersPerRoom;
}

Ref<OpponentInfoWindow>& BuiltKillerPanel() {
  static Ref<OpponentInfoWindow>& panel = *new Ref<OpponentInfoWindow>;
  return panel;
}

}  // namespace

int PlayPreparation::LoadAhead() {
  int loaded = 0;
  const auto load = [&](std::string_view what, const std::function<bool()>& step) {
    Guard(nullptr, what, [&] { loaded += step() ? 1 : 0; });
  };
  Ref<GameObject> hud;
  load("loading the HUD ahead",
       [&] { return static_cast<bool>(hud = Resources::Load<GameObject>(MatchHud::kPrefab)); });
  DropHud();
  if (hud) Guard(nullptr, "cloning the HUD ahead", [&] { ClonedHud() = InstantiateDormant(hud); });
  for (int slot = 0; slot < HudWeaponSlots::kSpecialCount; ++slot) {
    load("loading a weapon's picture ahead", [&] { return static_cast<bool>(HudWeaponSlots::SlotPicture(slot)); });
  }
  for (const GadgetCategory slot : {GadgetCategory::Throwing, GadgetCategory::Tools, GadgetCategory::Support}) {
    load("loading a gadget's picture ahead", [&] { return static_cast<bool>(HudItemElement::SlotPicture(slot)); });
  }
  if (hud) {
    for (const Ref<ItemButtonView>& button : hud->GetComponentsInChildren<ItemButtonView>(true)) {
      load("loading a consumable's picture ahead",
           [&] { return static_cast<bool>(ItemButtonView::PictureOf(button->get_ItemTag())); });
    }
  }
  // A player's streak badge is painted the first time the player prefab's atlas shows one.
  if (const Ref<GameObject> player = Resources::Load<GameObject>(PlayerController::kPrefab)) {
    for (const Ref<SpriteFrameDisplay>& display : player->GetComponentsInChildren<SpriteFrameDisplay>(true)) {
      load("painting a badge's atlas ahead", [&] {
        display->PaintAhead();
        return true;
      });
    }
  }
  // The body's announcer takes the sounds of the score's events as it starts.
  for (const auto& [icon, sound] : ScoreEventTable::soundByIcon()) {
    load("loading a score event's sound ahead", [&] { return static_cast<bool>(Resources::Load<AudioClip>(sound)); });
  }
  // The HUD's weapon buttons take their crosshair's pictures from this table as the body takes its first weapon.
  load("reading the crosshairs' table ahead", [] { return !WeaponIconSet::LoadIconCatalog().empty(); });
  // The local body's set-up puts this overlay over his screen.
  load("loading the screen flash's overlay ahead",
       [] { return static_cast<bool>(Resources::Load<GameObject>(ScreenFlash::kOverlayPrefab)); });
  // Each life in play refills the armour of the pieces worn from what each gives below its tier.
  load("finding the armour of each piece ahead", [] {
    ItemCategoryTable::PrepareArmourCache();
    return true;
  });
  // The body's looks name the chosen pet from the collection, which is read the first time it is asked for.
  load("reading the pet collection ahead", [] { return static_cast<bool>(DefinitionCollection::get_Instance()); });
  // A death names its killer with his rank's icon, painted the first time a rank is named.
  for (int level = 1; level <= PlayerExperience::kMaxLevel; ++level) {
    load("painting a rank's icon ahead", [&] { return static_cast<bool>(ItemTables::RankIcon(level)); });
  }
  load("loading the killer's panel ahead",
       [&] { return static_cast<bool>(Resources::Load<GameObject>(MatchHud::kKillerPanelPrefab)); });
  // Weighing the offers loads each weapon's component on the way.
  OpponentInfoWindow::Suggestions offers;
  Guard(nullptr, "weighing the killer's offers ahead", [&] { offers = OpponentInfoWindow::Suggest(); });
  for (const std::string& tag : {offers.first, offers.second}) {
    if (tag.empty()) continue;
    load("loading an offer's picture ahead", [&] { return static_cast<bool>(ItemOfferRow::PictureOf(tag)); });
  }
  return loaded;
}

int PlayPreparation::PaintAhead() {
  int painted = 0;
  const Ref<GameObject> hud = Resources::Load<GameObject>(MatchHud::kPrefab);
  if (!hud) return painted;
  Guard(nullptr, "painting the HUD ahead", [&] {
    // The stick's large rings would take the sheet's room from what the first frames show. What the HUD shows only
    // now and then in play, the bars' badges as they pop and shrink, is kept aside until each is first shown, rather
    // than painted into the sheet, whose spared room the HUD and the windows fill.
    painted += UIBatcher::Shared().PaintAhead(hud, MatchHud::kPosition, {MatchHud::kTouchStick}, {}, {},
                                              MatchHud::LooksInPlay());
  });
  // After the HUD, which the first frames show, the killer's window, which the first death opens: laid out in the
  // HUD's place for windows, where the match shows it, with its offers' prices in coins and in gems.
  Guard(nullptr, "painting the killer's window ahead", [&] {
    if (const Ref<GameObject> window = Resources::Load<GameObject>(MatchHud::kKillerPanelPrefab)) {
      const auto showPrices = [](GameObject& copy) {
        bool coins = true;
        for (const std::string_view path : kOfferPriceIcons) {
          const Ref<Transform> icon = copy.transform()->Find(path);
          const Ref<UISprite> sprite = icon ? icon->GetComponent<UISprite>() : nullptr;
          if (sprite) ItemOfferRow::ShowCurrencyIcon(*sprite, coins);
          coins = !coins;
        }
      };
      painted += UIBatcher::Shared().PaintAhead(hud, MatchHud::kPosition, {MatchHud::kTouchStick},
                                                {{MatchHud::kWindowsPath, window, showPrices}});
    }
  });
  // A quest that reaches a stage in the match says so in a notice with the quest's picture.
  Guard(nullptr, "painting the quests' notices ahead", [&] {
    if (!QuestBook::get_HasInstance()) return;
    std::vector<std::string> sprites;
    for (const std::unique_ptr<Quest>& quest : QuestBook::get_Instance()->get_Quests()) {
      const std::string& sprite = quest->get_Definition().SpriteName;
      if (quest->get_IsCompleted() || sprite.empty() || std::ranges::find(sprites, sprite) != sprites.end()) continue;
      sprites.push_back(sprite);
    }
    painted += PopupWindow::PaintNoticesAhead(sprites);
  });
  return painted;
}

bool PlayPreparation::WakeHudAhead(Vector3 position) {
  const Ref<GameObject> hud = ClonedHud();
  if (!hud || !hud->IsDormant()) return false;
  const Ref<MatchHud> matchHud = hud->GetComponentInChildren<MatchHud>(true);
  if (!matchHud) return false;
  // Until the body takes it, the match's HUD is none, as it was before this one woke, and what its start begins in
  // play waits (MatchHud::ComeIntoPlay).
  const Ref<MatchHud> before = MatchHud::Instance;
  matchHud->heldAhead = true;
  Guard(nullptr, "waking the HUD ahead", [&] {
    hud->transform()->set_position(position);
    hud->transform()->set_rotation(Quaternion::identity);
    hud->EnterScene();
    hud->StartHierarchy();
    // The interface's lists meet the HUD's classes here, once, rather than in the frame that shows it.
    UIScene::Shared().Refresh();
  });
  MatchHud::Instance = before;
  if (!hud) return false;
  hud->SetActive(false);
  return true;
}

bool PlayPreparation::HoldsWokenHud() {
  return ClonedHud() && !ClonedHud()->IsDormant();
}

Ref<GameObject> PlayPreparation::TakeHud(Vector3 position) {
  const Ref<GameObject> hud = std::exchange(ClonedHud(), nullptr);
  HudSetAside() = false;
  if (!hud) return nullptr;
  hud->transform()->set_position(position);
  hud->transform()->set_rotation(Quaternion::identity);
  if (hud->IsDormant()) {
    hud->EnterScene();
    return hud;
  }
  // Switched on as one batch, as a fresh clone wakes; it comes into play in the frame's next pass of Starts, where a
  // fresh clone's Start would run.
  const Ref<MatchHud> matchHud = hud->GetComponentInChildren<MatchHud>(true);
  if (matchHud) MatchHud::Instance = matchHud;
  hud->SetActive(true);
  if (matchHud) matchHud->gameObject()->AddComponent<HudComingIntoPlay>()->hud = matchHud;
  return hud;
}

void PlayPreparation::SetHudAsideForArmoury() {
  if (!HoldsWokenHud()) return;
  DestroyImmediate(std::exchange(ClonedHud(), nullptr));
  HudSetAside() = true;
}

void PlayPreparation::WakeHudAgainAfterArmoury() {
  if (!std::exchange(HudSetAside(), false) || ClonedHud()) return;
  Guard(nullptr, "waking the HUD ahead again", [] {
    if (const Ref<GameObject> prefab = Resources::Load<GameObject>(MatchHud::kPrefab)) {
      ClonedHud() = InstantiateDormant(prefab);
      WakeHudAhead(MatchHud::kPosition);
    }
  });
}

int PlayPreparation::CloneBodiesAhead() {
  const Ref<GameObject> player = Resources::Load<GameObject>(PlayerController::kPrefab);
  if (!player) return 0;
  return ClonesAhead::Make(player, PlacesInRoom());
}

int PlayPreparation::CloneParticipantsAhead(const std::string& prefab) {
  const Ref<GameObject> participant = Resources::Load<GameObject>(prefab);
  if (!participant) return 0;
  return ClonesAhead::Make(participant, PlacesInRoom());
}

int PlayPreparation::CloneWeaponsAhead() {
  const std::string& name = FixedWeapons::DefaultPrimaryName();
  const std::string path = ResourcePaths::get_ItemResourceFolder() + name;
  const Ref<GameObject> weapon = Resources::Load<GameObject>(path);
  if (!weapon) return 0;
  const int places = PlacesInRoom();
  const int others = std::max(places - 1, 0);
  // His own body's weapon, equipped in his body's frame, takes a companion too, so there is one for every place.
  if (const Ref<GameObject> companion = AssetLoader::Get(path + ResourcePaths::get_ItemResourceSuffix()).get_Asset())
    ClonesAhead::Make(companion, places);
  return ClonesAhead::Make(weapon, others);
}

int PlayPreparation::HoldNamePlatesReady() {
  const Ref<NamePlatePool> pool = NamePlatePool::instance;
  if (!pool) return 0;
  const int held = pool->HoldReadyForPlayers(std::max(PlacesInRoom() - 1, 0));
  // The interface's lists take the plates in here, once, rather than in the frames that name the players.
  UIScene::Shared().Refresh();
  return held;
}

void PlayPreparation::DropBodies() {
  ClonesAhead::Drop();
}

bool PlayPreparation::BuildKillerPanelAhead() {
  DropKillerPanel();
  Guard(nullptr, "building the killer's window ahead", [] {
    const Ref<GameObject> prefab = Resources::Load<GameObject>(MatchHud::kKillerPanelPrefab);
    if (!prefab) return;
    // Outside the wait for a respawn the window hides itself as it comes.
    const Ref<OpponentInfoWindow> panel = Instantiate(prefab)->GetComponent<OpponentInfoWindow>();
    if (!panel) return;
    BuiltKillerPanel() = panel;
    panel->Prepare();
    panel->PrepareFigure();
  });
  return static_cast<bool>(BuiltKillerPanel());
}

Ref<OpponentInfoWindow> PlayPreparation::TakeKillerPanel() {
  return std::exchange(BuiltKillerPanel(), nullptr);
}

bool PlayPreparation::HoldsKillerPanel() {
  return static_cast<bool>(BuiltKillerPanel());
}

void PlayPreparation::DropKillerPanel() {
  if (const Ref<OpponentInfoWindow> panel = TakeKillerPanel()) DestroyImmediate(panel->gameObject());
}

void PlayPreparation::DropHud() {
  HudSetAside() = false;
  if (const Ref<GameObject> hud = std::exchange(ClonedHud(), nullptr)) DestroyImmediate(hud);
  UISheet::Shared().DropKept();
}

}  // namespace quenzo
