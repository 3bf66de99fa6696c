/*
 * Fills and sizes the tooltip body. The constructor makes the lasting parts once; setData()
 * refills them and builds the star images anew on each call. It derives the height from the number
 * of lines, then walks down from the top edge, placing name, level and stars. The getters read
 * back what the nodes hold.
 */
#include "app/uitab/privateShop/playerInfo/monsterTInfo.h"

#include <algorithm>
#include <array>

#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::priShop {

using namespace engine;

namespace {

// The quality colours 1 to 6: white, green, blue, purple, orange, red.
constexpr std::array<Color3B, 6> kTipQualityColours{Color3B{255, 255, 255}, Color3B{90, 230, 90},
                                                    Color3B{70, 170, 255},  Color3B{200, 90, 255},
                                                    Color3B{255, 160, 40},  Color3B{255, 70, 60}};

}  // namespace

monsterTInfo::monsterTInfo() {
  plate_ = ui::ImageView::create(kPlate);
  plate_->setScale9Enabled(true);
  plate_->ignoreContentAdaptWithSize(false);
  plate_->setAnchorPoint({0, 0});
  addChild(plate_, 0);
  name_ = MyLabel::newOutline("", 22, Color3B::white());
  name_->setAnchorPoint({0, 1});
  addChild(name_, 1);
  boss_ = ui::ImageView::create(kBossTag);
  boss_->setAnchorPoint({1, 1});
  boss_->setScale(0.6f);
  boss_->setVisible(false);
  addChild(boss_, 1);
  lvl_ = MyLabel::create("", 20, Color3B::white());
  lvl_->setAnchorPoint({0, 1});
  addChild(lvl_, 1);
  // Touches pass through to the icon that asked for the tooltip.
  setTouchEnabled(false);
  // An empty record gives the body a valid size from the start: one line, 10 * 2 + 28 = 48 high.
  setData(UnitTip{});
}

Color3B monsterTInfo::qualityColour(std::optional<int> color) {
  // Ids start at 1 and the array at 0, so id 3 reads index 2, while 0, 7 or no id gives white.
  if (!color || *color < 1 || *color > static_cast<int>(kTipQualityColours.size())) return Color3B::white();
  return kTipQualityColours[static_cast<size_t>(*color - 1)];
}

void monsterTInfo::setData(const UnitTip& tip) {
  // The parent holds the stars as well, so clearing the vector alone would leave the old ones on
  // the plate.
  for (auto& s : stars_) s->removeFromParent();
  stars_.clear();
  const int stars = std::clamp(tip.star.value_or(0), 0, kMaxStarsDrawn);
  // The name's line is always there; level and stars add one each. With both, the height is 10 * 2
  // + 28 * 3 = 104.
  const int lines = 1 + (tip.Lvl ? 1 : 0) + (stars > 0 ? 1 : 0);
  const float height = kPad * 2 + kLineHeight * static_cast<float>(lines);
  setContentSize({kWidth, height});
  plate_->setContentSize({kWidth, height});

  float top = height - kPad;
  name_->setString(tip.name);
  const Color3B c = qualityColour(tip.color);
  name_->setTextColor(Color4B{c.r, c.g, c.b, 255});
  name_->setPosition(kPad, top);
  boss_->setVisible(tip.Boss);
  boss_->setPosition(kWidth - kPad, height - kPad / 2);
  top -= kLineHeight;

  lvl_->setVisible(tip.Lvl.has_value());
  lvl_->setString(tip.Lvl ? "Lv." + std::to_string(*tip.Lvl) : "");
  if (tip.Lvl) {
    lvl_->setPosition(kPad, top);
    // Moves down only when a level is shown, so without one the stars take its line and no gap
    // remains.
    top -= kLineHeight;
  }
  for (int i = 0; i < stars; ++i) {
    auto s = ui::ImageView::create(kStar);
    const Size sz = s->getContentSize();
    // Scales by width to 22, so a texture 44 wide gets 0.5; a width of 0 would divide by zero and
    // keeps scale 1.
    s->setScale(sz.width > 0 ? kStarSide / sz.width : 1.0f);
    s->setAnchorPoint({0, 1});
    // Stars step by 20 and overlap by 2. Ten of them end at 10 + 9 * 20 + 22 = 212, still inside
    // the width of 220.
    s->setPosition(kPad + static_cast<float>(i) * (kStarSide - 2), top - 2);
    addChild(s, 1);
    stars_.push_back(std::move(s));
  }
}

std::string monsterTInfo::nameText() const { return name_->getString(); }
std::string monsterTInfo::levelText() const { return lvl_->getString(); }
Color3B monsterTInfo::nameColour() const {
  const Color4B c = name_->getTextColor();
  return {c.r, c.g, c.b};
}
int monsterTInfo::starsShown() const { return static_cast<int>(stars_.size()); }
bool monsterTInfo::bossShown() const { return boss_->isVisible(); }

}  // namespace orv::app::priShop
