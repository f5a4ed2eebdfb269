#!/usr/bin/env bash
# Runs scripts/names over small files, each holding one case, and checks the names it fails on: every shape of a name
# that tells its thing from its neighbours only by a letter or number, and none of the names whose letter or number
# means something.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

failures=0
# check EXTENSION "NAMES EXPECTED TO FAIL" TEXT
check() {
  local extension=$1 expected=$2 text=$3 file found
  file=$folder/case.$extension
  printf '%s\n' "$text" > "$file"
  found=$({ "$root/scripts/names" "$file" 2>&1 >/dev/null || true; } | sed -n 's/^[^ ]*: \([A-Za-z_0-9]*\) .*/\1/p' | sort -u | xargs)
  if [ "$found" != "$expected" ]; then
    echo "In: $text"
    echo "  expected to fail on: '${expected}'"
    echo "  failed on:           '${found}'"
    failures=$((failures + 1))
  fi
}

# A role with a bare letter or number, where the role ends the name or starts it, or the letter stands before it.
check cpp "menuButtonA" 'Ref<GameObject> menuButtonA;'
check cpp "isMode3" 'bool isMode3 = false;'
check cpp "get_TrackedKeyC" 'static std::string get_TrackedKeyC();'
check cpp "currencyBIcon" 'Ref<UISprite> currencyBIcon;'
check cpp "value1 valueA" 'int value1 = 0; int valueA = 0;'
check cpp "kFlagKeyA" 'static constexpr char kFlagKeyA[] = "flag";'
check cpp "HudFloatA LoadCategoryResourceB extraStatA" 'static Ref<GameObject> LoadCategoryResourceB(); static constexpr float HudFloatA = 21; int extraStatA = 0;'
check cpp "kT0 kT3" 'constexpr char kT0[] = "Quenzo"; constexpr char kT3[] = "The arena misses you";'
# A family whose members differ only by their last letter.
check cpp "CapeA CapeB CapeC" 'Family CapeA, CapeB, CapeC;'
check cpp "Slot3A Slot3B" 'Family Slot3A = {}; Family Slot3B = {};'
check cpp "PlatformTextA PlatformTextB" 'constexpr char PlatformTextA[] = "a"; constexpr char PlatformTextB[] = "b";'
check cpp "CurrentEntryA CurrentEntryB" 'std::string CurrentEntryA() const; std::string CurrentEntryB() const;'
check cpp "fillA fillB" 'Ref<UISprite> fillA; Ref<UISprite> fillB;'
check cpp "SetFillA SetFillB" 'void SetFillA(); void SetFillB();'
check cpp "OffsetA OffsetB" 'int OffsetA, OffsetB;'
# A code named by its number.
check cpp "state8Matches" 'int state8Matches = 2;'
check cpp "handicap10 handicap9" 'float handicap9 = 0.85f, handicap10 = 0.7f;'
check cpp "kCategory10Id" 'constexpr int kCategory10Id = 10;'
check cpp "ShowPopupKind11" 'void ShowPopupKind11();'
check cpp "nonMode8Panel" 'Ref<GameObject> nonMode8Panel;'
check cpp "gadget12500 gadget13000" 'std::string gadget12500, gadget13000;'
check cpp "UpdateModeThree isKindTwoKill modeThreeStatusLabel" 'void UpdateModeThree(bool isKindTwoKill); Ref<UILabel> modeThreeStatusLabel;'
check cpp "CategorySevenCurrent ModeFourAction" 'enum Kind { CategorySevenCurrent }; constexpr char ModeFourAction[] = "capture";'
check cpp "isCodeSix kCodeSix" 'enum JoinState { kCodeSix = 4 }; bool isCodeSix = false;'
# A place among several (a slot, a tab, a part, an anchor) told by its number, anywhere in the name.
check cpp "SetSlot4Item Slot4Parts get_WornSlot2Key" 'void SetSlot4Item(); class Slot4Parts; static std::string get_WornSlot2Key();'
check cpp "slot2Anchor slot3LeftHolder tab0Button" 'Ref<Transform> slot2Anchor; Ref<GameObject> slot3LeftHolder; Ref<ButtonHandler> tab0Button;'
check cpp "statLabels4 waveLabel2" 'std::vector<Ref<UILabel>> statLabels4; const Ref<UILabel> waveLabel2 = nullptr;'
check cpp "kLeagueSkins1000 kLeagueSkins1100" 'enum Code { kLeagueSkins1000 = 1000, kLeagueSkins1100 = 1100 };'
check cpp "ConfirmReport1 highlightBadge1 layout1Cells" 'void ConfirmReport1(); Ref<GameObject> highlightBadge1; std::vector<Ref<GameObject>> layout1Cells;'
check cpp "ApplyFamily2 medal1" 'static void ApplyFamily2(const JsonObject& gadgets); Ref<GameObject> medal1;'
# An order word joined to a role word: the order tells which of two, not what the thing holds.
check cpp "FirstCurrencyKey SecondCurrencyKey get_FirstList pricesFirstCurrency" 'static constexpr char FirstCurrencyKey[] = "Coins", SecondCurrencyKey[] = "Gems"; static Table& get_FirstList(); std::vector<Ref<UILabel>> pricesFirstCurrency;'
check cpp "OnSecondButton SelectSecondList firstThreshold firstValue secondValueLabel" 'void OnSecondButton(); void SelectSecondList(); int firstThreshold = 0; void ShowResult(int firstValue); Ref<UILabel> secondValueLabel;'
check yaml "firstPanel thirdText" $'RewardWindow: {firstPanel: Body/Rewards}\nNotice:\n  thirdText: Body/Line'
# An order word before a generic part, which ends the name or stands before a role word or one other word.
check cpp "SecondMaterialFade rideSecondRenderer secondMainObject thirdSlotObjects" 'Ref<GameObject> secondMainObject; std::vector<Ref<GameObject>> thirdSlotObjects; class SecondMaterialFade; Ref<Renderer> rideSecondRenderer;'
# A number spelled out with nothing after it but a role word: it counts the things, it does not say what they are.
check cpp "eightCounters get_SixCounters kTwoLabels sixCounters" 'std::array<int, 8> eightCounters{}; std::array<int, 6> sixCounters{}; std::array<int, 6>& get_SixCounters(); constexpr int kTwoLabels = 2;'
# The fields of the content are names too.
check yaml "fillA fillB" $'ExperienceView: {fillA: Gained, fillB: Lost}'
check yaml "counterLabelsA counterLabelsB" $'Card:\n  counterLabelsA: [One]\n  counterLabelsB: [Two]'
check yaml "kind5Object" $'- Plates:\n    kind5Object: Crown'
check yaml "slot2Holder tab1Content" $'PlayerAppearance: {slot2Holder: Figure/Hat}\nInfoPanel:\n  tab1Content: Body/About'
# And so are the names of its objects, by which the code and the fields find them.
check yaml "Mode3 Tab2 Value0" $'children:\n  - {name: Mode3, UILabel: {}}\n  - name: Tab2\n  - {name: Value0, UILabel: {}}'
check yaml "Stat1 Text0" $'- {name: Stat1, UILabel: {}}\n- {name: Text0, UILabel: {text: Tap to play}}'
# Names that a template builds are checked as they come out: an object named in a loop over a list of codes, over a
# table of them, or counted by a repeat, whether the name is quoted or not.
check yaml "Mode3 Mode5" $'children:\n  - {$each: [3, 5], name: "Mode$item", UILabel: {}}'
check yaml "Tab2 Tab4" $'children:\n  - $each: [[2, gun],\n      [4, ammo]]\n    name: "Tab${item[0]}"\n    children: [{name: Icon}]'
check yaml "Value0 Value1" $'children:\n  - $repeat: 2\n    name: Value$i'
check yaml "Stat1 Text0" $'- {name: "Stat1", UILabel: {}}\n- name: \x27Text0\x27'
check yaml "Buttons3 Buttons5" $'- {$each: [3, 5], $as: count, children: [{name: "Buttons${count}"}]}'
check yaml "Label3 Label5" $'- $each: [3, 5]\n  $as: code\n  children:\n    - {$each: [a, b], name: "Label$(code)"}'
# A bare letter with a number says neither what the object is nor what it shows, counted by a repeat or not.
check yaml "D0 D1 P1" $'- {$repeat: 2, name: "D$i"}\n- {name: P1}'
# And what a family makes over its rows, by its name or the objects in it.
check family.yaml "Label3 Label4 Mode3 Mode4" $'rows: [{code: 3}, {code: 4}]\nmakes:\n  - {kind: prefab, resource: hud/Mode$code, children: [{name: "Label$(code)"}]}'
check family.yaml "Kind1 Kind2" $'rows:\n  columns: [kind, look]\n  rows: [[1, a], [2, b]]\nmakes:\n  - {kind: prefab, resource: "things/Kind$kind"}'

# A field named by a bare capital letter, where it is declared, read, or written in the content.
check cpp "A B C" 'struct RewardAmounts { int A = 0; int B; float C{}; };'
check cpp "A B" 'int Sum(const Reward& reward) { return reward.A + reward->B; }'
check yaml "C" $'Reward:\n  C: 3'

# Letters and numbers that mean something.
check cpp "" 'int teamA = 0, teamB = 0; int scoreTeamA = 0; int get_RoundScoreA(); int get_RoundScoreB();'
check cpp "" 'bool inSetA, inSetB; Ref<UIToggle> setAToggle, setBToggle;'
check cpp "" 'enum class Tab { SetA, SetB };'
check cpp "" 'void OnSlotButton1(); void OnSlotButton2(); void OnSlotButton6();'
check cpp "" 'float offsetX, offsetY, offsetZ; bool FreezePositionX, FreezePositionY; float centerX, centerY;'
check cpp "" 'Vector2 a; Vector3 b; Uint32 c; Uint8 d; int32_t e; std::string sha256, utf8, base64Text; Mat4 m;'
check cpp "" 'Layout Phone5S, Phone5C; Key F1, F2, Alpha1;'
check cpp "" 'int MeleeKills3, MeleeKills5; int Streak10;'
check cpp "" 'Ref<Transform> hatAnchor; void SetArmour(); constexpr int kSlotCount = 5; int weaponSlot = 1;'
# A number spelled out that counts something, or a team, is not a code.
check cpp "" 'int teamOneScore, teamTwoScore; bool isLevelTwoBonusShown; Ref<UISprite> boxThreeIcon; int kMaxOneShots;'
check cpp "" 'int threeStars = 0; bool oneShot, twoSides; std::vector<Ref<UILabel>> threeStarsLabels; int oneEnemyLeft;'
check cpp "" 'std::string gadgetTag; int gadgetSlots = 3; Ref<GameObject> gadgetPanel;'
check cpp "" 'Vector3 getPositionWorldOnA(), getPositionWorldOnB(); int SDL_SCANCODE_A;'
# The axes, the parameters of a template, and the letters of the keyboard are not fields named by a letter.
check cpp "" 'struct Point { float X, Y; float Z = 0; float W; }; template <typename T> T Make() { return T{}; }'
check cpp "" 'using Row = std::pair<const K, V>; bool pressed = key == KeyCode::A; float x = point.X;'
check yaml "" $'Offset: {X: 1, Y: 2, Z: 0}'
# A lone name that ends in a capital letter is an initialism or a word, not one of a family.
check cpp "" 'void LoadPNG(); int VitaminD; Ref<GameObject> extraItem;'
# An order that the player sees, an order word before what it orders, and a time in seconds.
check cpp "" 'constexpr char kFirstWinPendingKey[] = "w"; int kFirstKillsGoal = 3; bool secondChance; int firstIndex, secondsLeft; constexpr char kSecondsKey[] = "s";'
check cpp "" 'Ref<GameObject> firstPlaceMedal; constexpr char kFirstTryLabel[] = "t"; void TheDrawPicksTheFirstSlotWhoseSumReachesTheRoll();'
# Texts and comments are not names: keys and wire names keep their text.
check cpp "" 'constexpr char kKey[] = "menuButtonA"; // valueA and valueB are its old names'
check cpp "" $'/* CapeA\n   CapeB */ auto text = R"(isMode3 state8Matches)";'
check yaml "" $'Plates: {crown: "kind5Object"}  # fillA and fillB'
# Copies of one row keep their place in the row as their number, and the weapon slots are the keys 1 to 6.
check yaml "" $'children:\n  - {name: Row0}\n  - {name: Item2, UIWidget: {}}\n  - {name: Slot1}\n  - {name: Pip3}\n  - {name: "Mode$item"}'
# A template of a loop's copies keeps their place as its number, and one over names, or over what no loop gives, or
# a family's row without a code, is a name of a word.
check yaml "" $'children:\n  - {$repeat: 3, name: "Row$i"}\n  - {$each: [TeamFight, Duel], name: "Kills$item"}\n  - {name: "Mode$mode"}'
check family.yaml "" $'rows: [{id: blue}, {id: red}]\nmakes:\n  - {kind: prefab, resource: effects/beam_$id, children: [{name: "Mode$(id)"}]}'

[ "$failures" = 0 ] || { echo "$failures cases failed"; exit 1; }
echo "Every case holds"
