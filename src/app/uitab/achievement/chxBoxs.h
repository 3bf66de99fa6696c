#pragma once
// The monument's tab column: check boxes one below the other, one chosen at
// a time. Choosing a tab deselects the previous one, makes the new one
// untouchable with its label highlighted, and runs its event; choosing the
// tab already chosen does nothing.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/uiBaseSuper/singleCheckBox.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class chxBoxs : public engine::ui::Layout {
 public:
  static constexpr const char* kBoxPicture = "res/common/texture/button/chex_box_1.png";
  static constexpr const char* kMarkPicture = "res/common/texture/button/chex_box_2.png";
  static constexpr float kStep = 70;
  static constexpr float kFontSize = 25;
  static constexpr engine::Color4B kChosenColor{255, 230, 0, 255};
  static constexpr engine::Color4B kOtherColor{190, 190, 190, 255};

  explicit chxBoxs(float scale = 1);
  static std::shared_ptr<chxBoxs> create(float scale = 1) { return engine::make<chxBoxs>(scale); }
  const char* typeName() const override { return "chxBoxs"; }

  // One tab below the previous ones.
  void addChexBox(const std::string& text, const std::string& key, std::function<void()> event);
  // Chooses the tab of that key (nothing for the one chosen, or a key without a tab).
  void postEvent(const std::string& key);
  const std::optional<std::string>& chosenKey() const { return group_->lastKey(); }

  engine::ui::CheckBox* box(const std::string& key) const;
  engine::ui::Text* label(const std::string& key) const;
  size_t tabCount() const { return tabs_.size(); }

 private:
  class Tab;
  float scale_;
  std::shared_ptr<singleChexDelegate> group_ = singleChexDelegate::create();
  std::map<std::string, std::shared_ptr<Tab>> tabs_;
};

}  // namespace orv::app
