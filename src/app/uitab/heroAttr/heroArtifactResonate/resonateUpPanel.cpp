/*
 * Fills the ceiling box from the artifact's state and turns a press on it into a confirmed raise
 * request. Two layers of equal size overlap: info_ holds the plain messages and offer_ the paid
 * step. setData shows one of them, or neither without an artifact, and keeps the choice in case_,
 * which onTouch reads before it reacts. doArtifactStar then reads the star and the stones afresh
 * and opens the dialog, whose confirm goes back to the panel. The panel is held weakly, so each
 * use locks it first.
 */
#include "app/uitab/heroAttr/heroArtifactResonate/resonateUpPanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/models/Artifact.h"
#include "app/models/BagM.h"
#include "app/props/artifactbaseprop.h"
#include "app/props/artifactstarprop.h"
#include "app/props/goodsprop.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/costDialongBox/ConfirmDB.h"
#include "app/uitab/heroAttr/heroArtifactResonate/ResonateText.h"
#include "app/uitab/heroAttr/heroArtifactResonate/resonatePanel.h"
#include "app/uitab/heroAttr/heroArtifactResonate/unlockResonateBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr const char* kRsBoxBadge = "res/uitab/uiHeroAttr/textures/resonate_badge.png";
// The two fives mean different things: kRsTopCeiling is the last ceiling step, kRsAwakeStar the
// star from which steps are counted. Step 2 therefore stands for star 7, and step 5 for star 10,
// the rank named when the ceiling is at its top.
constexpr int kRsTopCeiling = 5, kRsAwakeStar = 5;

std::shared_ptr<ui::Text> rsBoxLabel(ui::Widget& host, float size, Vec2 anchor, Vec2 at) {
  return MyLabel::newOutlineOn(&host, size, resonate::kGrey, anchor, at);
}

void rsTintBox(ui::Text& t, Color3B c) { t.setTextColor(Color4B{c.r, c.g, c.b, 255}); }

int rsStoneId() { return props::artifactbaseprop().getProp().MagicStoneItemID; }

// The cost belongs to the step being opened, not to the current one: callers at ceiling 2 ask for
// row 3.
int rsStepNeed(int step) {
  const props::ArtifactStarRow* row = props::artifactstarprop().getProp(step);
  return row ? row->NeedItemNum : 0;
}

}  // namespace

// build runs after make because it calls shared_from_this, which needs a shared_ptr already owning
// the box.
std::shared_ptr<resonateUpPanel> resonateUpPanel::create(std::weak_ptr<resonatePanel> panel, ui::Widget& node) {
  auto box = make<resonateUpPanel>(std::move(panel));
  box->build(node);
  return box;
}

ui::Widget* resonateUpPanel::plusBadge() const { return badge_.get(); }

void resonateUpPanel::build(ui::Widget& node) {
  const Size s = node.getContentSize();
  setContentSize(s);
  node.addChild(shared_from_this(), 1);
  info_ = ui::Layout::create();
  info_->setContentSize(s);
  addChild(info_, 1);
  line1a_ = rsBoxLabel(*info_, 19, {0, 0.5f}, {20, s.height * 0.68f});
  // Starts at the same spot as line1a_; setData moves it behind that text once the text, and so
  // its width, is known. rank_ and current_ below work the same way.
  line1b_ = rsBoxLabel(*info_, 19, {0, 0.5f}, {20, s.height * 0.68f});
  line2_ = rsBoxLabel(*info_, 18, {0, 0.5f}, {20, s.height * 0.3f});
  offer_ = ui::Layout::create();
  offer_->setContentSize(s);
  addChild(offer_, 1);
  title_ = rsBoxLabel(*offer_, 19, {0, 0.5f}, {20, s.height * 0.68f});
  current_ = rsBoxLabel(*offer_, 18, {0, 0.5f}, {20, s.height * 0.3f});
  rank_ = rsBoxLabel(*offer_, 18, {0, 0.5f}, {20, s.height * 0.3f});
  count_ = rsBoxLabel(*offer_, 18, {0, 0.5f}, {s.width - 110, s.height * 0.3f});
  badge_ = ui::ImageView::create(kRsBoxBadge);
  badge_->setAnchorPoint({0.5f, 0.5f});
  badge_->setPosition(s.width - 24, s.height / 2);
  offer_->addChild(badge_, 3);
  raised_ = MyArm::newArm(std::string(resonatePanel::kCeilingArm), std::string(resonatePanel::kAnimDir), true);
  raised_->setPosition(s.width / 2, s.height / 2);
  addChild(raised_, 5);
  setAnchorPoint({0.5f, 0.5f});
  setPosition(s.width / 2, s.height / 2);
  // The listener is stored in the box itself, so it captures a weak pointer; a shared one would
  // form a cycle and keep the box alive for good.
  std::weak_ptr<resonateUpPanel> self = std::static_pointer_cast<resonateUpPanel>(shared_from_this());
  addTouchEventListener(ui::Widget::TouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
    if (auto me = self.lock()) me->onTouch(t);
  }));
}

void resonateUpPanel::setData() {
  // Everything is switched off first, so the early returns below leave no old layer or touch area
  // behind; only the Offer case turns touches on again.
  info_->setVisible(false);
  offer_->setVisible(false);
  setTouchEnabled(false);
  auto p = panel_.lock();
  Artifact* af = p ? p->artifactObj() : nullptr;
  if (!af) return;
  const int c = af->getArtifactStar();
  const int best = af->getResHeroHTStar();
  const Size s = getContentSize();
  for (ui::Text* t : {line1a_.get(), line1b_.get(), line2_.get()}) {
    t->setString("");
    rsTintBox(*t, resonate::kGrey);
  }
  // Undoes the centring of the NoAwakened case, since the same label starts at the left edge in
  // the other messages.
  line1a_->setAnchorPoint({0, 0.5f});
  line1a_->setPosition(20, s.height * 0.68f);
  // The order of the tests matters. A best star of 5 or less ends here whatever the ceiling is,
  // and the top is tested next, so the two cases below can count on c being under 5.
  if (best <= kRsAwakeStar) {
    case_ = Case::NoAwakened;
    info_->setVisible(true);
    line1a_->setString(getLangTxt("尚未有共鸣英雄达到觉醒一阶"));
    line1a_->setAnchorPoint({0.5f, 0.5f});
    line1a_->setPosition(s.width / 2, s.height / 2);
    return;
  }
  if (c >= kRsTopCeiling) {
    case_ = Case::AtTop;
    info_->setVisible(true);
    line1a_->setString(getLangTxt("当前神器共鸣星级达上限: "));
    line1b_->setString(resonate::starName(10));
    rsTintBox(*line1b_, resonate::kRed);
    line1b_->setPosition(line1a_->getPosition().x + line1a_->getContentSize().width, line1a_->getPosition().y);
    return;
  }
  // No partner is above the ceiling yet. With c = 2 and a best star of 7, 7 <= 5 + 2 holds: the
  // box names star 7 as the limit and star 8 as the condition for raising it.
  if (best <= kRsAwakeStar + c) {
    case_ = Case::Limit;
    info_->setVisible(true);
    line1a_->setString(getLangTxt("当前共鸣属性上限: "));
    line1b_->setString(resonate::starName(kRsAwakeStar + c));
    rsTintBox(*line1b_, resonate::starColour(kRsAwakeStar + c));
    line1b_->setPosition(line1a_->getPosition().x + line1a_->getContentSize().width, line1a_->getPosition().y);
    line2_->setString(getLangTxt("上限提升条件: 有共鸣英雄达到") + resonate::starName(kRsAwakeStar + 1 + c));
    return;
  }
  // Reached when a partner's star exceeds the ceiling: with c = 2 and a best star of 8, the box
  // shows star 7 as current and prices step 3.
  case_ = Case::Offer;
  offer_->setVisible(true);
  const int step = std::min(c + 1, kRsTopCeiling);
  const int64_t need = rsStepNeed(step);
  const int64_t have = BagM ? BagM->getNumById(rsStoneId()) : 0;
  // Too few stones do not hide the offer: the title and the count turn grey and the badge goes,
  // but a press still works and leads to the toast in doArtifactStar.
  const bool enough = have >= need;
  title_->setString(getLangTxt(enough ? "可解锁下一阶星级上限: " : "解锁下一阶星级上限: "));
  current_->setString(getLangTxt("当前: "));
  rank_->setString(resonate::starName(kRsAwakeStar + c));
  rsTintBox(*rank_, resonate::starColour(kRsAwakeStar + c));
  rank_->setPosition(current_->getPosition().x + current_->getContentSize().width, current_->getPosition().y);
  count_->setString(resonate::shortCount(have) + " / " + std::to_string(need));
  for (ui::Text* t : {title_.get(), count_.get()}) rsTintBox(*t, enough ? resonate::kCyan : resonate::kGrey);
  badge_->setVisible(enough);
  // The icon is built anew on each refresh, so the previous one has to leave the layer or icons
  // would pile up.
  if (stone_) stone_->removeFromParent();
  stone_ = EncImg::create(EncRecord{ERK_Item, 0, rsStoneId(), std::nullopt}, false, nullptr, true);
  stone_->setScale(0.4f);
  stone_->setPosition(s.width - 150, s.height * 0.3f - 18);
  offer_->addChild(stone_, 2);
  // Only the offer takes touches, and only on the player's own hero.
  setTouchEnabled(!p->readOnly());
}

void resonateUpPanel::onTouch(ui::TouchEventType phase) {
  // Guards the later phases too: if setData changes the case during a press, the rest of that
  // press is ignored.
  if (case_ != Case::Offer) return;
  if (phase == ui::TouchEventType::Began) setScale(kPressScale);
  else if (phase == ui::TouchEventType::Canceled) setScale(1);
  else if (phase == ui::TouchEventType::Ended) {
    setScale(1);
    doArtifactStar();
  }
}

// Reads star and stones again instead of relying on what setData drew, as both may have changed
// since. Nothing is spent or raised here; the method ends at a toast or at the dialog.
void resonateUpPanel::doArtifactStar() {
  auto p = panel_.lock();
  Artifact* af = p ? p->artifactObj() : nullptr;
  if (!af || p->readOnly()) return;
  const int c = af->getArtifactStar();
  // The cap keeps the step at 5 when c is already 5; the test below then returns before that step
  // is used.
  const int step = std::min(c + 1, kRsTopCeiling);
  const int64_t need = rsStepNeed(step);
  const int64_t have = BagM ? BagM->getNumById(rsStoneId()) : 0;
  if (c >= kRsTopCeiling) {
    p->toast(getLangTxt("该英雄神器共鸣星级已达上限"));
    return;
  }
  if (have < need) {
    const props::GoodsRow* goods = props::goodsprop().getProp(rsStoneId());
    const std::string name = goods ? goods->Name.pick() : std::string();
    // The whole phrase is built per language because the word order differs: English puts the
    // goods name last, the other branch puts it first.
    p->toast(buildLanguageIs("en") ? "Not enough " + name : name + getLangTxt("数量不足"));
    return;
  }
  // The dialog may outlast the panel, so its callback holds a weak pointer and a late confirm does
  // nothing.
  std::weak_ptr<resonatePanel> panel = p;
  p->addDialog(unlockResonateBox::create(nullptr, nullptr, p->uiCPtr(),
                                         [panel] {
                                           if (auto me = panel.lock()) me->requestCeiling();
                                         },
                                         {unlockResonateBox::kCeilingRaise, step}));
}

// Shows the animation before playing it, because the previous run left it hidden.
void resonateUpPanel::playRaised() {
  if (!raised_) return;
  raised_->setVisible(true);
  raised_->playAndHide(std::string(resonatePanel::kCeilingArm), 1);
}

}  // namespace orv::app
