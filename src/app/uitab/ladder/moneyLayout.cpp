/*
 * Builds a fixed row of three number plates, each the parent of its icon and amount label, and
 * writes amounts into them. create makes the row and runs initView, which fills the arrays that
 * setAward, setMoneyIcon and values later use by index: 0 coin, 1 gold, 2 medal. moneyAmountText
 * turns each present amount into digits.
 */
#include "app/uitab/ladder/moneyLayout.h"

#include <charconv>
#include <cmath>

#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kMoneyValueColour{215, 122, 52};
constexpr float kMoneyPlateGap = 40;
constexpr float kMoneyFirstPlateX = 20;
constexpr float kMoneyValuePad = 4;

}  // namespace

std::string moneyAmountText(double v) {
  if (!std::isfinite(v)) return moneyLayout::kAbsent;
  if (v == 0) v = 0;  // negative zero reads as zero
  // Fixed notation, shortest digits that read back as the same value.
  char buf[400];
  // 400 characters hold any finite double in fixed notation: the largest has 309 digits, and the
  // tiniest take about 330 characters at most.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  if (ec != std::errc()) return moneyLayout::kAbsent;
  return std::string(buf, end);
}

moneyLayout::moneyLayout() = default;

std::shared_ptr<moneyLayout> moneyLayout::create() {
  auto row = engine::make<moneyLayout>();
  row->initView();
  return row;
}

void moneyLayout::initView() {
  setName("moneyLayout");
  setAnchorPoint({0, 0});
  setContentSize({kW, kH});
  const char* icons[3] = {kCoin, kGold, kMedal};
  // The plates start at x 20, 164 and 288: each step adds the plate's width and the gap, as in 20
  // + 104 + 40.
  float x = kMoneyFirstPlateX;
  for (int i = 0; i < 3; ++i) {
    auto plate = ui::ImageView::create(kPlate);
    plate->setScale9Enabled(true);
    plate->setCapInsets(Rect(12, 4, 16, 16));
    plate->ignoreContentAdaptWithSize(false);
    plate->setContentSize({kPlateW[i], kPlateH});
    plate->setAnchorPoint({0, 0.5f});
    plate->setPosition(x, kH / 2);
    addChild(plate);
    bg_[i] = plate;

    // The icon sits on the plate's left end, half outside it.
    auto icon = ui::ImageView::create(icons[i]);
    icon->setMissingSkin(SkinKind::IconFrame);
    icon->setScale(kIconScale[i]);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(0, kPlateH / 2);
    plate->addChild(icon, 1);
    icon_[i] = icon;

    auto value = MyLabel::create("", kValueSize, kMoneyValueColour);
    value->setAnchorPoint({0, 0.5f});
    // The icon is centred on the plate's left edge, so half its scaled width covers the plate; an
    // icon 50 wide at scale 0.6 puts the amount at 15 + 4 = 19.
    value->setPosition(icon->getContentSize().width * kIconScale[i] / 2 + kMoneyValuePad, kPlateH / 2);
    plate->addChild(value, 2);
    value_[i] = value;

    x += kPlateW[i] + kMoneyPlateGap;
  }
  setAward(std::nullopt, std::nullopt, std::nullopt);
}

void moneyLayout::setAward(std::optional<double> coin, std::optional<double> gold, std::optional<double> medal) {
  const std::optional<double> amounts[3] = {coin, gold, medal};
  // A present 0 reads "0"; an empty optional gives the dash.
  for (int i = 0; i < 3; ++i)
    if (value_[i]) value_[i]->setString(amounts[i] ? moneyAmountText(*amounts[i]) : std::string(kAbsent));
}

void moneyLayout::setMoneyIcon(const std::string& path) {
  if (icon_[2]) icon_[2]->loadTexture(path);
}

std::array<std::string, 3> moneyLayout::values() const {
  std::array<std::string, 3> out;
  for (int i = 0; i < 3; ++i) out[i] = value_[i] ? value_[i]->getString() : std::string();
  return out;
}

}  // namespace orv::app
