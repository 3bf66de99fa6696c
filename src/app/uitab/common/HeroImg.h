#pragma once
// A hero card: the 215 by 240 panel that the roster fills with a hero.
// Made empty; the pre-warm cache builds and pools them ahead of the roster.
// Filled from a hero record it shows the hero's picture in its colour frame,
// the name, the level and the stars; its red-dot notice can be hidden.
#include <memory>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class Hero;

class HeroImg : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 215;
  static constexpr float kHeight = 240;

  HeroImg();
  static std::shared_ptr<HeroImg> create() { return engine::make<HeroImg>(); }
  const char* typeName() const override { return "HeroImg"; }

  void setHeroData(const Hero& hero);
  void setMarkerUndisable();

  int shownStars() const { return stars_; }
  engine::ui::Text* nameLab() const { return name_.get(); }
  engine::ui::Text* lvlLab() const { return lvl_.get(); }
  engine::ui::ImageView* picture() const { return picture_.get(); }
  engine::ui::ImageView* marker() const { return marker_.get(); }

 protected:
  engine::NodePtr makeEmptyCopy() const override { return engine::make<HeroImg>(); }

 private:
  int stars_ = 0;
  std::shared_ptr<engine::ui::ImageView> frame_, picture_, marker_;
  std::shared_ptr<engine::ui::Text> name_, lvl_;
  engine::NodePtr starRow_;
};

}  // namespace orv::app
