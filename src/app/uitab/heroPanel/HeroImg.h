#pragma once
// A hero card: the 215 by 240 panel that the roster fills with a hero.
// Made empty; the pre-warm cache builds and pools them ahead of the roster.
#include <memory>

#include "engine/ui/Layout.h"

namespace orv::app {

class HeroImg : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 215;
  static constexpr float kHeight = 240;

  HeroImg();
  static std::shared_ptr<HeroImg> create() { return engine::make<HeroImg>(); }
  const char* typeName() const override { return "HeroImg"; }

 protected:
  engine::NodePtr makeEmptyCopy() const override { return engine::make<HeroImg>(); }
};

}  // namespace orv::app
