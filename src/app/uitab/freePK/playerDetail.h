#pragma once
// The player block of a free-duel card, over the duel screens' player card:
// the avatar in its frame with the level plate, the name, the power of the
// player's free-duel line-up in black and the tier name of his score in the
// tier's colour (no tier for a missing or negative score).
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/ladder/playerPanel.h"
#include "engine/ui/Text.h"

namespace orv::app {

struct FreePkCardView;

// Its own namespace: the ladder's detail card has the same name.
namespace freePK {

class playerDetail : public playerPanel {
 public:
  static constexpr float kLineSize = 20;

  static std::shared_ptr<playerDetail> create();
  const char* typeName() const override { return "freePK::playerDetail"; }

  void initToEnemy(const FreePkCardView& view);
  // Where the text lines begin, from this block's left edge.
  static float linesX();
  // Keeps the name, power and tier lines within `width` from linesX(): a
  // line longer than that is drawn smaller (and cut at the last).
  void fitLinesTo(float width);

  engine::ui::Text& powerLab() { return *power_; }
  engine::ui::Text& tierLab() { return *tier_; }
  // The tier name shown ("" without a tier).
  const std::string& tierName() const { return tierName_; }

 private:
  void buildLines();

  std::shared_ptr<engine::ui::Text> power_, tier_;
  std::string tierName_;
};

}  // namespace freePK
}  // namespace orv::app
