/*
 * Fills in small captions and markers from the game's state. SocialBadge and MessageDot both read
 * DatedEntryStore::unreadCount when their Refresh is called, ModeTitleLabel chooses its text once
 * in Start, and FriendSlotsCaption checks the friend limit in each frame. What is set repeatedly
 * is compared first, so an unchanged object or label is not touched.
 */
#include "game/menus/main/menu_state_captions.h"

#include "engine/ui/ui_label.h"
#include "game/core/definitions/interface_constants.h"
#include "game/core/platform/platform_helper.h"
#include "game/core/social/cooldown_registry.h"
#include "game/localization/localizer.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/state/mode_flags.h"
#include "game/online/services/online_services.h"
#include "game/online/social_data/dated_entry_store.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(SocialBadge);
QUENZO_REGISTER(MessageDot);
QUENZO_REGISTER(ModeTitleLabel);
QUENZO_REGISTER(FriendSlotsCaption);

void SocialBadge::Describe(Schema<SocialBadge>& schema) {
  schema.Field("countMessages", &SocialBadge::countMessages)
      .Field("countRequests", &SocialBadge::countRequests)
      .Field("badge", &SocialBadge::badge)
      .Field("countLabel", &SocialBadge::countLabel);
}

void SocialBadge::Refresh() {
  int value = 0;
  bool show = false;
  if (countMessages && DatedEntryStore::unreadCount > 0) {
    value = DatedEntryStore::unreadCount;
    show = true;
  }
  if (countRequests) {
    const CooldownRegistry* cooldowns = CooldownRegistry::get_Instance();
    // However many keys are marked, they add just 1 and keep the requests from being counted: with
    // both flags on, 3 unread messages and 2 marked keys give 4. With no marked keys, 3 messages
    // and 5 received ids, of which 2 have a record, give 5.
    if (cooldowns && !cooldowns->get_MarkedKeys().empty()) {
      ++value;
      show = true;
    } else if (const Ref<OnlineServices> services = OnlineServices::Instance) {
      // A request counts only once its player's record has come.
      for (const std::string& id : services->receivedRequestIds) {
        if (services->friendRecords.contains(id) || services->requestRecords.contains(id) ||
            services->otherRecords.contains(id)) {
          ++value;
          show = true;
        }
      }
    }
  }
  if (badge && badge->activeSelf() != show) badge->SetActive(show);
  if (countLabel && countLabel->text() != std::to_string(value)) countLabel->set_text(std::to_string(value));
}

void MessageDot::Describe(Schema<MessageDot>&) {}

void MessageDot::Start() {
  // The dot is expected as the first child; with no children and no marker, Refresh does nothing.
  if (transform()->childCount() > 0) marker = transform()->GetChild(0)->gameObject();
  Refresh();
}

void MessageDot::Refresh() {
  const bool unread = DatedEntryStore::unreadCount > 0;
  if (marker && marker->activeSelf() != unread) marker->SetActive(unread);
}

void ModeTitleLabel::Describe(Schema<ModeTitleLabel>& schema) {
  schema.Field("companion", &ModeTitleLabel::companion);
}

void ModeTitleLabel::Start() {
  const int mode = MatchModeState::get_CurrentMode();
  // A team mode hides the title and its companion, and no text is chosen.
  if (GameMode::IsTeamMode(mode)) {
    gameObject()->SetActive(false);
    if (companion) companion->SetActive(false);
    return;
  }
  const Ref<UILabel> label = GetComponent<UILabel>();
  if (!label) return;
  // The first match wins, so a co-op match on a peaceful map gets the co-op title.
  if (ModeFlags::Current().isCoop) {
    label->set_text(Localizer::get_CoopModeTitle());
  } else if (ModeFlags::Current().isLastStanding) {
    label->set_text(Localizer::get_LastStandingModeTitle());
  } else if (MatchModeState::OnPeacefulMap()) {
    label->set_text(Localizer::Get(ModeTitleTerm));
  } else {
    label->set_text(Localizer::get_FreeForAllModeTitle());
  }
}

void FriendSlotsCaption::Describe(Schema<FriendSlotsCaption>&) {}

void FriendSlotsCaption::Update() {
  const bool room = PlatformHelper::IsBelowFriendLimit();
  full = !room;
  // The text is written only when the state flips, as from room to full. wasFull is updated below
  // even if no label was found.
  if (full != wasFull) {
    if (const Ref<UILabel> label = GetComponent<UILabel>()) {
      label->set_text(room ? InterfaceConstants::FriendListRoomText : InterfaceConstants::FriendListFullText);
    }
  }
  wasFull = full;
}

}  // namespace quenzo
