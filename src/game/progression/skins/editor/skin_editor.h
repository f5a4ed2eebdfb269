#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class CharacterPreview;
class SkinPainter;
class Texture2D;
class UIButton;
class UIInput;
class UILabel;
class UITexture;
class UIToggle;
class UIWidget;
class UIWrapContent;
class UICenterOnChild;

// What the editor paints: a whole player skin part by part, or one flat picture.
enum class SkinEditorMode { Skin = 0, Cape = 1, Logo = 2 };

// The painter's tools.
enum class PaintTool { Pencil = 0, Brush = 1, Eraser = 2, Fill = 3, Picker = 4 };

// Handed to OnBack and Close when a logo has just been saved.
struct TextureEditedEventArgs {
  bool saved = false;
};

// The skin editor: a screen over the armoury (or the clan screen) with the player's figure in the skin being painted.
// A tap on a part of the figure opens its six faces; a tap on a face paints it. Capes and logos are painted whole.
//
// Its statics are the editor's shared state, which the painter, the armoury and the clan screen read and set without
// holding the screen. An opener sets `Mode` and `editId`, subscribes to `Changed`, and instantiates `kPrefabPath`; the
// screen raises `Changed` once when it closes, with the saved skin id (empty when nothing was saved), or with
// `kLogoSavedMarker` after a logo was saved.
class SkinEditor : public ScriptBehaviour {
 public:
  static void Describe(Schema<SkinEditor>& schema);

  static constexpr char kPrefabPath[] = "skins/editor/skin_editor";
  static constexpr char kPreviewPrefabPath[] = "menus/armoury/figure";
  static constexpr char kBlankSkinPath[] = "skins/editor/blank_skin";
  static constexpr char kDefaultCapePath[] = "skins/custom_cape";
  static constexpr char kDefaultLogoPath[] = "skins/editor/default_logo";
  static constexpr char kLogoSavedMarker[] = "logo_saved";
  static constexpr int kRecentColourCount = 5;
  static constexpr float kFaceTexelUnits = 22;  // Interface units of one texel in the part view.
  static constexpr int kFaceSeamUnits = 2;      // The frame's ink left showing round each side's picture.

  // Part keys: the names of the figure's body parts. Face keys, in the order top, bottom, right, front, left, back.
  static constexpr char kHead[] = "head";
  static constexpr char kRightLeg[] = "rightLeg";
  static constexpr char kLeftLeg[] = "leftLeg";
  static constexpr char kBody[] = "body";
  static constexpr char kRightArm[] = "rightArm";
  static constexpr char kLeftArm[] = "leftArm";
  static constexpr std::array<const char*, 6> kFaces{"top", "bottom", "right", "front", "left", "back"};

  // Of PlayerPrefs: the current colour's red, green and blue.
  static constexpr char kColourRedKey[] = "skinEditor.colourR";
  static constexpr char kColourGreenKey[] = "skinEditor.colourG";
  static constexpr char kColourBlueKey[] = "skinEditor.colourB";

  // ---- Shared state.
  static inline Color currentColour{0, 1, 0, 1};
  static inline std::array<Color, kRecentColourCount> recentColours{};  // Most recent first; clear is empty.
  static inline PaintTool currentTool = PaintTool::Pencil;
  static inline PaintTool previousTool = PaintTool::Pencil;  // To return to after the picker.
  static inline SkinEditorMode Mode = SkinEditorMode::Skin;
  static inline Ref<SkinEditor> EditorRoot;         // The open screen; none while no editor is open.
  static inline Ref<Texture2D> BaseTexture;         // The whole texture being edited.
  static inline std::optional<std::string> editId;  // The painted skin being edited; none for a new one.
  static inline Ref<Texture2D> startTexture;        // What a new skin starts from; none for the blank template.
  static inline bool partModified = false;          // A face, the cape or the logo was painted and not yet applied.
  static inline bool skinModified = false;          // The skin was changed and not yet saved.
  static inline Event<std::string> Changed;

  static void StoreCurrentColour(Color colour);
  // Answers whether the colour was new to the recent list.
  static bool PushRecentColour(Color colour);
  static Color LoadStoredColour();

  // ---- The screen.
  void ShowPart(const std::string& part);
  void OpenFacePainter();
  void ApplyPartEdits();
  void DiscardPartEdits();
  void CollectPartEdits(const std::string& part);
  void SelectTool();
  void SelectToolNamed(const std::string& name);
  void RestoreToolAfterPick();
  void SetCurrentColour(Color colour);
  void InsertRecentColour(Color colour);
  void RefreshRecentButtons();
  void UseRecentColour();
  void OpenColourPicker();
  void ConfirmPickedColour();
  void SetPickedColour(Color colour);  // The colour picker's own controls.
  void PickSwatch();                   // A colour of the picker's palette.
  void OnBack(std::optional<TextureEditedEventArgs> args = {});
  void OnBackButton() { OnBack(); }
  void Close(std::optional<TextureEditedEventArgs> args);
  void OpenSaveDialog();
  // Greys the save dialog's button while the name is blank.
  void ShowNameState();
  void SaveFromExitDialog();
  void CancelSave();
  void LeaveWithoutSaving();
  void SaveSkin();
  bool HasName() const;
  void SaveTexture();
  void DiscardTexture();
  void AskToDelete();
  void DeleteSkin();
  void CancelDelete();
  void EnableMainControls();
  void DisableMainControls();

  // ---- The skin list.
  void RefreshSkinIds();
  void OnInitializeItem(Ref<GameObject> item, int wrapIndex, int realIndex);
  void OpenSkinList();
  void CloseSkinList();
  void ChooseCentredSkin();
  void RegisterMainBackHandler();

  const std::vector<std::string>& get_SkinIds() const { return skinIds; }
  const std::string& get_CurrentPart() const { return currentPart; }
  Ref<SkinPainter> get_Painter() const;
  Ref<GameObject> get_ActivePanel() const;

 private:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  void CreatePreview();
  void SetUpMode();
  void TintCurrentColourButtons(Color colour);
  Ref<UITexture> FaceWidget(const Ref<GameObject>& view) const;
  Ref<GameObject> FaceViewOf(const std::string& face) const;
  void SetFaceViewsEnabled(bool enabled);
  void ShowToolToggle(PaintTool tool);
  Ref<Texture2D> PaintedCanvasCopy() const;

  // Part view.
  std::vector<Ref<GameObject>> faceViews;  // In kFaces order.
  // Buttons.
  Ref<UIButton> backButton;
  Ref<UIButton> saveButton;
  Ref<UIButton> skinListButton;
  Ref<UIButton> deleteButton;
  std::vector<Ref<UIToggle>> toolToggles;  // In PaintTool order.
  std::vector<Ref<UIButton>> currentColourButtons;
  std::vector<Ref<UIWidget>> currentColourWidgets;
  std::vector<Ref<UIButton>> recentColourButtons;
  std::vector<Ref<UIWidget>> recentColourWidgets;
  // Panels and dialogs.
  Ref<GameObject> modelHolder;
  Ref<GameObject> modelControls;
  Ref<GameObject> modelPanel;
  Ref<GameObject> partPanel;
  Ref<GameObject> painterPanel;
  Ref<GameObject> colourPickerPanel;
  Ref<UIWidget> oldColourSwatch;
  Ref<UIWidget> newColourSwatch;
  Ref<GameObject> applyPartDialog;
  Ref<GameObject> saveDialog;
  Ref<GameObject> exitDialog;
  Ref<GameObject> textureDialog;
  Ref<GameObject> deleteDialog;
  Ref<GameObject> skinListPanel;
  Ref<UITexture> painterCanvas;
  Ref<UIInput> nameInput;
  Ref<UIButton> confirmSaveButton;  // The save dialog's own.
  Ref<UILabel> currentPartLabel;
  Ref<UILabel> titleLabel;
  // The list.
  Ref<UIWrapContent> wrapList;
  Ref<UICenterOnChild> centring;

  std::string currentPart;
  Ref<GameObject> paintedFaceView;
  bool saveFromExit = false;
  std::vector<Ref<GameObject>> mainControls;
  std::string savedSkinId;
  Ref<CharacterPreview> preview;
  BackButtonHandle backHandle;
  std::vector<std::string> skinIds;
  bool listPopulated = false;
};

}  // namespace quenzo
