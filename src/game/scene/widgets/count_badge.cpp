/*
 * Shows a count as a sprite whose changes are animated by scale. SetCount picks the sprite and
 * sets a target scale, and Update moves towards it at a fixed rate. A pop has two legs, up to the
 * peak, where the sprite changes, and back to normal size; hiding has one, after which the object
 * is deactivated. SetCountImmediate skips all this and cancels a pop under way.
 */
#include "game/scene/widgets/count_badge.h"

#include <array>

#include "engine/ui/drawing/ui_widget_mesh.h"
#include "engine/ui/ui_sprite.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_mounts.h"
#include "game/match/weapons/mount_object.h"

namespace quenzo {
namespace {

constexpr char kNumberedPrefix[] = "badge_heart_";
constexpr int kHighestNumber = 3;
constexpr std::array<const char*, 6> spriteNames = {"badge_armour_wood",    "badge_armour_iron", "badge_armour_gold",
                                                    "badge_armour_crystal", "badge_armour_ruby", "badge_armour_star"};
constexpr float kPeakScale = 1.7f;
constexpr float kHiddenScale = 0.001f;
constexpr float kScalePerSecond = 7;

// The nearest entry, for an index outside the list.
std::string NearestEntry(const auto& names, int index) {
  // In a list of six, index 9 gives the last entry and -1 the first; an empty list gives an empty
  // name.
  return names.empty() ? std::string() : names[Mathf::Clamp(index, 0, std::ssize(names) - 1)];
}

}  // namespace

QUENZO_REGISTER(CountBadge);

void CountBadge::SetCount(int newCount, int style) {
  count = Mathf::Max(newCount, 0);
  if (count == 0) {
    SetVisible(false);
  } else {
    // A style without a sprite of its own pops with the one already pending.
    PopTo(SpriteFor(style).value_or(pendingSprite));
  }
}

void CountBadge::SetCountImmediate(int newCount, int style) {
  count = Mathf::Max(newCount, 0);
  animating = false;
  visible = count > 0;
  targetScale = Vector3::one;
  transform()->set_localScale(targetScale);
  gameObject()->SetActive(visible);
  if (const std::optional<std::string> sprite = SpriteFor(style)) GetComponent<UISprite>()->set_spriteName(*sprite);
}

std::optional<std::string> CountBadge::SpriteFor(int style) const {
  switch (style) {
    case kNumbered:
      // A count of 5 shows badge_heart_3.
      return kNumberedPrefix + std::to_string(Mathf::Min(count, kHighestNumber));
    case kListed:
      return NearestEntry(spriteNames, count - 1);
    case kFromItem:
      return GetSpriteName(count - 1);
    default:
      return std::nullopt;
  }
}

std::vector<std::string> CountBadge::SpritesOf(int style) {
  std::vector<std::string> sprites;
  if (style == kNumbered) {
    for (int number = 1; number <= kHighestNumber; ++number)
      sprites.push_back(kNumberedPrefix + std::to_string(number));
  } else if (style == kListed) {
    sprites.assign(spriteNames.begin(), spriteNames.end());
  }
  return sprites;
}

std::vector<float> CountBadge::ScalesShown() {
  return UIWidgetMesh::StepsBetween(kHiddenScale, kPeakScale);
}

std::string CountBadge::GetSpriteName(int index) {
  const Ref<PlayerController> player = PlayerController::Local();
  return player && player->mounts->current ? NearestEntry(player->mounts->current->healthSprites, index) : "";
}

void CountBadge::SetVisible(bool shown) {
  visible = shown;
  animating = true;
  targetScale = Vector3::one * (shown ? 1 : kHiddenScale);
  // Showing activates the object now so that Update can run; hiding leaves it active until the
  // shrink has ended.
  if (shown) gameObject()->SetActive(true);
}

void CountBadge::PopTo(std::string sprite) {
  pendingSprite = std::move(sprite);
  SetVisible(true);
  // Set after SetVisible, which would otherwise put the target back to normal size and skip the
  // peak.
  targetScale = Vector3::one * kPeakScale;
}

void CountBadge::Update() {
  if (!animating) return;
  const Vector3 scale =
      Vector3::MoveTowards(transform()->localScale(), targetScale, kScalePerSecond * Time::deltaTime());
  transform()->set_localScale(scale);
  // MoveTowards lands exactly on its target, so the comparison does come true. The rate is the
  // length of the whole vector: from 1 to 1.7 is about 1.21 long and takes some 0.17 seconds.
  if (scale != targetScale) return;

  // Visible and not at normal size means the peak was reached. The second arrival, or the end of a
  // shrink, takes the other branch.
  if (visible && scale != Vector3::one) {
    GetComponent<UISprite>()->set_spriteName(pendingSprite);
    targetScale = Vector3::one;
  } else {
    animating = false;
    gameObject()->SetActive(visible);
  }
}

}  // namespace quenzo
