/*
 * Shows a short-lived plate with the contents of a floor's unopened box. create looks up the lines
 * and refuses a floor without a row; doInit then builds the layer and the plate and starts the
 * pop-in. From there a chain of actions leads through initWaitClose to doClose, and a tap on the
 * layer takes the same exit early. The closing_ flag lets only the first of the two through.
 */
#include "app/uitab/climbTower/TowerBoxNoOpenInfo.h"

#include <string>
#include <utility>

#include "app/Audio.h"
#include "app/ScreenGlobals.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/Player.h"
#include "app/props/towerlayerprop.h"
#include "app/uitab/climbTower/TowerBoxOpenInfo.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

std::optional<TowerBoxNoOpenInfo::Lines> TowerBoxNoOpenInfo::linesFor(int floorIndex, int playerLevel) {
  const props::TowerLayerProp& table = props::towerlayerprop();
  const props::TowerLayerRow* row = table.getProp(floorIndex);
  if (!row) return std::nullopt;
  Lines out;
  // A floor with a row but no coin value still gets its preview, showing "X 0".
  out.coins = table.coinsShown(floorIndex, playerLevel).value_or(0);
  if (row->EncSunMny != 0) out.sunMoney = row->EncSunMny;
  return out;
}

TowerBoxNoOpenInfo::TowerBoxNoOpenInfo(int floorIndex) : floorIndex_(floorIndex) {}

std::shared_ptr<TowerBoxNoOpenInfo> TowerBoxNoOpenInfo::create(int floorIndex) {
  // Without a player the coins are those of level 1.
  const int level = Player ? Player->getLvl() : 1;
  auto lines = linesFor(floorIndex, level);
  if (!lines) {
    logInfo("TowerBoxNoOpenInfo: floor %d has no row; no preview", floorIndex);
    return nullptr;
  }
  auto p = make<TowerBoxNoOpenInfo>(floorIndex);
  // The lines must be in place before doInit, since createUI reads them.
  p->lines_ = *lines;
  return p;
}

// Listeners and actions are stored on nodes of this panel, so they hold it weakly; a strong
// pointer there would let the panel keep itself alive.
std::weak_ptr<TowerBoxNoOpenInfo> TowerBoxNoOpenInfo::weakSelf() {
  return std::static_pointer_cast<TowerBoxNoOpenInfo>(ptr());
}

// Add the panel to its parent first: createUI uses the parent to move the layer to the screen's
// origin and skips that step without one.
void TowerBoxNoOpenInfo::doInit(Done callback) {
  // plate_ doubles as the "already built" mark, so a second call is ignored together with its
  // callback.
  if (plate_) return;
  callBack_ = std::move(callback);
  setTouchEnabled(true);
  // Sets the content size from which createUI takes the plate's centre, so it has to come first.
  createLayoutBgcolor();
  createUI();
  initEvent();
}

void TowerBoxNoOpenInfo::createLayoutBgcolor() {
  setContentSize(screenSize());
  setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
  setBackGroundColor(Color3B::black());
  setBackGroundColorOpacity(0);  // invisible, yet it takes the touches
}

void TowerBoxNoOpenInfo::createUI() {
  // Cover the whole screen whatever the parent's place.
  if (Node* parent = getParent()) setPosition(parent->convertToNodeSpace({0, 0}));
  const Size screen = getContentSize();

  plate_ = ui::Layout::create();
  plate_->setName("plate");
  plate_->setContentSize({kPlateW, kPlateH});
  plate_->setAnchorPoint({0.5f, 0.5f});
  plate_->setPosition(screen.width / 2, screen.height / 2);
  plate_->setTouchEnabled(true);  // taps on the plate do nothing
  auto bg = ui::ImageView::create(kPlate);
  bg->setScale9Enabled(true);
  bg->setCapInsets(Rect(20, 20, 88, 55));
  bg->setContentSize({kPlateW, kPlateH});
  bg->setAnchorPoint({0.5f, 0.5f});
  bg->setPosition(kPlateW / 2, kPlateH / 2);
  plate_->addChild(bg);
  addChild(plate_, 1);

  // Lines are laid from the top down, 50 apart. The coins sit at 180 - 20 = 160, the sun money at
  // 110 and the mystery line at 60; without sun money the mystery line moves up to 110.
  float top = kPlateH - kTop;
  auto line = [&](const char* picture, const std::string& text) {
    const float mid = top - kIconH / 2;
    auto icon = ui::ImageView::create(picture);
    const Size is = icon->getContentSize();
    if (is.height > 0) icon->setScale(kIconH / is.height);
    icon->setPosition(kIconX, mid);
    plate_->addChild(icon, 1);
    LabelParams lp;
    lp.text = text;
    lp.size = kLabelSize;
    auto label = MyLabel::create(lp);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(kLabelX, mid);
    plate_->addChild(label, 1);
    top -= kIconH + kGap;
    return label;
  };
  coinLabel_ = line(kCoin, "X " + std::to_string(lines_.coins));
  if (lines_.sunMoney) sunLabel_ = line(kSunMoney, "X " + std::to_string(*lines_.sunMoney));
  LabelParams lp;
  lp.text = langMarks("？") + getLangTxt("神秘奖励");
  lp.size = kLabelSize;
  mysteryLabel_ = MyLabel::create(lp);
  mysteryLabel_->setPosition(kPlateW / 2, top - kIconH / 2);
  plate_->addChild(mysteryLabel_, 1);

  plate_->setScale(0);
  doEnter();
}

void TowerBoxNoOpenInfo::doEnter() {
  if (Audio) Audio->playSound(kOpenSound, screenGlobals().MaincityUIC.lock().get());
  auto self = weakSelf();
  // Grows past full size in 0.2 s, settles in 0.1 s, then starts the 1 s wait; with the 0.2 s fade
  // an untouched preview lasts about 1.5 s.
  plate_->runAction(Sequence::create(ScaleTo::create(kGrow, 1.2f), ScaleTo::create(kSettle, 1.0f),
                                     CallFunc::create([self] {
                                       if (auto me = self.lock()) me->initWaitClose();
                                     })));
}

void TowerBoxNoOpenInfo::initWaitClose() {
  auto self = weakSelf();
  // The wait runs on the plate so that stopAllActions in doClose cancels it after a tap.
  plate_->runAction(Sequence::create(DelayTime::create(kWait), CallFunc::create([self] {
                                       if (auto me = self.lock()) me->doClose();
                                     })));
}

void TowerBoxNoOpenInfo::initEvent() {
  auto self = weakSelf();
  addTouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    if (auto me = self.lock()) me->doClose();
  });
}

void TowerBoxNoOpenInfo::removeEvent() { setTouchEnabled(false); }

void TowerBoxNoOpenInfo::doClose() {
  if (closing_) return;
  closing_ = true;
  removeEvent();
  if (plate_) {
    plate_->stopAllActions();  // the pop-in or the wait: the panel closes once
    plate_->setTouchEnabled(false);
  }
  // Must follow stopAllActions, because the fades run on the plate's children and the plate
  // itself; stopping afterwards would cancel the plate's own fade.
  TowerBoxOpenInfo::doObjFadeInOut(this, kFade, false);
  auto self = weakSelf();
  // Runs on the panel, not on the plate. The locked pointer keeps the panel alive through the
  // callback and through removeFromParent, which drops the parent's hold on it.
  runAction(Sequence::create(DelayTime::create(kFade), CallFunc::create([self] {
                               auto me = self.lock();
                               if (!me) return;
                               if (auto cb = std::move(me->callBack_)) cb();
                               me->removeFromParent();
                             })));
}

}  // namespace orv::app
