#pragma once
// The connector of a compose chart with two or more materials: a bar of
// segments across the materials' row, a drop and a dot at each material and
// a stem from the bar's middle up towards the target, drawn behind the rest.
// Style 1 draws the compose look, style 2 the strengthening look.
#include <memory>

#include "engine/ui/Layout.h"

namespace orv::app {

class Chart : public engine::ui::Layout {
 public:
  static constexpr float kSpacing = 90, kDrop = 30, kStem = 30;
  static constexpr const char* kDir = "res/common/texture/decorate/";

  Chart(int type, int childnum);
  static std::shared_ptr<Chart> create(int type = 1, int childnum = 2);
  const char* typeName() const override { return "Chart"; }

  int type() const { return type_; }
  int childnum() const { return childnum_; }
  // (childnum - 1) x 90; the origin is the bar's middle.
  float width() const { return kSpacing * static_cast<float>(childnum_ - 1); }
  int dropCount() const { return drops_; }

 private:
  void build();
  int type_, childnum_;
  int drops_ = 0;
};

}  // namespace orv::app
