/*
 * Lays out and fills the text beside a free-duel opponent's head: create builds the base card and
 * then the lines, and initToEnemy fills both from one view.
 */
#include "app/uitab/freePK/playerDetail.h"

#include "app/common/LadderTierLook.h"
#include "app/common/LangM.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/freePK/freePKPlayer.h"

namespace orv::app::freePK {

using namespace engine;

namespace {
constexpr Color3B kPowerColor{0, 0, 0};
// The text column starts right of the head; three lines around its middle.
constexpr float kTextGap = 12;
constexpr float kLineStep = 28;
}  // namespace

std::shared_ptr<playerDetail> playerDetail::create() {
  auto p = make<playerDetail>();
  p->build();
  p->buildLines();
  return p;
}

float playerDetail::linesX() { return kSide + kTextGap; }

// Null labels are skipped; the width counts from linesX(), so a caller must leave the head's part
// out of it.
void playerDetail::fitLinesTo(float width) {
  for (engine::ui::Text* t : {name_.get(), power_.get(), tier_.get()})
    if (t) t->setFitWidth(width);
}

void playerDetail::buildLines() {
  const float x = linesX();
  const float mid = kSide / 2;
  if (name_) {
    name_->setAnchorPoint({0, 0.5f});
    name_->setPosition(x, mid + kLineStep);
  }
  // The lines are left-anchored at half height, so y is a line's middle: the power at kSide / 2,
  // the tier 28 below it and the name 28 above.
  auto line = [&](Color3B color, float y) {
    auto t = MyLabel::create("", kLineSize, color);
    t->setAnchorPoint({0, 0.5f});
    t->setPosition(x, y);
    addChild(t, 2);
    return t;
  };
  power_ = line(kPowerColor, mid);
  tier_ = line(Color3B{255, 255, 255}, mid - kLineStep);
  if (playerID_) playerID_->setVisible(false);
  if (union_) union_->setVisible(false);
}

void playerDetail::initToEnemy(const FreePkCardView& view) {
  showHead(view.mid, 1.0f);
  showLevel(view.lvl);
  if (name_) {
    // A player without a name is shown by his id.
    name_->setString(view.name.empty() ? std::to_string(view.id) : view.name);
    name_->setVisible(true);
  }
  power_->setString(getLangTxt("战力") + ":" + std::to_string(view.power));
  const auto look = ladderTierLookOf(view.score, view.rank);
  tierName_ = look ? look->tier->FieldName.pick() : std::string();
  // Without a tier the text becomes empty, so the colour left from an earlier player cannot be
  // seen.
  tier_->setString(tierName_);
  if (look) tier_->setTextColor(Color4B{look->color.r, look->color.g, look->color.b, 255});
}

}  // namespace orv::app::freePK
