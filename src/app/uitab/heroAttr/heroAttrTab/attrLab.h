#pragma once
// One row of the attribute tab: up to three labelled values on one line
// (a name and its value, a second name and value, an addition), an optional
// power line above them, and the row's touch callback.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Layout.h"

namespace orv::engine::ui {
class Text;
}

namespace orv::app {

class BaseLabel;

class attrLab : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 440, kHeight = 30, kFontSize = 20;
  // Where the second column's name starts: right enough for an English
  // growth title and its value before it. Room between a value and that name.
  static constexpr float kSecondColumnX = 220, kColumnGap = 8;
  static constexpr engine::Color3B kNameGrey{156, 158, 196}, kSecondNameColour{177, 114, 123};
  using TouchFn = std::function<void(attrLab& sender, engine::ui::TouchEventType type)>;

  static std::shared_ptr<attrLab> create();
  const char* typeName() const override { return "attrLab"; }

  void setTouchEvent(TouchFn fn);
  bool hasTouchEvent() const { return static_cast<bool>(touchEvent_); }
  // Adds the power line above the values (once; the row grows to 60 high).
  void _addPowerLab();
  void setPower(const std::string& v);
  void setUpData(const std::string& v);
  void setAttrData(const std::string& v);
  void setAddData(const std::string& v);
  // Places the first value 5 after the first name, the addition 5 after the first value.
  void setUpDataPos();
  void setAddDataPos();
  // Places the second value right after the second name.
  void setAttrDataPos();

  BaseLabel& upname() const { return *upname_; }
  BaseLabel& attrname() const { return *attrname_; }
  engine::ui::Text& updata() const { return *updata_; }
  engine::ui::Text& attrdata() const { return *attrdata_; }
  engine::ui::Text& adddata() const { return *adddata_; }
  engine::ui::Text* labPower() const { return labPower_.get(); }

  // The attribute kind the row's tooltip explains; none for rows without one.
  std::optional<int> attrID;
  // The physical-attack row's holy line and its two heights.
  std::shared_ptr<attrLab> attrlay;
  engine::Size orignSize, largeSize;

 private:
  void build();
  std::shared_ptr<BaseLabel> upname_, attrname_;
  std::shared_ptr<engine::ui::Text> updata_, attrdata_, adddata_, labPowerTitle_, labPower_;
  TouchFn touchEvent_;
};

}  // namespace orv::app
