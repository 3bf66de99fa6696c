/*
 * Shows an icon, a line of text and a countdown in the given area and redraws them when the shop's
 * state or time changes. create builds the icon, subscribes and draws; later both events end in
 * showLabels, which picks the open or closed look from isOpen_. When open, doLoopTime shows the
 * remaining stay and repeats that each second until nothing is left. clearLoop drops the
 * repetition before each redraw, and onExit ends it together with the subscriptions.
 */
#include "app/uitab/climbTower/infos/TowerInfosController.h"

#include <algorithm>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/common/events/ShopEvents.h"
#include "app/common/events/TowerEvents.h"
#include "app/effects/MyShaderM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/privateShop/shopTime.h"
#include "base/Log.h"

namespace orv::app {

using engine::ui::TouchEventType;

std::shared_ptr<TowerInfosController> TowerInfosController::create(Params params) {
  auto c = std::make_shared<TowerInfosController>(std::move(params));
  // Without an area the caller still gets an object, but one with no icon, labels or
  // subscriptions.
  if (!c->params_.panelMain) {
    logError("TowerInfosController: no area to fill; the merchant's corner is not built");
    return c;
  }
  // The icon must exist before listen, which ties the subscriptions to it. Both calls use
  // weak_from_this, so they run here, where a shared_ptr already owns the object, and not in the
  // constructor.
  c->createIcon();
  c->listen();
  c->timeLabel_ = MyLabel::newOutline("00:00:00", kTextSize);
  c->timeLabel_->setVisible(false);
  c->params_.panelMain->addChild(c->timeLabel_, 2);
  c->showLabels();
  return c;
}

TowerInfosController::TowerInfosController(Params params)
    : params_(std::move(params)), isOpen_(priShopM && priShopM->isOpen()) {
  if (params_.panelMain) mainSize_ = params_.panelMain->getContentSize();
}

TowerInfosController::~TowerInfosController() { onExit(); }

void TowerInfosController::createIcon() {
  if (priShopM) priShopM->isClimbFlag = true;
  iconBtn_ = engine::ui::Button::create(kIcon);
  iconBtn_->setScale(kIconScale);
  // The content size is taken without the scale, so the drawn width is worked out here: an icon
  // 100 wide is drawn 80 wide and centred at x 40, its left edge on the area's.
  const float w = iconBtn_->getContentSize().width * kIconScale;
  iconBtn_->setAnchorPoint({0.5f, 0.5f});
  iconBtn_->setPosition(w / 2, mainSize_.height / 2);
  std::weak_ptr<TowerInfosController> weak = weak_from_this();
  iconBtn_->addTouchEventListener([weak](engine::ui::Widget&, TouchEventType t) {
    if (t != TouchEventType::Ended) return;
    if (auto me = weak.lock()) me->onIconReleased();
  });
  params_.panelMain->addChild(iconBtn_, 1);
}

void TowerInfosController::onIconReleased() {
  if (isOpen_) {
    if (MenuM) MenuM->clickPrivateShop();
    return;
  }
  auto toast = InfoPanel::create();
  toast->setText(getLangTxt("神秘商人尚未到访！"));
  toast->fadeInOut(screenRefOf(params_.fromClass.lock().get()));
}

void TowerInfosController::listen() {
  if (!ObjNotificationM) return;
  std::weak_ptr<TowerInfosController> weak = weak_from_this();
  // Tied to the icon as well: the subscriptions end with the corner.
  ObjNotificationM->addEventListener(
      PRIVATE_SHOP_SHOW,
      [weak](EventData* p) {
        auto me = weak.lock();
        if (!me) return;
        if (p && p->is_object() && p->contains("isOpen") && (*p)["isOpen"].is_boolean())
          me->isOpen_ = (*p)["isOpen"].get<bool>();
        else logError("TowerInfosController: a shop show without a readable isOpen; the corner keeps its state");
        me->showLabels();
      },
      ListenerKey(kShowKey), iconBtn_.get());
  ObjNotificationM->addEventListener(
      TOWER_PRISHOP_RESET_TIME,
      [weak](EventData*) {
        auto me = weak.lock();
        if (!me) return;
        me->showLabels();
      },
      ListenerKey(kResetTimeKey), iconBtn_.get());
}

void TowerInfosController::showLabels() {
  // The old countdown ends first, since the closed branch starts none and would otherwise leave it
  // running.
  clearLoop();
  if (iconBtn_ && MyShaderM) {
    if (isOpen_) MyShaderM->resetDefault(iconBtn_.get());
    else MyShaderM->setEffect(iconBtn_.get(), SHADERE_GRAY);
  }
  if (isOpen_) {
    showTitle(getLangTxt("神秘商店已在您主城停留，请查看相关信息"));
    if (timeLabel_) {
      const float x = iconBtn_ ? iconBtn_->getContentSize().width * kIconScale + kMargin : kMargin;
      // One margin below the paragraph's lower edge. With an area 120 high and a paragraph 44
      // high, the paragraph spans 82 down to 38 and the time's top lies at 60 + 22 - 44 - 10 = 28.
      const float y = listLabel_
                          ? mainSize_.height / 2 + listLabel_->getHeight() / 2 - listLabel_->getHeight() - kMargin
                          : mainSize_.height / 2;
      timeLabel_->setAnchorPoint({0, 1});
      timeLabel_->setPosition(x, y);
      timeLabel_->setVisible(true);
    }
    doLoopTime();
  } else {
    showTitle(getLangTxt("您尚未在战役或遗迹秘境遇见神秘商人"));
    if (timeLabel_) timeLabel_->setVisible(false);
  }
}

void TowerInfosController::showTitle(const std::string& text) {
  if (!params_.panelMain) return;
  // Each call makes a new paragraph, so the previous one has to leave the area or both texts would
  // overlap.
  if (listLabel_) listLabel_->removeFromParent();
  const float iconW = iconBtn_ ? iconBtn_->getContentSize().width * kIconScale : 0;
  // Kept at 1 or more for a narrow area: 100 wide with an icon drawn 80 wide would leave 100 - 80
  // - 20 = 0.
  const float width = std::max(1.0f, mainSize_.width - iconW - 2 * kMargin);
  listLabel_ = CustomListLabel::create(width);
  RunAttr a;
  a.color = engine::Color3B::black();
  a.fontSize = kTextSize;
  listLabel_->addHorizontalItem(a, std::nullopt, text);
  // The paragraph draws downward from its origin: its middle on the icon's.
  listLabel_->setPosition(iconW + kMargin, mainSize_.height / 2 + listLabel_->getHeight() / 2);
  params_.panelMain->addChild(listLabel_, 1);
}

void TowerInfosController::setIconBtnEnabled(bool on) {
  if (iconBtn_) iconBtn_->setTouchEnabled(on);
}

void TowerInfosController::showTime() {
  const int64_t left = priShopM ? priShopM->getLastStayTimes() : 0;
  if (timeLabel_) timeLabel_->setString(shopTime::getStringTime(left));
  // The last tick writes the final time and then cancels its own repetition.
  if (left <= 0) clearLoop();
}

void TowerInfosController::doLoopTime() {
  clearLoop();
  showTime();
  // showTime has already written the text; with no time left there is nothing to repeat.
  if (!TimeEventM || (priShopM ? priShopM->getLastStayTimes() : 0) <= 0) return;
  std::weak_ptr<TowerInfosController> weak = weak_from_this();
  subEverySecond_ = TimeEventM->addForeverDealyEvent(
      1.0,
      [weak] {
        if (auto me = weak.lock()) me->showTime();
      },
      life_.watch());
}

void TowerInfosController::clearLoop() {
  if (subEverySecond_ && TimeEventM) TimeEventM->delEvent(*subEverySecond_);
  // The id is forgotten even when TimeEventM is gone, so looping() turns false either way.
  subEverySecond_.reset();
}

void TowerInfosController::clearCurInfo() {
  if (curInfo_) curInfo_->onExit();
  curInfo_.reset();
}

void TowerInfosController::onExit() {
  // An explicit exit and the destructor both come here; the second call does nothing.
  if (exited_) return;
  exited_ = true;
  if (ObjNotificationM) {
    ObjNotificationM->removeEventListener(PRIVATE_SHOP_SHOW, ListenerKey(kShowKey));
    ObjNotificationM->removeEventListener(TOWER_PRISHOP_RESET_TIME, ListenerKey(kResetTimeKey));
  }
  clearCurInfo();
  clearLoop();
}

}  // namespace orv::app
