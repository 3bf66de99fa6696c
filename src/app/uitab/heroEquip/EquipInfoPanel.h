#pragma once
// The information card of one equipment item or one gem (360 by 530): the
// item's header block (icon, name, type, use level, owned count), the type
// lines its owner sets, its power, its description, a warning line and one
// action button at the bottom. The card knows nothing of the screen around
// it: the owner fills it and reacts to the button.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class infoLayoutTop;
class infoDesc;
class NineEnabledButton;

struct EquipCardButton {
  std::string title;
  std::function<void()> callBack;
};

class EquipInfoPanel : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 360, kHeight = 530;
  static constexpr float kButtonW = 198, kButtonH = 50;
  static constexpr const char* kBackground = "res/common/texture/background/bg_1.png";

  // `gemKind` present makes a gem card; a non-empty `ownedLine` shows the
  // owned count in the header.
  EquipInfoPanel(std::optional<int> gemKind, std::string ownedLine);
  static std::shared_ptr<EquipInfoPanel> create(std::optional<int> gemKind = std::nullopt,
                                                std::string ownedLine = std::string());
  const char* typeName() const override { return "EquipInfoPanel"; }

  void setSubKindType(const std::string& text);
  void setInlayType(const std::string& text);
  // Written into the header's owned count directly.
  void setHaveNum(int64_t count);
  // Name, use level, power, description and icon of the item.
  void setData(int64_t id);
  // One button becomes a 198 by 50 button at the bottom centre; more are
  // not offered here (logged). The warning line shows `warning`.
  void setButtonInfo(const std::vector<EquipCardButton>& buttons, const std::string& warning);
  void setButtonBright(bool bright);
  float getWidth() const { return kWidth; }
  float getHeight() const { return kHeight; }

  bool isGemCard() const { return gemKind_.has_value(); }
  int64_t id() const { return id_; }
  infoLayoutTop* top() const { return top_.get(); }
  engine::ui::Text* subKindLab() const { return subKind_.get(); }
  engine::ui::Text* inlayLab() const { return inlay_.get(); }
  engine::ui::Text* powerLab() const { return power_.get(); }
  engine::ui::Text* warningLab() const { return warning_.get(); }
  NineEnabledButton* button() const { return button_.get(); }
  bool buttonBright() const { return bright_; }

 private:
  void build();
  std::optional<int> gemKind_;
  std::string ownedLine_;
  int64_t id_ = 0;
  std::optional<int64_t> haveNum_;
  bool bright_ = true;
  std::shared_ptr<engine::ui::Layout> body_;
  std::shared_ptr<infoLayoutTop> top_;
  std::shared_ptr<infoDesc> desc_;
  std::shared_ptr<engine::ui::Text> subKind_, inlay_, power_, warning_;
  std::shared_ptr<NineEnabledButton> button_;
  std::function<void()> action_;
};

}  // namespace orv::app
