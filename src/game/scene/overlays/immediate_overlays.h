#pragma once

#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/immediate/gui_style.h"

namespace quenzo {

class Texture;

// Drawn with the immediate-mode GUI: a loading bar with its percentage, centred near the screen's bottom. One shared
// object, made and loaded on first use, and let go of by Release.
class ProgressBarGui {
 public:
  static constexpr char kFramePath[] = "ui/gui/progress_frame";
  static constexpr char kFillPath[] = "ui/gui/progress_fill";
  static constexpr char kFontPath[] = "ui/fonts/text";

  static ProgressBarGui& get_Instance();
  static void Release();
  // From an OnGUI; `progress` is 0 to 1.
  void Draw(float progress) const;
  static std::string PercentText(float progress);

 private:
  ProgressBarGui();

  GUIStyle labelStyle;
  Ref<Texture> frameTexture;
  Ref<Texture> fillTexture;
};

// Three choices in the screen's bottom-right corner, with the icon of the chosen one, kept in the preferences: the
// campaign's difficulty.
class CornerOptionSelector : public ScriptBehaviour {
 public:
  static void Describe(Schema<CornerOptionSelector>& schema);

  static constexpr int kOptions = 3;
  static constexpr int kDefault = 1;
  // A stored choice out of range, from an old save or an edited file, falls back to the default.
  static int ReadStoredChoice();

  GUIStyle gridStyle;
  Ref<Texture> frameTexture;
  std::vector<Ref<Texture>> optionIcons;
  int selected = kDefault;

 private:
  void Start() override;
  void OnGUI() override;
};

// A style for the immediate-mode GUI whose font grows with the screen.
class ScaledGuiStyle : public ScriptBehaviour {
 public:
  static void Describe(Schema<ScaledGuiStyle>& schema);

  GUIStyle style;
  float scale = 1;

 private:
  void Start() override;
};

// A box in the middle of the screen while the client connects, with the connection's state, until it is in a room.
class ConnectionStatusBox : public ScriptBehaviour {
 public:
  static void Describe(Schema<ConnectionStatusBox>& schema);

  static constexpr char kConnectingText[] = "Connecting";
  static constexpr char kStatusText[] = "Status: ";
  static constexpr char kDot[] = ".";

  static std::string Dots(float secondsSinceLoad);

  Ref<GUISkin> skin;

 private:
  void OnGUI() override;
};

}  // namespace quenzo
