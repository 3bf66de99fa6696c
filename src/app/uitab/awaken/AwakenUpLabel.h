#pragma once
// One value row of the awakening details: a title, the value before, an
// arrow and the value after.
#include <memory>
#include <string>

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class AwakenUpLabel : public engine::ui::Layout {
 public:
  static constexpr const char* kArrow = "res/common/texture/decorate/superscript_1.png";
  static constexpr float kSize = 20, kArrowGap = 30, kRowWidth = 240, kRowHeight = 28;

  struct Params {
    std::string title, value1, value2;
  };
  explicit AwakenUpLabel(const Params& p);
  static std::shared_ptr<AwakenUpLabel> create(const Params& p);
  const char* typeName() const override { return "AwakenUpLabel"; }

  void setValue(const std::string& value1, const std::string& value2);
  const std::string& value1() const { return v1_->getString(); }
  const std::string& value2() const { return v2_->getString(); }
  const std::string& title() const { return title_->getString(); }

 private:
  void place();
  std::shared_ptr<engine::ui::Text> title_, v1_, v2_;
  std::shared_ptr<engine::Node> arrow_;
};

}  // namespace orv::app
