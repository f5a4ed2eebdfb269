/*
 * Buys a sticker pack from the offer popup while a chat is open and checks that the chat changes
 * at once. Each test gives the player gems, spawns the shop, a chat window and the popup queue,
 * and lets one frame run. It then notes that the lock button is on and the sticker button off,
 * calls Buy directly, and expects the two to have changed places with no further frame between.
 * The private chat and the match's chat go through the same steps.
 */
#include "game/menus/popups/item_offer_popup.h"

#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "game/core/definitions/gems_key.h"
#include "game/match/hud/chat_window.h"
#include "game/menus/widgets/unlock_kinds.h"
#include "game/online/chat/private_chat_window.h"
#include "game/online/config/remote_config.h"
#include "game/storage/storage.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// Stickers bought from the offer over an open conversation are there at once: its sticker button replaces the lock,
// and the offer closes.
TEST(ItemOfferPopup, APackBoughtOverAnOpenChatShowsItsStickersThere) {
  Storage::SetInt(GemsCurrency::GemsKey, 100);
  RemoteConfig::Instance = GameObject::Create("Config")->AddComponent<RemoteConfig>();
  SpawnObject("prefab: menus/shop/currency_shop");
  SpawnObject("prefab: online/chat/private_chat_window");
  const Ref<GameObject> queue = SpawnObject("prefab: menus/popups/popup_queue");
  // One frame runs between spawning the prefabs and reading what they set up, such as the chat's
  // Instance pointer.
  FrameLoop::Step();
  const Ref<PrivateChatWindow> chat = PrivateChatWindow::Instance;
  ASSERT_TRUE(chat);
  chat->SelectConversation("friend");
  const Ref<Transform> lockedButton = chat->transform()->FindDescendant("StickerButtons/NoStickers");
  const Ref<Transform> openButton = chat->transform()->FindDescendant("StickerButtons/OpenStickers");
  ASSERT_TRUE(lockedButton && openButton);
  const Ref<GameObject> locked = lockedButton->gameObject();
  const Ref<GameObject> open = openButton->gameObject();
  // The state before the purchase is asserted too; without it, buttons that were already swapped
  // would pass the checks at the end.
  ASSERT_TRUE(locked->activeSelf());
  ASSERT_FALSE(open->activeSelf());

  const Ref<ItemOfferPopup> popup = queue->GetComponentInChildren<ItemOfferPopup>(true);
  ASSERT_TRUE(popup);
  // The popup is switched on before its entry is looked up: that lookup goes without the `true`
  // that the lookup of the popup itself passes.
  popup->gameObject()->SetActive(true);
  const Ref<UnlockKindShopItem> entry = popup->GetComponentInChildren<UnlockKindShopItem>();
  ASSERT_TRUE(entry);
  ItemOfferPopup::Buy(popup, entry);
  // The purchase is checked at three levels: the unlock itself, the chat's own answer, and the
  // buttons that follow from it.
  EXPECT_TRUE(UnlockKinds::AnyUnlocked());
  EXPECT_TRUE(chat->get_StickersAvailable());
  EXPECT_FALSE(locked->activeSelf());
  EXPECT_TRUE(open->activeSelf());
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

// The match's chat does the same: its sticker button replaces the lock at once, and the offer closes.
TEST(ItemOfferPopup, APackBoughtOverTheMatchsChatShowsItsStickersThere) {
  Storage::SetInt(GemsCurrency::GemsKey, 100);
  RemoteConfig::Instance = GameObject::Create("Config")->AddComponent<RemoteConfig>();
  SpawnObject("prefab: menus/shop/currency_shop");
  const Ref<GameObject> chat = SpawnObject("prefab: match/chat_window");
  const Ref<GameObject> queue = SpawnObject("prefab: menus/popups/popup_queue");
  // The buttons are looked for under the spawned window itself, so no conversation has to be
  // selected first as in the private chat.
  FrameLoop::Step();
  ASSERT_TRUE(ChatWindow::instance);
  const Ref<Transform> lockedButton = chat->transform()->FindDescendant("NoStickers");
  const Ref<Transform> openButton = chat->transform()->FindDescendant("OpenStickers");
  ASSERT_TRUE(lockedButton && openButton);
  ASSERT_TRUE(lockedButton->gameObject()->activeSelf());
  ASSERT_FALSE(openButton->gameObject()->activeSelf());

  const Ref<ItemOfferPopup> popup = queue->GetComponentInChildren<ItemOfferPopup>(true);
  ASSERT_TRUE(popup);
  popup->gameObject()->SetActive(true);
  const Ref<UnlockKindShopItem> entry = popup->GetComponentInChildren<UnlockKindShopItem>();
  ASSERT_TRUE(entry);
  ItemOfferPopup::Buy(popup, entry);
  EXPECT_FALSE(lockedButton->gameObject()->activeSelf());
  EXPECT_TRUE(openButton->gameObject()->activeSelf());
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

}  // namespace
}  // namespace quenzo
