// Filling the four recycling lists, binding a record into a row, and scrolling the league list to the player.
#include <algorithm>
#include <cmath>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/layout/ui_wrap_content.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "game/core/platform/build_edition.h"
#include "game/core/util/common_utils.h"
#include "game/online/leaderboards/leaderboard_entry_view.h"
#include "game/online/leaderboards/leaderboards_controller.h"
#include "game/online/leaderboards/leaderboards_window.h"
#include "game/online/services/online_services.h"

namespace quenzo {

namespace {

constexpr const char* kMedalNames[] = {"Medal1", "Medal2", "Medal3"};
constexpr char kRankLabelPath[] = "Place";

Ref<UIScrollView> ScrollViewAbove(const Ref<GameObject>& container) {
  const Ref<Transform> parent = container->transform()->parent();
  return parent ? parent->GetComponent<UIScrollView>() : nullptr;
}

// True when the row shows a medal for its place.
bool ShowMedals(const Ref<GameObject>& row, int rank, bool needsScore, int score) {
  // The needsScore flag asks for points as well: rank 2 with score 0 has no medal in a list of
  // players but has one in the clan list, where BindRow passes false.
  const bool medal = rank >= 1 && rank <= 3 && (!needsScore || score > 0);
  // Rows are recycled, so a medal hidden for an earlier record has to be found again, and the true
  // argument includes inactive sprites. Each medal is set on or off, which also clears the one of
  // the former record.
  for (const Ref<UISprite>& sprite : row->GetComponentsInChildren<UISprite>(true)) {
    for (int place = 1; place <= 3; ++place) {
      if (sprite->gameObject()->name() == kMedalNames[place - 1])
        sprite->gameObject()->SetActive(medal && place == rank);
    }
  }
  return medal;
}

void BindRow(const LeaderboardEntries& entries, int index, const Ref<GameObject>& row, bool selectable,
             LeaderboardsController* controller) {
  if (index < 0 || index >= std::ssize(entries) || !row) return;
  const LeaderboardEntryPtr& entry = entries[index];
  // The place follows from the position in the list, whatever rank the entry carried before: index
  // 0 becomes place 1. The medal and the label below read it from the entry, so it is set before
  // them.
  entry->set_Rank(index + 1);
  const Ref<LeaderboardEntryView> view = row->GetComponent<LeaderboardEntryView>();
  if (view) {
    view->Bind(entry);
    if (selectable) {
      const Ref<LeaderboardsController> sender(controller);
      view->Clicked.Add(controller, [sender](Ref<LeaderboardEntryView>, PlayerIdEventArgs args) {
        if (BuildEdition::get_IsTestBuild()) Log::Debug("Player {} tapped", args.get_PlayerId());
        LeaderboardsController::PlayerSelected.Raise(sender, args);
      });
    }
  }
  const bool medal = ShowMedals(row, entry->get_Rank(), selectable, entry->get_Score());
  // A place without a medal, a first place with no points among them, is still written out.
  const Ref<Transform> rankChild = row->transform()->Find(kRankLabelPath);
  if (const Ref<UILabel> label = rankChild ? rankChild->GetComponent<UILabel>() : nullptr)
    label->set_text(medal ? "" : std::to_string(entry->get_Rank()));
}

// The widget owns the texture it shows: the former one is destroyed here, so a texture that others
// still use must be copied before it is passed in. The new one is set first, so the widget is not
// left pointing at a destroyed texture.
void ReplaceTexture(const Ref<UITexture>& widget, Ref<Texture> texture) {
  const Ref<Texture> previous = widget->mainTexture();
  widget->set_mainTexture(texture);
  if (previous && previous != texture) Destroy(previous);
}

}  // namespace

LeaderboardEntries& LeaderboardsController::EntriesOf(FillKind kind) {
  switch (kind) {
    case FillKind::Friends:
      return friendsEntries;
    case FillKind::League:
      return leagueEntries;
    case FillKind::Top:
      return topEntries;
    case FillKind::Clans:
      return clansEntries;
  }
  throw ArgumentError("kind: no such list");
}

Routine LeaderboardsController::FillFriendsListRoutine(Ref<GameObject> container, LeaderboardEntries entries) {
  return FillRoutine(FillKind::Friends, container, std::move(entries));
}

Routine LeaderboardsController::FillLeagueListRoutine(Ref<GameObject> container, LeaderboardEntries entries) {
  return FillRoutine(FillKind::League, container, std::move(entries));
}

Routine LeaderboardsController::FillTopListRoutine(Ref<GameObject> container, LeaderboardEntries entries) {
  return FillRoutine(FillKind::Top, container, std::move(entries));
}

Routine LeaderboardsController::FillClansListRoutine(Ref<GameObject> container, LeaderboardEntries entries) {
  return FillRoutine(FillKind::Clans, container, std::move(entries));
}

Routine LeaderboardsController::FillRoutine(FillKind kind, Ref<GameObject> container, LeaderboardEntries entries) {
  if (!container) throw ArgumentError("container: a list needs its container");
  const Ref<UIWrapContent> wrap = container->GetComponent<UIWrapContent>();
  if (!wrap) throw InvalidOperation("A leaderboard list needs a wrap content");
  const bool selectable = kind != FillKind::Clans;
  // Counted now, because entries is moved away below.
  const int count = static_cast<int>(entries.size());

  // Rows further down have lower, negative indices, which the callback negates: ten records with
  // maxIndex 0 give minIndex -9, and index -9 shows entries[9]. An empty list would give 1, and
  // the min keeps that from rising above maxIndex.
  wrap->minIndex = std::min(1 - count, wrap->maxIndex);
  // The list is looked up on each call and not captured, so the callback reads the records that
  // were stored last.
  wrap->onInitializeItem = [this, kind, selectable, self = Ref<LeaderboardsController>(this)](Ref<GameObject> row, int,
                                                                                              int realIndex) {
    if (!self) return;
    if (selectable) {
      BindSelectableItem(EntriesOf(kind), -realIndex, row);
    } else {
      BindItem(EntriesOf(kind), -realIndex, row);
    }
  };
  const Ref<Transform> rows = container->transform();
  if (rows->childCount() == 0) {
    Log::Error("A leaderboard list has no rows");
    co_return;
  }
  const Ref<Transform> template_ = rows->GetChild(rows->childCount() - 1);
  if (!template_) {
    Log::Error("A leaderboard list has no row to copy");
    co_return;
  }
  LeaderboardEntries& shown = EntriesOf(kind);
  shown = std::move(entries);
  template_->gameObject()->SetActive(!shown.empty());

  // Existing rows are used first, and copies of the last one make up the number, to kPooledRows at
  // most. Records beyond that come into view only by recycling.
  for (int i = 0; i < std::min(kPooledRows, count); ++i) {
    Ref<GameObject> row = i < rows->childCount() ? rows->GetChild(i)->gameObject() : nullptr;
    if (!row) {
      row = NGUITools::AddChild(container, template_->gameObject());
      row->set_name(std::to_string(i));
    }
    // An earlier fill with an empty list may have left the row inactive, and a copy of an inactive
    // row has to be switched on too.
    row->SetActive(true);
    if (selectable) {
      BindSelectableItem(shown, i, row);
    } else {
      BindItem(shown, i, row);
    }
  }
  // Only the friends list drops the rows beyond its records: with 3 records and 8 rows, children 3
  // to 7 go. They are collected first, since removing children while counting through them could
  // shift the indices. An empty list would lose the row to copy as well, but BuildListsRoutine
  // adds the player's own record before it calls.
  if (kind == FillKind::Friends) {
    std::vector<Ref<GameObject>> surplus;
    for (int i = count; i < rows->childCount(); ++i)
      surplus.push_back(rows->GetChild(i)->gameObject());
    for (const Ref<GameObject>& row : surplus)
      NGUITools::Destroy(row);
  }

  co_await WaitForEndOfFrame();
  wrap->SortBasedOnScrollMovement();
  wrap->WrapContent();
  const Ref<UIScrollView> view = ScrollViewAbove(container);
  if (!view) co_return;
  view->set_enabled(true);
  // Resetting the view puts what is anchored in it back in its place, a list of a tab not shown among it: that list
  // keeps the place aside where the window has put it, or its rows would lie over those of the tab that shows.
  const Ref<Transform> list = container->transform();
  const Vector3 placed = list->localPosition();
  view->ResetPosition();
  view->UpdatePosition();
  Vector3 position = list->localPosition();
  position.x = placed.x;
  list->set_localPosition(position);

  if (kind != FillKind::League) co_return;
  // A coroutine needs an active object to run on, so the scroll waits until the controller is
  // active. BuildListsRoutine awaits this fill, so isBusy stays set during that wait too.
  while (!gameObject()->activeInHierarchy())
    co_await NextFrame();
  // Not awaited: the fill ends while the scroll goes on. Without the online services the id is
  // empty, which sends the list back to its start.
  StartCoroutine(ScrollToOwnEntryRoutine(OnlineServices::Instance ? OnlineServices::Instance->AccountId : ""));
}

void LeaderboardsController::BindSelectableItem(const LeaderboardEntries& entries, int index, Ref<GameObject> row) {
  BindRow(entries, index, row, true, this);
}

void LeaderboardsController::BindItem(const LeaderboardEntries& entries, int index, Ref<GameObject> row) {
  BindRow(entries, index, row, false, nullptr);
}

// The league list is left out, since it keeps the place it was scrolled to. A window that has not
// been created yet is left alone.
void LeaderboardsController::ResetLists() {
  const Ref<LeaderboardsWindow> shown = window.get_IsCreated() ? window.get_Value() : nullptr;
  if (!shown) return;
  const std::vector<Ref<UIWrapContent>> lists = {shown->friendsList, shown->clansList, shown->topList};
  for (const Ref<UIWrapContent>& list : lists) {
    if (!list) continue;
    list->SortBasedOnScrollMovement();
    list->WrapContent();
  }
  for (const Ref<UIWrapContent>& list : lists) {
    const Ref<UIScrollView> view = list ? list->GetComponentInParent<UIScrollView>() : nullptr;
    if (!view) continue;
    view->ResetPosition();
    view->UpdatePosition();
  }
}

void LeaderboardsController::set_IsScrolling(bool value) {
  isScrolling = value;
  if (window.get_IsCreated()) CommonUtils::SetActiveIfHierarchyDiffers(window.get_Value()->scrollIndicator, value);
}

// Brings the player's row to the top of the league view, or as near to it as the last page allows.
// A call during a running scroll ends at once, so two routines do not move the view together.
Routine LeaderboardsController::ScrollToOwnEntryRoutine(std::string playerId) {
  if (isScrolling) co_return;
  set_IsScrolling(true);
  // The destructor clears the flag on every way out, early returns and exceptions included. A flag
  // left set would block all later scrolls.
  struct StopScrolling {
    Ref<LeaderboardsController> owner;
    ~StopScrolling() {
      if (owner) owner->set_IsScrolling(false);
    }
  } stopScrolling{this};

  const Ref<LeaderboardsWindow> shown = get_Window();
  const Ref<GameObject> container = shown && shown->leagueList ? shown->leagueList->gameObject() : nullptr;
  const Ref<UIScrollView> view = container ? ScrollViewAbove(container) : nullptr;
  if (!view) co_return;
  const Ref<UIWrapContent> wrap = container->GetComponent<UIWrapContent>();
  if (!wrap) co_return;
  const Ref<UIPanel> viewPanel = view->panel();
  // At least 1, because the height is divided by it: a view of 500 with items of 80 has 6 full
  // rows.
  const int itemSize = std::max(wrap->itemSize, 1);
  const int visibleRows = static_cast<int>(viewPanel->GetViewSize().y / static_cast<float>(itemSize));
  Log::Debug("The league list shows {} rows", visibleRows);
  if (visibleRows >= std::ssize(leagueEntries)) co_return;
  co_await NextFrame();

  if (playerId.empty()) {
    const Vector2 offset = viewPanel->clipOffset();
    // MoveRelative takes the movement off the clip offset while it shifts the panel, so moving by
    // the offset itself brings it to zero.
    view->MoveRelative(Vector3(offset.x, offset.y, 0));
    co_return;
  }
  const auto own = std::ranges::find_if(leagueEntries,
                                        [&](const LeaderboardEntryPtr& entry) { return entry->get_Id() == playerId; });
  if (own == leagueEntries.end()) co_return;
  const int count = static_cast<int>(leagueEntries.size());
  // With 50 entries and 6 visible rows the first row is 44 at most, so a player at index 48
  // appears within a full last page, with no empty space below.
  const int firstRow = std::clamp(static_cast<int>(own - leagueEntries.begin()), 0, count - visibleRows);
  const float distance = static_cast<float>(firstRow * itemSize);

  // Taken at the first scroll and kept, so each later distance is counted from the same start.
  // Offset and position are put back together, since they balance each other.
  if (!scrollOrigin) scrollOrigin = viewPanel->transform()->localPosition();
  viewPanel->set_clipOffset(Vector2(0, 0));
  viewPanel->transform()->set_localPosition(*scrollOrigin);

  // Less than a page at a time, so that the wrap content recycles the rows between the moves.
  const float step = static_cast<float>(itemSize * visibleRows - 1);
  float remaining = std::abs(distance);
  const float direction = distance < 0 ? -1.0f : 1.0f;
  // With items of 80, 6 visible rows and the player at index 20, the distance is 1600 and the step
  // 479: three full moves, then the remaining 163.
  while (remaining > 0) {
    if (remaining - step < 0) {
      view->MoveRelative(Vector3(0, direction * remaining, 0));
      break;
    }
    remaining -= step;
    view->MoveRelative(Vector3(0, direction * step, 0));
  }
}

void LeaderboardsController::SetTextureFromBase64(Ref<UITexture> widget, const std::string& text) {
  if (!widget) throw ArgumentError("widget: a texture needs its widget");
  ReplaceTexture(widget, text.empty() ? nullptr : LeaderboardEntry::DecodeLogo(text));
}

void LeaderboardsController::SetTextureCopy(Ref<UITexture> widget, Ref<Texture> texture) {
  if (!widget) throw ArgumentError("widget: a texture needs its widget");
  const Ref<Texture2D> original = dynamic_cast<Texture2D*>(texture.Get());
  // Stays null for a missing texture or one that is no Texture2D, which clears the widget.
  // Otherwise the widget gets a copy, because ReplaceTexture will destroy it later and the
  // caller's texture has to survive.
  Ref<Texture> copy;
  if (original) {
    const Ref<Texture2D> made = Create<Texture2D>(original->image(), original->filterMode);
    copy = made;
  }
  ReplaceTexture(widget, copy);
}

}  // namespace quenzo
