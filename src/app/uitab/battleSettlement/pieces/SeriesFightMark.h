#pragma once
// The win or loss mark of one fight of an arena series ("tab_18" after a
// won fight, "tab_19" after a lost one). Without the animation's files the
// mark draws its own skin: the outcome's word in its colour.
#include <memory>

#include "engine/armature/Armature.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class SeriesFightMark : public engine::ui::Layout {
 public:
  static constexpr const char* kAnimDir = "res/common/animations/battle/";
  explicit SeriesFightMark(bool won);
  static std::shared_ptr<SeriesFightMark> create(bool won);
  const char* typeName() const override { return "SeriesFightMark"; }
  bool won() const { return won_; }
  // The animation's name ("tab_18" or "tab_19").
  const char* animation() const { return won_ ? "tab_18" : "tab_19"; }
  engine::ui::Text* skin() const { return skin_.get(); }

 private:
  bool won_;
  std::shared_ptr<engine::Armature> arm_;
  std::shared_ptr<engine::ui::Text> skin_;
};

}  // namespace orv::app
