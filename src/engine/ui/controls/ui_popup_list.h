// A choice among texts: a tap opens the list over everything else, and a tap on an entry picks it.
#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/controls/event_delegate.h"

namespace quenzo {

class UILabel;

class UIPopupList : public ScriptBehaviour {
 public:
  static void Describe(Schema<UIPopupList>& schema);

  // The list whose change list is running.
  static inline Ref<UIPopupList> current;

  const std::string& value() const { return chosen; }
  void set_value(std::string item);
  void AddItem(std::string item) { items.push_back(std::move(item)); }
  void Clear() { items.clear(); }

  bool isOpen() const { return static_cast<bool>(opened); }
  void Show();
  void Close();

  EventDelegateList onChange;
  std::vector<std::string> items;
  // Shows the choice. Unset, it is the first label on or under this object.
  Ref<UILabel> label;
  // Copied for each entry: an inactive child or a prefab, with a widget at its root and a label in it.
  Ref<GameObject> rowTemplate;

 private:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnClick() override;

  void AddBackdrop();
  void AddRow(const std::string& item, float y);

  std::string chosen;
  Ref<GameObject> opened;
};

}  // namespace quenzo
