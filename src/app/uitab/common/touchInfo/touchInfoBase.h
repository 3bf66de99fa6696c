#pragma once
// The floating card that shows what an icon stands for while a finger rests
// on it: an icon, a name, a level line ("<caption>：<level>"), any extra
// lines a kind of card adds, and a wrapped description, on a stretched
// background with a small arrow under its bottom-left corner pointing at the
// icon that was touched. The card lays itself out again after every change,
// so its size always fits what it shows (callers measure it to keep it on
// the screen).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

// The card's colours.
struct TouchInfoColors {
  engine::Color3B title{255, 204, 0};   // the name and the captions
  engine::Color3B value{255, 255, 255};  // the level and the amounts
  engine::Color3B desc{204, 204, 204};   // the description
  engine::Color3B getTilteColor() const { return title; }
};

class touchInfoBase : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 300, kMargin = 12, kGap = 6, kIconSide = 50;
  static constexpr float kNameFontSize = 22, kTextFontSize = 18;
  static constexpr const char* kBackground = "res/common/texture/background/bg_name_8.png";
  static constexpr const char* kArrow = "res/common/texture/decorate/touch_info_arrow.png";
  // The label names of `labs`.
  static constexpr const char* kNameLab = "name";
  static constexpr const char* kLvlDesLab = "lvlDes";
  static constexpr const char* kLvlLab = "lvl";
  static constexpr const char* kDescLab = "desc";

  // `hideArrow` leaves the pointing arrow out (a card placed beside its icon
  // rather than above it).
  explicit touchInfoBase(bool hideArrow);
  const char* typeName() const override { return "touchInfoBase"; }

  void setLvlDesLabString(const std::string& caption);
  void setName_(const std::string& name);
  void setLvl_(int level);
  void setDesc_(const std::string& desc);
  // The icon, scaled by its owner; it replaces the one shown before (none: no icon).
  void addIcon_(engine::NodePtr icon);
  // A line of nodes set side by side under the level line, in the order
  // given, each added to `bg`; lines stack in the order they were added.
  void addLine_(std::vector<engine::NodePtr> nodes);

  // The background node: every part of the card hangs under it.
  engine::ui::Layout& bg() { return *bg_; }
  // The card's labels by name (the four above and those a kind adds).
  std::map<std::string, std::shared_ptr<engine::ui::Text>>& labs() { return labs_; }
  const std::map<std::string, std::shared_ptr<engine::ui::Text>>& labs() const { return labs_; }
  const TouchInfoColors& colorProp() const { return colorProp_; }
  float m_nNameFontSize = kNameFontSize;

  bool hideArrow() const { return hideArrow_; }
  engine::Node* icon() const { return icon_.get(); }
  engine::ui::ImageView* arrow() const { return arrow_.get(); }
  const std::string& lvlDesString() const { return lvlDes_; }

 protected:
  // Places every part for what the card holds now and sizes the card.
  void relayout();

 private:
  bool hideArrow_;
  TouchInfoColors colorProp_;
  std::shared_ptr<engine::ui::Layout> bg_;
  std::shared_ptr<engine::ui::ImageView> back_, arrow_;
  engine::NodePtr icon_;
  std::map<std::string, std::shared_ptr<engine::ui::Text>> labs_;
  std::vector<std::vector<engine::NodePtr>> lines_;
  std::string lvlDes_;
};

}  // namespace orv::app
