#pragma once
// The win or loss mark of one fight of an arena series ("tab_18" after a
// won fight, "tab_19" after a lost one): the outcome's word in its colour
// over the title's plate, or alone without the animation's files.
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
  engine::ui::Text* word() const { return word_.get(); }
  // The plate behind the word; null without the animation's files.
  engine::Armature* plate() const { return arm_.get(); }

 private:
  bool won_;
  std::shared_ptr<engine::Armature> arm_;
  std::shared_ptr<engine::ui::Text> word_;
};

}  // namespace orv::app
