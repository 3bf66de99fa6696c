/*
 * Builds the one-line reward strip of coins and battle souls from a rank band. create walks the
 * two icon and amount pairs from left to right with a running x, and takes each label's text from
 * amount.
 */
#include "app/uitab/worldBoss/worldBossAwardStrip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "app/common/LangM.h"
#include "app/uitab/common/text/MyLabel.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

namespace ui = engine::ui;

namespace {

constexpr float kStripIconGap = 4, kStripPairGap = 16;
constexpr engine::Color3B kStripCoinColour{255, 223, 77}, kStripSoulColour{236, 170, 255};

}  // namespace

std::string WorldBossAwardStrip::amount(double v) {
  // NaN, infinity and values of 0 or less become 0, and the cap at 1e15 keeps the cast within
  // int64_t.
  const int64_t n = std::isfinite(v) && v > 0 ? static_cast<int64_t>(std::min(v, 1e15)) : 0;
  if (n < 100000) return std::to_string(n);
  // The division drops the remainder: 123456 shows as 12万.
  return std::to_string(n / 10000) + getLangTxt("万");
}

std::shared_ptr<ui::Layout> WorldBossAwardStrip::create(const WorldBossAwardRank& band, float fontSize, float iconSide,
                                                        float column) {
  auto strip = ui::Layout::create();
  strip->setAnchorPoint({0, 0.5f});
  const std::pair<const char*, std::pair<double, engine::Color3B>> pairs[] = {
      {kCoinIcon, {band.EncCoin, kStripCoinColour}}, {kSoulIcon, {band.EncBSoul, kStripSoulColour}}};
  const float h = std::max(iconSide, fontSize + 6);
  float x = 0;
  for (const auto& [icon, value] : pairs) {
    // The souls start at the column or one gap after the coins, whichever is further. With column
    // 100, coins ending at 78 give 100, and coins ending at 108 give 124.
    if (x > 0) x = std::max(x + kStripPairGap, column);
    auto pic = ui::ImageView::create(icon);
    const float ph = pic->getContentSize().height;
    // Skips a picture without height, which would divide by zero.
    if (ph > 0) pic->setScale(iconSide / ph);
    pic->setAnchorPoint({0, 0.5f});
    pic->setPosition(x, h / 2);
    strip->addChild(pic);
    x += pic->getContentSize().width * pic->getScaleX() + kStripIconGap;
    auto label = MyLabel::create(amount(value.first), fontSize, value.second);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(x, h / 2);
    strip->addChild(label);
    x += label->getContentSize().width;
  }
  strip->setContentSize({x, h});
  return strip;
}

}  // namespace orv::app
