#pragma once
// What a hero card reckons can be done for its hero now: one for every dress
// position that can take a better or a first piece, or whose worn piece can
// be strengthened, and one more when the hero can take a quality step or a
// star. Draws nothing; stays disabled until its first evaluation.
#include <memory>

#include "engine/ui/Layout.h"

namespace orv::app {

class Hero;

class imgEquip : public engine::ui::Layout {
 public:
  imgEquip();
  static std::shared_ptr<imgEquip> create() { return engine::make<imgEquip>(); }
  const char* typeName() const override { return "imgEquip"; }

  // Counts for `hero`; without a hero the count stays as it was.
  void setEquip(const Hero* hero);
  int getNotice() const { return count_; }

  // Whether a dress position rated `state` counts (worn or empty).
  static bool slotCounts(int state, bool worn);

 protected:
  engine::NodePtr makeEmptyCopy() const override { return engine::make<imgEquip>(); }

 private:
  int count_ = 0;
};

}  // namespace orv::app
