/*
 * Each overlay computes its rectangles from the screen size whenever it draws, so little is kept
 * between calls. The progress bar and the option selector multiply their measures by GuiScale,
 * while the status box has a fixed size. Font sizes are the exception: they are set once, in a
 * constructor or a Start. The selector passes a new choice on to the preferences and to
 * OfflinePlay, and the status box switches itself off once the client is in a room.
 */
#include "game/scene/overlays/immediate_overlays.h"

#include <fmt/format.h>

#include "engine/base/enum_names.h"
#include "engine/base/mathf.h"
#include "engine/device/player_prefs.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/screen.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/resources.h"
#include "engine/ui/immediate/gui.h"
#include "engine/ui/immediate/gui_layout.h"
#include "engine/ui/text/font.h"
#include "game/core/definitions/interface_constants.h"
#include "game/core/definitions/offline_play.h"
#include "game/core/definitions/preference_keys.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {

QUENZO_REGISTER(CornerOptionSelector);
QUENZO_REGISTER(ScaledGuiStyle);
QUENZO_REGISTER(ConnectionStatusBox);

namespace {

// The interface is laid out for a screen 768 units high.
float GuiScale() {
  // A screen 1536 high gives 2.
  return static_cast<float>(Screen::height()) / 768.f;
}

// Returns the pointer itself by reference, so that get_Instance can fill it and Release can empty
// it.
std::unique_ptr<ProgressBarGui>& SharedBar() {
  static std::unique_ptr<ProgressBarGui> bar;
  return bar;
}

constexpr char kPercentFormat[] = "{}%";
const std::vector<std::string> kOptionTexts = {"Easy", "Normal", "Hard"};

}  // namespace

ProgressBarGui::ProgressBarGui() {
  labelStyle = GUI::skin()->label;
  labelStyle.alignment = TextAnchor::MiddleCenter;
  labelStyle.font = Resources::Load<Font>(kFontPath);
  // Fixed for the life of the bar; a new screen height counts only after Release and another
  // get_Instance.
  labelStyle.fontSize = Mathf::RoundToInt(22 * GuiScale());
  labelStyle.normal.textColor = Color::black;
  frameTexture = Resources::Load<Texture2D>(kFramePath);
  fillTexture = Resources::Load<Texture2D>(kFillPath);
}

ProgressBarGui& ProgressBarGui::get_Instance() {
  std::unique_ptr<ProgressBarGui>& bar = SharedBar();
  if (!bar) bar.reset(new ProgressBarGui());
  return *bar;
}

void ProgressBarGui::Release() {
  std::unique_ptr<ProgressBarGui>& bar = SharedBar();
  if (!bar) return;
  // Nothing else holds the bar's pictures, so once they are let go the collection frees them.
  bar.reset();
  Resources::UnloadUnusedAssets();
}

std::string ProgressBarGui::PercentText(float progress) {
  // Clamped before it is rounded: 0.456 gives 46%, and 1.7 gives 100%.
  return fmt::format(kPercentFormat, Mathf::RoundToInt(Mathf::Clamp01(progress) * 100));
}

void ProgressBarGui::Draw(float progress) const {
  const float p = Mathf::Clamp01(progress);
  // The bar takes its size from the frame, so without one nothing is drawn.
  if (!frameTexture) return;
  const float s = GuiScale();
  const float w = static_cast<float>(frameTexture->width()) * 1.8f * s;
  const float h = static_cast<float>(frameTexture->height()) * 1.8f * s;
  // Centred across the screen, with the lower edge 21 scaled units above the bottom.
  const Rect bar((static_cast<float>(Screen::width()) - w) * 0.5f, static_cast<float>(Screen::height()) - (h + 21 * s),
                 w, h);
  // The fill lies 3.6 units inside the frame on every side, which takes 7.2 off both measures, and
  // only its width grows with the progress. It goes first so that the frame covers its edges.
  if (fillTexture)
    GUI::DrawTexture(Rect(bar.x + 3.6f * s, bar.y + 3.6f * s, p * (w - 7.2f * s), h - 7.2f * s), fillTexture);
  GUI::DrawTexture(bar, frameTexture);
  GUI::Label(Rect(bar.x, bar.y, w, h + 1.8f * s), PercentText(p), labelStyle);
}

void CornerOptionSelector::Describe(Schema<CornerOptionSelector>& schema) {
  schema.Field("gridStyle", &CornerOptionSelector::gridStyle)
      .Field("frameTexture", &CornerOptionSelector::frameTexture)
      .Field("optionIcons", &CornerOptionSelector::optionIcons);
}

int CornerOptionSelector::ReadStoredChoice() {
  // A preference that was never stored reads as the default as well.
  const int stored = PlayerPrefs::GetInt(PreferenceKeys::get_DifficultyPrefKey(), kDefault);
  return stored >= 0 && stored < kOptions ? stored : kDefault;
}

void CornerOptionSelector::Start() {
  gridStyle.fontSize = Mathf::RoundToInt(16 * GuiScale());
  selected = ReadStoredChoice();
}

void CornerOptionSelector::OnGUI() {
  if (!frameTexture) return;
  // A lower depth is drawn in front of a higher one.
  GUI::depth = -100;
  const float s = GuiScale();
  const float fw = static_cast<float>(frameTexture->width()) * s;
  const float fh = static_cast<float>(frameTexture->height()) * s;
  const Rect frame(static_cast<float>(Screen::width()) - fw, static_cast<float>(Screen::height()) - fh, fw, fh);
  GUI::DrawTexture(frame, frameTexture);
  // The button's picture sets the size of a row; without it the grid has no area.
  const Ref<Texture2D> button = gridStyle.normal.background;
  const float bw = button ? static_cast<float>(button->width()) : 0;
  const float bh = button ? static_cast<float>(button->height()) : 0;
  const float e = InterfaceConstants::CornerSelectorInset;
  // The right and lower edges stay 14 + e scaled units inside the frame's, and the three rows
  // stack upwards from there.
  const Rect grid(frame.x + frame.width - 14 * s - bw * s - e * s, frame.y + frame.height - 14 * s - 3 * bh * s - e * s,
                  bw * s, 3 * bh * s);
  const int chosen = GUI::SelectionGrid(grid, selected, kOptionTexts, 1, gridStyle);
  // The grid returns the index it was given unless another row is clicked, so the sound and the
  // saving happen once for each change.
  if (chosen != selected) {
    ClickSound::Play();
    selected = chosen;
    PlayerPrefs::SetInt(PreferenceKeys::get_DifficultyPrefKey(), chosen);
    OfflinePlay::EnemyStrengthChoice = chosen;
  }
  // There may be fewer icons than options, or empty ones; the choice then shows without an icon.
  if (selected < 0 || selected >= static_cast<int>(optionIcons.size()) || !optionIcons[selected]) return;
  const Ref<Texture> icon = optionIcons[selected];
  const float iw = static_cast<float>(icon->width()) * s;
  // The icon ends where the grid begins, level with the frame's top.
  GUI::DrawTexture(Rect(grid.x - iw, frame.y, iw, static_cast<float>(icon->height()) * s), icon);
}

void ScaledGuiStyle::Describe(Schema<ScaledGuiStyle>& schema) {
  schema.Field("style", &ScaledGuiStyle::style);
}

void ScaledGuiStyle::Start() {
  scale = GuiScale();
  // On a screen 1152 high the scale is 1.5 and the font 30.
  style.fontSize = Mathf::RoundToInt(20 * scale);
}

void ConnectionStatusBox::Describe(Schema<ConnectionStatusBox>& schema) {
  schema.Field("skin", &ConnectionStatusBox::skin);
}

std::string ConnectionStatusBox::Dots(float secondsSinceLoad) {
  // Three steps a second through 0 to 3 dots: 1 second gives 3, 1.5 seconds give 4.5, which wraps
  // to 0.5 and so no dots.
  const int n = Mathf::FloorToInt(std::fmod(secondsSinceLoad * 3, 4.f));
  std::string dots;
  for (int i = 0; i < n; ++i)
    dots += kDot;
  return dots;
}

void ConnectionStatusBox::OnGUI() {
  // Set before it is read back below, so a box without a skin of its own uses the one in force.
  if (skin) GUI::set_skin(skin);
  const Ref<GUISkin> current = GUI::skin();
  const Rect area((static_cast<float>(Screen::width()) - 400) * 0.5f,
                  (static_cast<float>(Screen::height()) - 100) * 0.5f, 400, 100);
  GUI::Box(area, "", current->box);
  const ClientState state = RoomNetwork::connectionStateDetailed();
  GUI::Label(Rect(area.x, area.y + 10, area.width, 40), kConnectingText + Dots(Time::timeSinceLevelLoad()),
             current->label);
  GUI::Label(Rect(area.x, area.y + 50, area.width, 40), kStatusText + EnumName(state), current->label);
  // Comes after the drawing, so the joined state is still shown in this call.
  if (state == ClientState::Joined) set_enabled(false);
}

}  // namespace quenzo
