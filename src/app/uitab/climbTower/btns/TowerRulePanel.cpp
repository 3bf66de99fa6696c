/*
 * Builds a modal board of rules that grows in, scrolls its lines and removes itself after a
 * closing animation. create() makes the object and then runs doInit(), which sizes the layer,
 * fills it and starts the entry animation, in that order, since each step uses what the previous
 * one made. The text comes from getRuleLabel(), whose title flag picks the size and colour of each
 * row. Closing goes one way only: closing_ is set by the first doClose() and not cleared again.
 */
#include "app/uitab/climbTower/btns/TowerRulePanel.h"

#include <array>

#include "app/common/LangM.h"
#include "app/uitab/common/effect/FadeEffect.h"
#include "app/uitab/common/text/CustomLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kTowerRuleTitleColour{220, 220, 18};
constexpr Color3B kTowerRuleLineColour{237, 164, 7};
constexpr float kTowerRuleTitlePlateW = 281, kTowerRuleTitlePlateH = 40;

// The board's texts are keys of the text table: the English build shows them
// translated.
constexpr std::array<const char*, 8> kTowerBattleRules = {
    "遗迹秘境规则",
    "1.遗迹秘境共15层，每层可从秘境中选择一处进行探索。",
    "2.英雄在秘境中损失的生命和怒气会一直保留到下一场战斗。",
    "3.阵亡的英雄在本轮秘境中无法再次出战。",
    "4.每层探索成功后可开启宝箱，获得金币和其他奖励。",
    "5.通关第15层后，可使用扫荡直接通过第1至12层。",
    "6.每日可重置秘境的次数由VIP等级决定。",
    "7.重置后秘境从第一层重新开始，英雄恢复满状态。",
};
constexpr std::array<const char*, 8> kTowerGuardRules = {
    "神秘商店看守规则",
    "1.在秘境中遇到神秘商人后，商店会在主城停留一段时间。",
    "2.商店停留期间，可挑战商店的看守。",
    "3.击败看守后，由您的队伍接替看守商店。",
    "4.看守期间，您可获得看守收益。",
    "5.其他玩家可挑战您的看守队伍。",
    "6.看守队伍被击败后，看守收益停止增加。",
    "7.商店离开主城时，看守结束并结算收益。",
};

}  // namespace

// Index 0 of each table is its heading, so the result has 8 + 1 + 8 = 17 entries, with titles at 0
// and 9 and the empty separator at 8. A line added to a table has to go after its heading.
std::vector<TowerRulePanel::RuleLine> TowerRulePanel::getRuleLabel() {
  std::vector<RuleLine> out;
  for (size_t i = 0; i < kTowerBattleRules.size(); ++i) out.push_back({getLangTxt(kTowerBattleRules[i]), i == 0});
  out.push_back({"", false});
  for (size_t i = 0; i < kTowerGuardRules.size(); ++i) out.push_back({getLangTxt(kTowerGuardRules[i]), i == 0});
  return out;
}

TowerRulePanel::TowerRulePanel() {
  setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
  setBackGroundColor(Color3B::black());
  setBackGroundColorOpacity(kBackdropOpacity);
}

// doInit() cannot move into the constructor: createUI() calls shared_from_this(), which needs an
// object already owned by a shared_ptr.
std::shared_ptr<TowerRulePanel> TowerRulePanel::create() {
  auto p = engine::make<TowerRulePanel>();
  p->doInit();
  return p;
}

void TowerRulePanel::doInit() {
  // Touches stay on the board: nothing under it reacts.
  setTouchEnabled(true);
  createLayoutBgcolor();
  createUI();
  doEnter();
}

void TowerRulePanel::createLayoutBgcolor() {
  const Director* d = Director::current();
  // Without a director the layer falls back to 1136 x 640, so createUI() still has a screen to
  // centre the plate on.
  setContentSize(d ? d->getVisibleSize() : Size{1136, 640});
}

void TowerRulePanel::createUI() {
  const Size screen = getContentSize();
  panel_ = ui::ImageView::create(kPlate);
  panel_->setScale9Enabled(true);
  panel_->setCapInsets(Rect(20, 20, 88, 55));
  panel_->ignoreContentAdaptWithSize(false);
  panel_->setContentSize({kPanelW, kPanelH});
  panel_->setAnchorPoint({0.5f, 0.5f});
  panel_->setPosition(screen.width / 2, screen.height / 2);
  addChild(panel_, 1);

  auto plate = ui::ImageView::create(kTitlePlate);
  plate->ignoreContentAdaptWithSize(false);
  plate->setContentSize({kTowerRuleTitlePlateW, kTowerRuleTitlePlateH});
  plate->setAnchorPoint({0.5f, 0.5f});
  // The centre lands at 425 - 20 - 5 = 400, so the 40 high title plate spans 380 to 420 and leaves
  // 5 free at the top of the board.
  plate->setPosition(kPanelW / 2, kPanelH - kTowerRuleTitlePlateH / 2 - 5);
  panel_->addChild(plate, 2);
  auto title = MyLabel::create(getLangTxt("规则说明"), kTitleSize, kTowerRuleTitleColour);
  title->setPosition(kTowerRuleTitlePlateW / 2, kTowerRuleTitlePlateH / 2);
  plate->addChild(title, 1);
  // The two ornaments mirror each other: the left one is flipped and stands 30 from the left edge,
  // the right one 30 from the right edge, at 281 - 30 = 251.
  for (bool leftSide : {true, false}) {
    auto flower = ui::ImageView::create(kFlower);
    flower->setFlippedX(leftSide);
    flower->setAnchorPoint({0.5f, 0.5f});
    flower->setPosition(leftSide ? 30.0f : kTowerRuleTitlePlateW - 30, kTowerRuleTitlePlateH / 2);
    plate->addChild(flower, 1);
  }

  // With an inset of 10 this is 630 x 355. The list starts at y 10 and ends at 365, which leaves
  // 15 below the title plate's lower edge at 380.
  const Size listSize{kPanelW - 2 * kListInset, kPanelH - kTowerRuleTitlePlateH - 3 * kListInset};
  list_ = ui::ListView::create();
  list_->setDirection(ui::ScrollView::Direction::Vertical);
  list_->setBounceEnabled(true);
  list_->setContentSize(listSize);
  list_->setAnchorPoint({0, 0});
  list_->setPosition({kListInset, kListInset});
  panel_->addChild(list_, 2);
  for (const RuleLine& line : getRuleLabel()) {
    auto label = CustomLabel::create(line.title ? kTitleSize : kLineSize);
    // The width is fixed before the text is set and the height is read after it, so a long line
    // can wrap and its row gets the wrapped height.
    label->setFixWidth(listSize.width);
    label->setTextColor(line.title ? kTowerRuleTitleColour : kTowerRuleLineColour);
    label->setString(line.text.empty() ? std::string(" ") : line.text);
    label->setAnchorPoints({0, 0});
    auto row = ui::Layout::create();
    // The minimum of kLineSize keeps the separator row from collapsing when its label measures
    // less than a text line.
    row->setContentSize({listSize.width, std::max(label->getHeight(), kLineSize)});
    row->addChild(label);
    list_->pushBackCustomItem(row);
  }

  close_ = ui::Button::create(kClose, kClosePressed);
  close_->setPosition({kPanelW, kPanelH});
  // The panel owns the button and the button owns this callback, so a shared pointer here would
  // form a cycle and keep the board alive after its removal.
  std::weak_ptr<TowerRulePanel> weak = std::static_pointer_cast<TowerRulePanel>(shared_from_this());
  close_->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    if (auto me = weak.lock()) me->doClose();
  });
  panel_->addChild(close_, 3);
}

void TowerRulePanel::doEnter() {
  // Starting from zero is what makes the growth visible; ScaleTo runs from the current scale.
  panel_->setScale(0);
  panel_->runAction(ScaleTo::create(kEnterTime, 1.0f));
}

// A second call during the closing animation returns at once, so the fade, the shrinking and the
// removal are started one time. Fade and shrink both last kCloseTime and run side by side.
void TowerRulePanel::doClose() {
  if (closing_) return;
  closing_ = true;
  close_->setTouchEnabled(false);
  FadeEffect().doObjFadeInOut({panel_.get(), kCloseTime, "fadeOut"});
  std::weak_ptr<Node> weak = shared_from_this();
  // The removal is the last step of the sequence, so the board leaves its parent only once the
  // plate has shrunk to nothing.
  panel_->runAction(Sequence::create(ScaleTo::create(kCloseTime, 0.0f), CallFunc::create([weak] {
                                       if (auto me = weak.lock()) me->removeFromParent();
                                     })));
}

}  // namespace orv::app
