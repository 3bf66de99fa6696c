/*
 * Wraps a uiBaseGoodsIcon and lays the bag's marks over it. create constructs the icon and then
 * runs build, which reads the held count from the bag and adds the marks that the id's range or
 * kind calls for. Marks that may come and go are made once and afterwards only shown or hidden. A
 * selection passes the press to the inner icon and starts the glow on this one.
 */
#include "app/uitab/common/goodsIcon/uiBagGoodsIcon.h"

#include "app/common/ClientConstants.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/IdRanges.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/models/BagM.h"
#include "app/props/goodskindprop.h"
#include "base/OwnRandom.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

Random& uiBagGoodsIcon::glowRandom() {
  static OwnRandom glow("goodsGlow");
  return glow.get();
}

uiBagGoodsIcon::uiBagGoodsIcon(int64_t goodsId) : id_(goodsId) {
  setAnchorPoint({0, 0});
  setContentSize({uiBaseGoodsIcon::kSide, uiBaseGoodsIcon::kSide});
  goodsIcon_ = uiBaseGoodsIcon::create(goodsId);
  goodsIcon_->setPosition(0, 0);
  addChild(goodsIcon_, kIconZ);
}

// Use this rather than the constructor alone: numLab_ is made in build, and setNum needs it.
std::shared_ptr<uiBagGoodsIcon> uiBagGoodsIcon::create(int64_t goodsId) {
  auto icon = make<uiBagGoodsIcon>(goodsId);
  icon->build();
  return icon;
}

void uiBagGoodsIcon::build() {
  const int64_t held = BagM ? BagM->getNumById(static_cast<int>(id_)) : 0;
  numLab_ = std::make_unique<goodsNumLabController>(goodsIcon_, id_, held);
  checkCompose();
  addUseLvlTag();
  if (props::goodskindprop().inKind(BOX_KIND_ID, id_)) showMarker();
}

void uiBagGoodsIcon::showMarker() {
  if (!marker_) {
    marker_ = ui::ImageView::create(kMarker);
    marker_->setAnchorPoint({0.5f, 0.5f});
    marker_->setScale(0.7f);
    marker_->setPosition(70, 70);
    addChild(marker_, kMarkZ);
  }
  marker_->setVisible(true);
}

void uiBagGoodsIcon::hideMarker() {
  if (marker_) marker_->setVisible(false);
}

void uiBagGoodsIcon::hiddenLvlTag() {
  if (lvlTag_) lvlTag_->setEnabled(false);
}

// The tick is made on the first true; a false before that costs no node.
void uiBagGoodsIcon::setCanCom(bool on) {
  if (canCom_) {
    canCom_->setVisible(on);
    return;
  }
  if (!on) return;
  canCom_ = ui::ImageView::create(kTick);
  canCom_->setAnchorPoint({0.5f, 0.5f});
  canCom_->setPosition(20, 15);
  canCom_->setScale(0.7f);
  addChild(canCom_, kMarkZ);
}

void uiBagGoodsIcon::checkCompose() {
  // Equipment and scroll shards: enough held in the bag to compose one item.
  if (!idInRange(id_, EQUIP_CHIP_MIN_ID, CHIP_MAX_ID)) return;
  const auto need = Chip(id_).getNeedNum();
  const int64_t held = BagM ? BagM->getNumById(static_cast<int>(id_)) : 0;
  // An id without a needed number never gets the tick. With 20 needed, 20 held shows it and 19
  // does not.
  isCanCom_ = need && *need <= held;
  setCanCom(isCanCom_);
}

void uiBagGoodsIcon::setNum(int64_t n) {
  num_ = n;
  numLab_->setNum(n);
  checkCompose();
}

void uiBagGoodsIcon::addNum(int64_t d) { setNum(num_ + d); }

// Ids outside the equipment and gem ranges leave lvlTag_ and lvlLab_ null.
void uiBagGoodsIcon::addUseLvlTag() {
  if (!idInRange(id_, EQUIP_MIN_ID, EQUIP_MAX_ID) && !idInRange(id_, GEM_MIN_ID, GEM_MAX_ID)) return;
  const int level = goodsIcon_->getGoodsObj()->getUseLvl();
  lvlTag_ = ui::ImageView::create(kLvlBadge);
  lvlTag_->setAnchorPoint({0, 1});
  lvlTag_->setPosition(0, uiBaseGoodsIcon::kSide);
  LabelParams p;
  p.text = std::to_string(level);
  p.size = useLvlFontSize(level);
  p.color = Color3B{240, 215, 0};
  lvlLab_ = MyLabel::create(p);
  lvlLab_->setAnchorPoint({0.5f, 0.5f});
  lvlLab_->setPosition(13.5f, lvlLab_->getContentSize().height);
  // Three digits need a wider badge. The label is its child and inherits the 1.2, so 0.8 leaves
  // the text at 0.96 of its size.
  if (level >= 100) {
    lvlTag_->setScale(1.2f);
    lvlLab_->setScale(0.8f);
  }
  lvlTag_->addChild(lvlLab_);
  addChild(lvlTag_, kLvlZ);
}

void uiBagGoodsIcon::setLen(float len) {
  goodsIcon_->setLen(len);
  setContentSize({len, len});
}

// The touch lock is on this outer icon, so the inner selectAction is called without its own lock.
void uiBagGoodsIcon::selectAction(std::function<void()> cb) {
  setTouchEnabled(false);
  goodsIcon_->selectAction(std::move(cb));
  runBlink();
  // A timer of this icon: it goes with the icon.
  scheduleOnce([this](float) { setTouchEnabled(true); }, kTouchBackSecs, "touchBack");
}

void uiBagGoodsIcon::runBlink() {
  if (!eff_) {
    eff_ = MyArm::newArm();
    eff_->setPosition(40, 40);
    effName_ = kGlowName;
    addChild(eff_, 1);
    // The wait lies between 0.01 and 0.05 s. It runs on goodsIcon_, so the stopAllActions calls on
    // eff_ don't cancel the pending load, and the weak pointer covers a glow that is gone by then.
    const double wait = 0.01 * static_cast<double>(randomRangOf(glowRandom(), 1, 5));
    std::weak_ptr<Node> glow = eff_;
    goodsIcon_->runAction(Sequence::create(DelayTime::create(wait), CallFunc::create([glow] {
                                             auto arm = std::static_pointer_cast<MyArm>(glow.lock());
                                             if (!arm) return;
                                             arm->create(kGlowName, kGlowDir, true);
                                             arm->play(std::string(kGlowName));
                                           })));
  }
  // Stopping the earlier loop first keeps repeated selections from piling up fades on one glow.
  eff_->stopAllActions();
  eff_->setOpacity(255);
  eff_->play(std::string(kGlowName));
  eff_->setVisible(true);
  // One round takes 0.8 + 0.4 + 0.4 = 1.6 s. The first starts at opacity 255, later ones at 225.
  eff_->runAction(RepeatForever::create(
      Sequence::create(DelayTime::create(0.8), FadeTo::create(0.4, 120), FadeTo::create(0.4, 225))));
}

// The glow node is kept, so the next runBlink shows it again without another load.
void uiBagGoodsIcon::hiddenEff() {
  if (!eff_) return;
  eff_->stopAllActions();
  eff_->setVisible(false);
}

}  // namespace orv::app
