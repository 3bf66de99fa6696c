/*
 * Builds the panel, headings and item rows of a before-and-after preview and runs its comparison
 * popup. A derived class first calls buildFrame(), which makes the list that addHeading() and
 * addRow() append to. Each row stays in rows_, and its icons carry only the row's index, with
 * which onEquipIconTouch() finds the two items again. The popup is made on the first press, reused
 * for later ones and taken down by close().
 */
#include "app/uitab/common/OneKeyPreview.h"

#include <algorithm>
#include <utility>

#include "app/models/Hero.h"
#include "app/models/HeroEquip.h"
#include "app/models/HeroM.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/goodsIcon/uiBagGoodsIcon.h"
#include "app/uitab/common/ruleInfo.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kPreviewTitleColour{255, 240, 0};
constexpr Color3B kPreviewHeadingColour{192, 192, 192};
constexpr Color3B kPreviewLvlColour{0, 255, 0};

}  // namespace

OneKeyPreview::OneKeyPreview(std::optional<ScreenRef> uiC, std::function<void()> closeEvent, int heroId, int heroLvl)
    : CenterLayout(true), uiC_(std::move(uiC)), heroId_(heroId), heroLvl_(heroLvl), closeEvent_(std::move(closeEvent)) {}

// Must run after construction, on an object already held by a shared_ptr, because it calls
// shared_from_this(). From the bottom up, the list fills 20 to 360 and the title plate 367 to 412
// of the panel's 420.
void OneKeyPreview::buildFrame(const std::string& title) {
  const Size screen = screenSize();
  panel_ = ruleInfo::slice(kPanel, {kWidth, kHeight}, 25, 25);
  panel_->setAnchorPoint({0.5f, 0.5f});
  addChildByParams({panel_, "bg", screen.width / 2, screen.height / 2, std::nullopt});

  auto plate = ruleInfo::slice(kTitlePlate, {420, 45}, 10, 10);
  plate->setAnchorPoint({0.5f, 1});
  plate->setPosition(kWidth / 2, kHeight - 8);
  panel_->addChild(plate, 1);
  LabelParams p;
  p.text = title;
  p.size = 25;
  p.color = kPreviewTitleColour;
  title_ = MyLabel::create(p);
  title_->setPosition(210, 22.5f);
  plate->addChild(title_, 1);
  // Keeps a flower's centre 24 beyond each end of the title: a title 100 wide gives 74, so the
  // flowers sit at 136 and 284 on the 420 wide plate.
  const float half = title_->getContentSize().width / 2 + 24;
  for (int side : {-1, 1}) {
    auto flower = ui::ImageView::create(kFlower);
    flower->setFlippedX(side < 0);
    flower->setPosition(210 + side * half, 22.5f);
    plate->addChild(flower, 1);
  }

  list_ = ui::ListView::create();
  list_->setDirection(ui::ScrollView::Direction::Vertical);
  list_->setBounceEnabled(true);
  list_->setContentSize({kListWidth, kListHeight});
  list_->setAnchorPoint({0.5f, 0});
  list_->setPosition(kWidth / 2, 20);
  panel_->addChild(list_, 1);

  closeBtn_ = ui::Button::create(kClose, kClosePressed);
  closeBtn_->ignoreContentAdaptWithSize(false);
  closeBtn_->setContentSize({70, 70});
  closeBtn_->setAnchorPoint({0.5f, 0.5f});
  closeBtn_->setPosition(kWidth - 10, kHeight - 10);
  // The button belongs to this preview, so a strong handle in its listener would form a cycle and
  // the preview would never be freed.
  std::weak_ptr<OneKeyPreview> self = std::static_pointer_cast<OneKeyPreview>(shared_from_this());
  closeBtn_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    if (auto me = self.lock()) me->close();
  });
  panel_->addChild(closeBtn_, 10);
  showActionByKey("bg");
}

void OneKeyPreview::addHeading(const std::string& left, const std::string& right) {
  auto row = ui::Layout::create();
  row->setContentSize({kListWidth, 40});
  for (int side : {-1, 1}) {
    LabelParams p;
    p.text = side < 0 ? left : right;
    p.size = 25;
    p.color = kPreviewHeadingColour;
    auto t = MyLabel::create(p);
    // The headings are centred at 155 and 385, over the icons, whose inner edges stand at 200 and
    // 340.
    t->setPosition(kListWidth / 2 + side * (kIconGap + 45), 20);
    row->addChild(t);
  }
  list_->pushBackCustomItem(row);
}

std::shared_ptr<ui::Widget> OneKeyPreview::rowIcon(size_t row, const std::shared_ptr<HeroEquip>& item, int pos) {
  std::shared_ptr<ui::Widget> icon;
  if (item) {
    auto goods = uiBagGoodsIcon::create(item->getId());
    goods->setNum(0);
    if (item->getLvl() > 0) _addStrenLvl(*goods, item->getLvl());
    icon = goods;
  } else {
    icon = createEmptyEquipByPos(pos);
  }
  icon->setTouchEnabled(true);
  std::weak_ptr<OneKeyPreview> self = std::static_pointer_cast<OneKeyPreview>(shared_from_this());
  // Captures the index rather than a pointer to the Row, since rows_ may move its elements as it
  // grows.
  icon->addTouchEventListener([self, row](ui::Widget& w, ui::TouchEventType t) {
    if (auto me = self.lock()) me->onEquipIconTouch(row, w, t);
  });
  return icon;
}

void OneKeyPreview::addRow(Row row) {
  // Taken before the push at the end, this is the place the row will have in rows_; the two must
  // stay in step for the touch handlers to find the right row.
  const size_t index = rows_.size();
  auto line = ui::Layout::create();
  line->setContentSize({kListWidth, kRowHeight});
  const float mid = kListWidth / 2, y = kRowHeight / 2;
  row.leftIcon = rowIcon(index, row.left, row.pos);
  row.leftIcon->setAnchorPoint({1, 0.5f});
  row.leftIcon->setPosition(mid - kIconGap, y);
  line->addChild(row.leftIcon);
  row.rightIcon = rowIcon(index, row.right, row.pos);
  row.rightIcon->setAnchorPoint({0, 0.5f});
  row.rightIcon->setPosition(mid + kIconGap, y);
  line->addChild(row.rightIcon);
  if (!row.arrow.empty()) {
    row.arrowImg = ui::ImageView::create(row.arrow);
    row.arrowImg->setPosition(mid, y);
    line->addChild(row.arrowImg);
  }
  list_->pushBackCustomItem(line);
  rows_.push_back(std::move(row));
}

std::shared_ptr<ui::Widget> OneKeyPreview::createEmptyEquipByPos(int pos) {
  auto board = ui::ImageView::create(kEmptyFrame);
  // Two neighbouring positions share a silhouette: 1 and 2 give 1, 3 and 4 give 2, 5 and 6 give 3.
  // The clamp keeps other positions on an existing picture number, so 0 gives 1 and 9 gives 3.
  const int kind = std::clamp((pos + 1) / 2, 1, 3);
  auto shape = ui::ImageView::create("res/common/texture/decorate/equip_shape_" + std::to_string(kind) + ".png");
  // The silhouette stands in the middle of the board, not from its middle
  // out over its corner.
  const Size s = board->getContentSize();
  shape->setAnchorPoint({0.5f, 0.5f});
  shape->setPosition(s.width / 2, s.height / 2);
  board->addChild(shape);
  return board;
}

void OneKeyPreview::_addStrenLvl(ui::Widget& icon, int lvl) {
  LabelParams p;
  p.text = std::to_string(lvl);
  p.size = 22;
  p.color = kPreviewLvlColour;
  auto lab = MyLabel::newShadow(p);
  auto plate = ui::ImageView::create(kLvlPlate);
  plate->setScale9Enabled(true);
  plate->ignoreContentAdaptWithSize(false);
  const Size ls = lab->getContentSize();
  // The plate is sized from the label, 4 of margin at each side and 1 above and below, so longer
  // numbers widen it. With its anchor at the lower right it then grows to the left, staying 2
  // inside the icon's edge.
  plate->setContentSize({ls.width + 8, ls.height + 2});
  plate->setAnchorPoint({1, 0});
  const Size is = icon.getContentSize();
  plate->setPosition(is.width - 2, 2);
  lab->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
  plate->addChild(lab);
  plate->setName("strenLvl");
  icon.addChild(plate, 30);
}

void OneKeyPreview::onEquipIconTouch(size_t index, ui::Widget& icon, ui::TouchEventType phase) {
  if (index >= rows_.size()) return;
  const Row& row = rows_[index];
  switch (phase) {
    case ui::TouchEventType::Began: {
      if (!compare_) {
        auto layer = uiC_ ? uiC_->uiLayer.lock() : nullptr;
        compare_ = makeEquipCompare(uiC_);
        // Without a popup or a live layer to put it on, nothing is kept, so the next press tries
        // again from the start.
        if (!compare_ || !layer) {
          if (!compare_) logInfo("OneKeyPreview: no comparison popup is installed");
          compare_.reset();
          return;
        }
        layer->addChild(compare_, EquipComparePopup::kZOrder);
      }
      // The hero is looked up by id at each press instead of being held by pointer, and may be
      // null here.
      const Hero* hero = HeroM ? HeroM->getHeroById(heroId_) : nullptr;
      // The popup gets bare pointers to the items; the Row in rows_ is what keeps them alive.
      compare_->setData(row.left.get(), row.right.get(), heroLvl_, hero, &icon, false);
      compare_->setArrowPositionTarget(nullptr);
      if (row.setCost) compare_->setEquipCompareCost(row.cost, row.returned);
      compare_->setEquipCompareState(row.compareKind);
      // Should the row go before the release, the popup must not stay up.
      compare_->followPress(icon.shared_from_this(), nullptr);
      break;
    }
    case ui::TouchEventType::Ended:
    case ui::TouchEventType::Canceled:
      if (compare_) compare_->hideCompare();
      break;
    case ui::TouchEventType::Moved:
      break;
  }
}

// Returns early when a close is already under way, so a second tap does not run the close event
// again.
void OneKeyPreview::close() {
  if (isClosing()) return;
  // Holds the preview until the end of this method, even if the close event drops the last other
  // handle to it.
  auto keep = shared_from_this();
  setWhite();
  closeActionByKey("bg");
  // The popup hangs on the screen's layer, not under this preview, so it has to be removed
  // separately.
  if (compare_) {
    compare_->removeFromParent();
    compare_.reset();
  }
  if (auto fn = closeEvent_) fn();
}

}  // namespace orv::app
