/*
 * Fills the panel's content layout with one wrapped paragraph and a button near its lower right
 * corner. doInit strings text runs and a clock image into the paragraph, then finds that image
 * again to lay the time text on it, and calls createBtns last. Both methods place things by the
 * size of the area given to the constructor.
 */
#include "app/uitab/climbTower/infos/InfoMeetShop.h"

#include "app/common/LangM.h"
#include "app/uitab/climbTower/btns/BaseButton.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {

namespace {
constexpr engine::Color3B kMeetYellow{255, 255, 0};
constexpr engine::Color3B kMeetCyan{0, 255, 255};
constexpr float kMeetMargin = 10;
}  // namespace

InfoMeetShop::InfoMeetShop(engine::ui::Layout* ownerArea) : TowerInfoPanel(ownerArea) {}

void InfoMeetShop::doInit() {
  const engine::Size area = areaSize();
  text_ = CustomListLabel::create(area.width - 2 * kMeetMargin);
  RunAttr black;
  black.color = engine::Color3B::black();
  black.fontSize = kTextSize;
  RunAttr yellow = black;
  yellow.color = kMeetYellow;
  text_->addHorizontalItem(black, std::nullopt, getLangTxt("神秘商店正被"));
  text_->addHorizontalItem(yellow, std::nullopt, getLangTxt("一群怪物"));
  text_->addHorizontalItem(black, std::nullopt, getLangTxt("看守，店主邀请您帮忙看守，您还有"));
  ImageAttr clock;
  clock.id = kTimeId;
  clock.path = kTimeBg;
  clock.scale = 1.0f;
  text_->addHorizontalImageItem(clock, std::nullopt);
  text_->addHorizontalItem(black, std::nullopt, getLangTxt("时间可以尝试挑战一下看守，不会有什么损失。"));
  text_->setPosition(kMeetMargin, area.height - kMeetMargin);
  panelContent_->addChild(text_, 1);
  // The paragraph makes the image node itself, so the plate is found among its placed children by
  // id. Without a match timeLabel_ stays null, which showTimeValue allows for.
  for (const auto& placed : text_->childs()) {
    if (!placed.isImage || placed.id != kTimeId) continue;
    const engine::Size s = placed.node->getContentSize();
    timeLabel_ = MyLabel::create("00:00", kTextSize, kMeetCyan);
    timeLabel_->setPosition(s.width / 2, s.height / 2);
    placed.node->addChild(timeLabel_, 1);
  }
  createBtns();
}

void InfoMeetShop::createBtns() {
  TowerButtonParams p;
  p.setScale9Enabled = true;
  p.setCapInsets = engine::ui::CapInsets(20, 20, 47, 11);
  p.width = kBtnW;
  p.height = kBtnH;
  p.title = getLangTxt("挑战看守");
  p.name = "btnChallenge";
  btnChallenge_ = BaseButton::createButton(std::move(p));
  const engine::Size area = areaSize();
  // Half the button's size is added to the margin: x lies 10 + 120 / 2 = 70 left of the right
  // edge, y at 10 + 46 / 2 = 33.
  btnChallenge_->setPosition(area.width - kMeetMargin - kBtnW / 2, kMeetMargin + kBtnH / 2);
  panelContent_->addChild(btnChallenge_, 1);
}

void InfoMeetShop::showTimeValue() {
  if (timeLabel_) timeLabel_->setString("");
}

}  // namespace orv::app
