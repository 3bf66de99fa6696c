#include "app/uitab/freePK/playerPKPanel.h"

#include "app/common/MyArm.h"
#include "app/uitab/chatPanel/playerInfo/partnerFmtIcon.h"
#include "app/uitab/common/recordPanel/headIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"

namespace orv::app {

using namespace engine;

std::shared_ptr<playerPKPanel> playerPKPanel::create() {
  auto p = std::make_shared<playerPKPanel>();
  p->init();
  return p;
}

playerPKPanel::~playerPKPanel() = default;

playerPKPanel::playerPKPanel() {
  auto* d = Director::current();
  setContentSize(d ? d->getDesignSize() : Size(1136, 640));
  setTouchEnabled(true);
  setSwallowTouches(true);
  setEnabled(false);
}

void playerPKPanel::init() {
  _initBgImg();
  _initIcon();
  _initLab();
  _initGrade();
  _initPower();
  _resEvent();
}

void playerPKPanel::_initBgImg() {
  basePanel_ = ui::loadLayout(kLayout);
  if (!basePanel_) {
    logError("playerPKPanel: the layout %s is missing", kLayout);
    basePanel_ = ui::Layout::create();
  }
  addChild(basePanel_);
  bgImg_ = basePanel_->seekByName("Image_bg");
  playerBg_ = basePanel_->seekByName("Image_player_info");
  powerBg_ = basePanel_->seekByName("Image_power");
  iconBg_ = basePanel_->seekByName("Image_team_list");
  if (auto* rob = basePanel_->seekByName("Button_rob")) rob->setVisible(false);
  if (bgImg_) bgImg_->setScale(0);
}

void playerPKPanel::_initIcon() {
  icon_ = recordPanel::headIcon::create();
  icon_->setHead(recordPanel::headIcon::HeadParams{1, 1});
  if (playerBg_) {
    icon_->setPosition(70, playerBg_->getContentSize().height / 2);
    playerBg_->addChild(icon_);
  }
}

void playerPKPanel::_initLab() {
  auto make = [this](float y) {
    LabelParams p;
    p.size = 20;
    p.color = Color3B{255, 255, 255};
    auto t = MyLabel::create(p);
    t->setAnchorPoint({0, 0.5f});
    t->setPosition(140, y);
    if (playerBg_) playerBg_->addChild(t);
    return t;
  };
  const float top = playerBg_ ? playerBg_->getContentSize().height - 30 : 0;
  name_ = make(top);
  tier_ = make(top - 34);
  score_ = make(top - 68);
}

void playerPKPanel::_initGrade() {
  gradeImg_ = MyArm::newArm();
  if (playerBg_) {
    gradeImg_->setPosition(playerBg_->getContentSize().width - 60, playerBg_->getContentSize().height / 2);
    playerBg_->addChild(gradeImg_);
  }
}

void playerPKPanel::_initPower() {
  LabelParams p;
  p.size = 22;
  p.color = Color3B{255, 220, 0};
  power_ = MyLabel::create(p);
  if (powerBg_) {
    power_->setPosition(powerBg_->getContentSize().width / 2, powerBg_->getContentSize().height / 2);
    powerBg_->addChild(power_);
  }
}

void playerPKPanel::_resEvent() {
  std::weak_ptr<Node> self = weak_from_this();
  auto close = [self](ui::Widget&) {
    if (auto n = self.lock()) static_cast<playerPKPanel&>(*n).closeAc();
  };
  addClickEventListener(close);
  if (auto* b = basePanel_->seekByNameAs<ui::Button>("Button_close")) b->addClickEventListener(close);
}

void playerPKPanel::open() {
  setEnabled(true);
  if (bgImg_) bgImg_->runAction(Sequence::create(ScaleTo::create(0.2, 1.2f), ScaleTo::create(0.1, 1.0f)));
}

bool playerPKPanel::shown() const { return isEnabled(); }

void playerPKPanel::setData(const ladderPlayer&) { open(); }

void playerPKPanel::closeAc() {
  if (bgImg_) bgImg_->runAction(ScaleTo::create(kCloseSecs, 0.0f));
  setEnabled(false);
}

}  // namespace orv::app
