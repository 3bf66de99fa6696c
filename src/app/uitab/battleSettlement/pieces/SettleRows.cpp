/*
 * Builds two pieces of a result screen: a line of icons and figures for the player, and a grid of
 * item icons. The line is filled from left to right, with x_ as the running position that each
 * added icon or text moves on. The grid first makes and measures its icons, then places them, and
 * passes their touches to a display function shared through show_.
 */
#include "app/uitab/battleSettlement/pieces/SettleRows.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/Player.h"

namespace orv::app {

using namespace engine;

namespace {

// The pop-in of one item icon as its grid schedules it.
class SettlePropItem : public ListUIItem {
 public:
  // The wrapper does not own the icon; once the icon is gone, both calls below do nothing.
  explicit SettlePropItem(std::weak_ptr<PropUI> icon) : icon_(std::move(icon)) {}
  void appear(double delay, double time) override {
    if (auto icon = icon_.lock()) icon->appear3(delay, time);
  }
  void destroy() override {
    if (auto icon = icon_.lock()) icon->destroy();
  }

 private:
  std::weak_ptr<PropUI> icon_;
};

}  // namespace

SettlePlayerInfo::SettlePlayerInfo(const SettlePlayerRecord& record, const std::string& coinIcon) {
  setAnchorPoint({0, 0.5f});
  const float big = static_cast<float>(config().FONT_SIZE_2);
  const float small = static_cast<float>(config().FONT_SIZE_1);
  addIcon(kLvlIcon);
  // The record's level comes first, then the player's current one, and 1 when there is neither.
  addText(std::to_string(record.lvl.value_or(Player ? Player->getLvl() : 1)), big);
  if (record.exp) {
    addIcon(kExpIcon);
    // Exactly -1 stands for the reached cap and shows words in the smaller font; any other value,
    // 0 included, is shown as a number.
    if (*record.exp == -1)
      addText(getLangTxt("已达上限"), small);
    else
      addText(std::to_string(*record.exp), big);
  }
  // Rank and score changes stand where the experience value would.
  if (record.rank && *record.rank != 0) addChange(getLangTxt("排名"), *record.rank);
  if (record.score && *record.score != 0) addChange(getLangTxt("积分"), *record.score);
  // Unlike rank and score, a gold value of 0 is still shown; only a missing one is left out.
  if (record.hgold) {
    addIcon(coinIcon);
    addText(std::to_string(*record.hgold), big);
  }
  // The last piece added a gap behind itself, which is taken off here. This has to come last, when
  // x_ has its final value.
  setContentSize({std::max(0.f, x_ - kGap), getHeight()});
}

std::shared_ptr<SettlePlayerInfo> SettlePlayerInfo::create(const SettlePlayerRecord& record,
                                                         const std::string& coinIcon) {
  return make<SettlePlayerInfo>(record, coinIcon);
}

float SettlePlayerInfo::getHeight() const { return static_cast<float>(config().FONT_SIZE_2); }

void SettlePlayerInfo::addIcon(const std::string& path) {
  auto icon = ui::ImageView::create(path);
  icon->setAnchorPoint({0, 0.5f});
  icon->setPosition(x_, getHeight() / 2);
  addChild(icon);
  x_ += icon->getContentSize().width + kGap;
  icons_.push_back(icon);
}

void SettlePlayerInfo::addText(const std::string& text, float size, Color3B color) {
  auto label = ui::Text::create(text, config().FONT_NAME, size);
  label->setAnchorPoint({0, 0.5f});
  label->setColor(color);
  label->setPosition(x_, getHeight() / 2);
  addChild(label);
  x_ += label->getContentSize().width + kGap;
  texts_.push_back(label);
}

void SettlePlayerInfo::addChange(const std::string& title, int64_t value) {
  const float big = static_cast<float>(config().FONT_SIZE_2);
  addText(title, big);
  // A negative number brings its own sign, so -3 shows as "-3" in red with the down mark, while 5
  // needs the plus added and gets the up mark.
  if (value < 0) {
    addText(std::to_string(value), big, Color3B{255, 0, 0});
    addIcon(kDownMark);
  } else {
    addText("+" + std::to_string(value), big);
    addIcon(kUpMark);
  }
}

SettlePropList::SettlePropList(const std::vector<BonusItem>& items) {
  setAnchorPoint({0, 1});
  // One cell size serves the whole grid: it starts at the default width and grows to the largest
  // side of any icon, so placing has to wait until all are measured.
  float cell = PropUI::kDefaultWidth;
  for (size_t i = 0; i < items.size(); ++i) {
    const BonusItem& item = items[i];
    auto icon = PropUI::create();
    // Taps hold the display function weakly and look it up when touched: they do nothing once it
    // is gone or while it is empty.
    std::weak_ptr<ShowFn> weakShow = show_;
    icon->setData(item.id, item.count, item.color, [weakShow](const PropSelection& s) {
      auto show = weakShow.lock();
      if (!show || !*show) return;
      if (s.hide) {
        (*show)(std::nullopt, false);
        return;
      }
      (*show)(SettlePropTouch{s.id, s.clickPoint, s.target}, true);
    });
    if (item.mark) icon->setMarker();
    cell = std::max(cell, std::max(icon->getWidth(), icon->getHeight()));
    icons_.push_back(icon);
    list_.push_back(std::make_shared<SettlePropItem>(icon));
  }
  // Rounds up to whole rows: at 5 per row, 7 icons give (7 + 4) / 5 = 2.
  const size_t rows = (icons_.size() + kPerRow - 1) / kPerRow;
  const size_t cols = std::min<size_t>(icons_.size(), kPerRow);
  // The zero check matters because cols is unsigned, and cols - 1 on an empty list would wrap to a
  // huge number.
  w_ = cols == 0 ? 0 : static_cast<float>(cols) * cell + static_cast<float>(cols - 1) * kSpace;
  h_ = rows == 0 ? 0 : static_cast<float>(rows) * cell + static_cast<float>(rows - 1) * kSpace;
  for (size_t i = 0; i < icons_.size(); ++i) {
    // Both are worked out in whole numbers before the cast. With 5 per row, a cell of 80 and a
    // space of 10, icon 6 of 7 (counted from 0) has column 1 and row 1; h_ is 170, so its centre
    // lies at x = 130, y = 40.
    const float col = static_cast<float>(i % kPerRow), row = static_cast<float>(i / kPerRow);
    // Icons stand on their centres; rows grow downward from the top.
    icons_[i]->setPosition(col * (cell + kSpace) + cell / 2, h_ - row * (cell + kSpace) - cell / 2);
    addChild(icons_[i]);
  }
  setContentSize({w_, h_});
}

std::shared_ptr<SettlePropList> SettlePropList::create(const std::vector<BonusItem>& items) {
  return make<SettlePropList>(items);
}

}  // namespace orv::app
