/*
 * Two components choose a sprite name on each update and hand it to a UISprite: one works its
 * frame out from the real-time clock, the other follows the localizer's current language. No frame
 * is counted on from the one before, so skipped updates cannot make the animation drift. The
 * language component remembers the last language it handled and looks up a sprite only when that
 * changes.
 */
#include "game/menus/widgets/sprites/sprite_animation.h"

#include <array>
#include <utility>

#include "engine/scene/game_time.h"
#include "engine/ui/ui_sprite.h"
#include "game/localization/localizer.h"

namespace quenzo {

namespace {

// The languages that have a sprite of their own, in the order in which they are tried.
constexpr std::array<std::pair<const char*, const char*>, 9> kLanguageSprites{{
    {"English", "flag_en"},
    {"Russian", "flag_ru"},
    {"German", "flag_de"},
    {"French", "flag_fr"},
    {"Spanish", "flag_es"},
    {"Italian", "flag_it"},
    {"Portuguese", "flag_pt"},
    {"Japanese", "flag_ja"},
    {"Chinese", "flag_zh"},
}};

}  // namespace

QUENZO_REGISTER(RealtimeSpriteAnimation);
QUENZO_REGISTER(LanguageSprite);

void RealtimeSpriteAnimation::Describe(Schema<RealtimeSpriteAnimation>& schema) {
  schema.Field("framesPerSecond", &RealtimeSpriteAnimation::framesPerSecond)
      .Field("frames", &RealtimeSpriteAnimation::frames)
      .Field("active", &RealtimeSpriteAnimation::active)
      .Field("snap", &RealtimeSpriteAnimation::snap)
      .Required("sprite", &RealtimeSpriteAnimation::sprite);
}

int RealtimeSpriteAnimation::FrameAt(double seconds, int framesPerSecond, int frameCount) {
  // This also keeps the modulo below from dividing by zero when the list is empty.
  if (frameCount < 2 || framesPerSecond < 1) return -1;
  // Cut to whole frames since startup, then wrapped: 2.5 s at 30 a second is frame 75, which in a
  // list of 8 shows 75 % 8 = 3.
  const auto frame = static_cast<long long>(seconds * framesPerSecond);
  return static_cast<int>(frame % frameCount);
}

void RealtimeSpriteAnimation::Update() {
  if (!active) return;
  const int frame = FrameAt(Time::realtimeSinceStartup(), framesPerSecond, static_cast<int>(frames.size()));
  if (frame < 0) return;
  index = frame;
  sprite->set_spriteName(frames.at(static_cast<size_t>(index)));
  if (snap) sprite->MakePixelPerfect();
}

// ---- Language sprite.

void LanguageSprite::Describe(Schema<LanguageSprite>&) {}

std::string LanguageSprite::SpriteOf(const std::string& language) {
  for (const auto& [name, sprite] : kLanguageSprites) {
    if (language == name) return sprite;
  }
  return "";
}

void LanguageSprite::Update() {
  const std::string language = Localizer::get_CurrentLanguage();
  if (language == appliedLanguage) return;
  // Stored before the lookup, so a language without a sprite is tried once and the widget keeps
  // its old sprite until the language changes again.
  appliedLanguage = language;
  const std::string sprite = SpriteOf(language);
  const Ref<UISprite> widget = GetComponent<UISprite>();
  if (!sprite.empty() && widget) widget->set_spriteName(sprite);
}

}  // namespace quenzo
