/*
 * Shows the grades an escort can have and lets the player raise the grade or set off. create
 * builds the nodes from the screen's layout, then setEscortGrade and setRefleshTimes fill them
 * from EscortM; both can be called again at any time after build. The button handlers check the
 * model, open a dialog or launcher where one is needed and send a request. Its reply refills the
 * lines or, for a start, passes the caravan to the screen and closes the panel. Layout nodes are
 * raw pointers that stay null when not found, so they are tested before use.
 */
#include "app/uitab/escort/sel/EscortSel.h"

#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/MyArm.h"
#include "app/guide/GuideM.h"
#include "app/models/Player.h"
#include "app/models/cost/CostM.h"
#include "app/models/escort/EscortModel.h"
#include "app/models/escort/EscortNetWork.h"
#include "app/models/escort/EscortViewProp.h"
#include "app/uitab/common/LayoutParts.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "app/uitab/costDialongBox/escort/EscortCostDBs.h"
#include "app/uitab/escort/UIEscortController.h"
#include "app/uitab/escort/sel/EscortKindInfo.h"
#include "app/uitab/escort/sel/EscortSelTexts.h"
#include "app/uitab/lineup/fmt/outSideLineup.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"

namespace orv::app::escortUi {

namespace {

constexpr const char* kSelTitle = "Image_escort_sel_title";
constexpr const char* kSelSubTitle = "Image_sel_escort_sub_titlebg";
constexpr const char* kSelTeam = "Panel_sel_escort_now_team";
constexpr const char* kSelGradeLine = "Panel_sel_txt_can_escort";
constexpr const char* kSelTimeLine = "Panel_sel_txt_time";
constexpr const char* kSelAwardLine = "Panel_sel_txt_award";
constexpr const char* kSelRefreshLine = "Panel_sel_txt_reflesh";
constexpr const char* kSelItems = "Panel_sel_items";
constexpr const char* kSelItemPrefix = "Panel_kink_";
constexpr const char* kSelInfo = "Panel_kind_info";
constexpr const char* kSelCall = "Button_sel_call";
constexpr const char* kSelLineup = "Button_sel_lineup";
constexpr const char* kSelStart = "Button_sel_start";
constexpr const char* kSelRefresh = "Button_sel_reflesh";
constexpr const char* kSelStartSound = "res/common/sounds/effect/button/husong_start.mp3";
constexpr const char* kSelRefreshSound = "res/common/sounds/effect/button/bag_push_panel.mp3";
constexpr int kSelLoopForGood = 999999;
constexpr float kSelLineFont = 22;
constexpr float kSelItemNameFont = 22;

RunAttr selRun(engine::Color3B color, float size = kSelLineFont) {
  RunAttr a;
  a.color = color;
  a.fontSize = size;
  a.outline = true;
  return a;
}

engine::Color3B selGradeColor(int grade) { return EscortViewProp::getGradeColor(grade); }

std::string selGradeName(int grade) {
  const auto view = EscortViewProp::getGradeByType(grade);
  // A grade without an entry gives an empty name, so its label is blank and nothing fails.
  return view ? view->CN : std::string();
}

int selCurGrade() {
  const int64_t g = EscortM ? EscortM->getCurKind() : 1;
  // A grade outside the known range is moved to the nearest end. Clamping comes before the cast to
  // int, since a large 64-bit value could otherwise wrap round into a grade that looks valid.
  return static_cast<int>(std::clamp<int64_t>(g, EscortViewProp::kFirstGrade, EscortViewProp::kLastGrade));
}

// An outlined title of the given size centred on a layout node.
void selTitleOn(engine::ui::Widget* node, const std::string& text, float size) {
  if (!node) return;
  auto lab = BaseLabel::create();
  lab->setFontSize(size);
  lab->setString(text);
  lab->setOutline();
  lab->setAnchorPoint({0.5f, 0.5f});
  lab->setPosition(node->getContentSize().width / 2, node->getContentSize().height / 2);
  node->addChild(lab, 2);
}

}  // namespace

EscortSel::EscortSel(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}
EscortSel::~EscortSel() = default;

std::shared_ptr<EscortSel> EscortSel::create(std::weak_ptr<UIControl> uiC) {
  auto sel = std::make_shared<EscortSel>(std::move(uiC));
  // build has to come first, as the two calls after it put their lines into the holders it finds.
  // If it stops early for want of a layout, the holders are null and the lines are made but
  // attached to nothing.
  sel->build();
  sel->setEscortGrade();
  sel->setRefleshTimes();
  return sel;
}

void EscortSel::build() {
  auto screen = escortScreenOf(uiC_);
  engine::ui::Widget* root = screen ? screen->layoutRoot() : nullptr;
  if (!root) {
    logError("EscortSel: no escort layout; the grade choice is left out");
    return;
  }
  LayoutParts parts(*root);
  panel_ = parts.find(kPanel);
  team_ = parts.find(kSelTeam);
  gradeHolder_ = parts.find(kSelGradeLine);
  timeHolder_ = parts.find(kSelTimeLine);
  awardHolder_ = parts.find(kSelAwardLine);
  refreshHolder_ = parts.find(kSelRefreshLine);
  infoHolder_ = parts.find(kSelInfo);
  engine::ui::Widget* row = parts.find(kSelItems);
  selTitleOn(parts.find(kSelTitle), getLangTxt("护送选择"), 30);
  selTitleOn(parts.find(kSelSubTitle), getLangTxt("护送队伍"), 22);
  buildButton(parts.find(kSelCall), "召唤传奇队伍", &EscortSel::onCall);
  buildButton(parts.find(kSelLineup), "护送布阵", &EscortSel::onLineup);
  buildButton(parts.find(kSelStart), "开 始 护 送", &EscortSel::onStart);
  buildButton(parts.find(kSelRefresh), "刷 新 队 伍", &EscortSel::onRefresh);
  if (row) buildItems(*row);
  parts.report("EscortSel");
  if (panel_) panel_->setVisible(false);

  kindInfo_ = EscortKindInfo::create();
  kindInfo_->setVisible(false);
  if (infoHolder_) infoHolder_->addChild(kindInfo_, 10);

  // The refresh line's two forms; one shows at a time.
  refreshFree_ = escortLine();
  refreshFree_->addHorizontalItem(selRun(kSelBody), std::nullopt, getLangTxt("本次刷新: "));
  refreshFree_->addHorizontalItem(selRun({0, 255, 0}), std::nullopt, getLangTxt("免费"));
  if (refreshHolder_) {
    refreshFree_->setPosition(0, refreshHolder_->getContentSize().height);
    refreshHolder_->addChild(refreshFree_, 1);
  }
}

// Ties one member function to a layout node, both for the player's touch and for the guide's
// click. A node that is not a Button gets no title but still runs the action.
void EscortSel::buildButton(engine::ui::Widget* button, const char* title, void (EscortSel::*action)()) {
  if (!button) return;
  if (auto* b = dynamic_cast<engine::ui::Button*>(button)) {
    b->setTitleText(getLangTxt(title));
    b->setTitleFontSize(22);
    if (auto* t = b->getTitleRenderer()) t->enableOutline({0, 0, 0, 255}, 1);
  }
  // Held weakly, so button() gives null once the node is gone, just as it does for an unknown
  // name.
  buttons_[button->getName()] = std::static_pointer_cast<engine::ui::Widget>(button->ptr());
  const std::string guide = std::string("Escort_") + button->getName();
  auto run = guarded(alive_, [this, action] { (this->*action)(); });
  button->addTouchEventListener([run](engine::ui::Widget&, engine::ui::TouchEventType t) mutable {
    // Only a completed touch acts; a cancelled one does nothing.
    if (t == engine::ui::TouchEventType::Ended) run();
  });
  if (GuideM)
    GuideM->regGuidNodeClickEvent(button->ptr(), guide,
                                  [run](engine::Node&, engine::ui::TouchEventType t, int) mutable {
                                    // The guide is told true only for the event that ran the
                                    // action.
                                    if (t != engine::ui::TouchEventType::Ended) return false;
                                    run();
                                    return true;
                                  });
}

engine::ui::Widget* EscortSel::button(const std::string& name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : it->second.lock().get();
}

void EscortSel::buildItems(engine::ui::Widget& row) {
  for (int grade = 1; grade <= kGrades; ++grade) {
    // Grades count from 1 and items_ from 0, so grade 3 lives in items_[2].
    GradeItem& it = items_[grade - 1];
    it.grade = grade;
    const std::string name = kSelItemPrefix + std::to_string(grade);
    it.node = row.seekByNameAs<engine::ui::Widget>(name);
    if (!it.node) {
      // node and arm stay null for this grade; setEscortGrade skips it for lack of an arm and
      // showKindInfo hides the card for lack of a node.
      logError("EscortSel: the layout lacks %s; that grade has no item", name.c_str());
      continue;
    }
    const auto view = EscortViewProp::getGradeByType(grade);
    // Without an entry for the grade the name is made from its number, yasong_2 for grade 2, and
    // the folder below falls back to kArmPath.
    it.armName = view ? view->armName : "yasong_" + std::to_string(grade);
    const engine::Size s = it.node->getContentSize();

    auto label = BaseLabel::create();
    label->setFontSize(kSelItemNameFont);
    label->setString(selGradeName(grade));
    label->setColor(selGradeColor(grade));
    label->setOutline();
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(s.width / 2, 14);
    it.node->addChild(label, 3);

    // Loaded later; plays asked for meanwhile are replayed at the load.
    it.arm = MyArm::newArm();
    it.arm->setPosition(s.width / 2, s.height / 2 + 10);
    it.node->addChild(it.arm, 2);
    // A draw of 2 gives a delay of 0.03 seconds, so the figures need not all load in the same
    // frame.
    const double delay = 0.01 * static_cast<double>(1 + escortSelRandom().below(4));
    const std::string armName = it.armName;
    const std::string dir = view ? view->path : EscortViewProp::kArmPath;
    // The delayed step holds the figure weakly: if the item is torn down before the delay ends,
    // nothing is loaded.
    std::weak_ptr<MyArm> arm = it.arm;
    it.node->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                engine::CallFunc::create(guarded(alive_, [arm, armName, dir] {
                                                  if (auto a = arm.lock()) a->create(armName, dir);
                                                }))));

    it.node->setTouchEnabled(true);
    // The card stands as long as the finger is down. Lifting it passes 0, which is no grade and
    // hides the card; Canceled must do so too, or a touch broken off would leave the card on the
    // screen.
    auto onTouch = guarded(alive_, [this, grade](engine::ui::TouchEventType t) {
      if (t == engine::ui::TouchEventType::Began) {
        showKindInfo(grade);
        if (Audio) Audio->playEffByKey("bd_box_close", uiC_.lock().get());
      } else if (t == engine::ui::TouchEventType::Ended || t == engine::ui::TouchEventType::Canceled) {
        showKindInfo(0);
      }
    });
    it.node->addTouchEventListener(
        [onTouch](engine::ui::Widget&, engine::ui::TouchEventType t) mutable { onTouch(t); });
  }
}

// Replaces the line in a slot. The old node is taken off its parent before the slot is
// overwritten, or it would stay drawn under the new one. Without a holder the new line is still
// kept in the slot, so the text getters can read it.
void EscortSel::putLine(engine::ui::Widget* holder, std::shared_ptr<CustomListLabel>& slot,
                        std::shared_ptr<CustomListLabel> line, float y) {
  if (slot) slot->removeFromParent();
  slot = std::move(line);
  if (holder) {
    slot->setPosition(0, y);
    holder->addChild(slot, 1);
  }
}

// Builds everything that depends on the current grade anew instead of editing it, so it can run
// after each change and still leave one line of each kind and one caravan.
void EscortSel::setEscortGrade() {
  const int grade = selCurGrade();
  const auto view = EscortViewProp::getGradeByType(grade);
  const engine::Color3B color = selGradeColor(grade);
  const engine::Color3B stone =
      EscortViewProp::getNumTxtColor("magicStoneColor").value_or(engine::Color3B{3, 210, 228});

  auto gradeLine = escortLine();
  gradeLine->addHorizontalItem(selRun(kSelBody), std::nullopt, getLangTxt("当前可护送神石品质") + ": ");
  gradeLine->addHorizontalItem(selRun(color), std::nullopt, selGradeName(grade));
  putLine(gradeHolder_, gradeLine_, gradeLine, gradeHolder_ ? gradeHolder_->getContentSize().height : 0);

  auto timeLine = escortLine();
  timeLine->addHorizontalItem(
      selRun(kSelBody), std::nullopt,
      getLangTxt("护送时间") + ":  " + std::to_string(escortMinutes()) + " " + getLangTxt("分钟"));
  putLine(timeHolder_, timeLine_, timeLine, timeHolder_ ? timeHolder_->getContentSize().height : 0);

  const int64_t reward = EscortM ? EscortM->getEscortKindEncMagicStone(grade) : 0;
  auto awardLine = escortLine();
  awardLine->addHorizontalItem(selRun(kSelBody), std::nullopt, withColon(getLangTxt("护送奖励")));
  ImageAttr icon;
  icon.path = kMagicStoneIcon;
  awardLine->addHorizontalImageItem(icon, 4.0f);
  awardLine->addHorizontalItem(selRun(stone), 4.0f, escortRewardText(reward));
  // The award and the aura share one holder, the aura 40 units below the award: in a holder 90
  // high they are placed at 90 and 50.
  const float awardTop = awardHolder_ ? awardHolder_->getContentSize().height : 0;
  putLine(awardHolder_, awardLine_, awardLine, awardTop);

  auto auraLine = escortLine();
  auraLine->addHorizontalItem(selRun(kSelBody), std::nullopt, getLangTxt("护送光环") + ":");
  auraLine->addHorizontalItem(selRun(color), 4.0f, view ? view->addAttr : std::string());
  putLine(awardHolder_, auraLine_, auraLine, awardTop - 40);

  for (GradeItem& it : items_) {
    if (!it.arm) continue;
    // The current grade's figure plays movement _3 and the others _2. With grade 2 current, a
    // figure named yasong_2 plays yasong_2_3 and yasong_1 plays yasong_1_2. The name is kept for
    // itemMovement.
    it.movement = it.armName + (it.grade == grade ? "_3" : "_2");
    it.arm->play(it.movement, kSelLoopForGood);
  }

  // Without this each refill would leave one more caravan standing on team_.
  if (caravan_) caravan_->removeFromParent();
  caravan_ = MyArm::newArm(view ? view->armNameAct : "ys_" + std::to_string(grade),
                           view ? view->path : std::string(EscortViewProp::kArmPath));
  caravan_->play(std::string(EscortViewProp::kCaravanMovement), kSelLoopForGood);
  if (team_) {
    caravan_->setPosition(team_->getContentSize().width / 2, team_->getContentSize().height / 3);
    team_->addChild(caravan_, 1);
  }
}

// Chooses between the free and the paid form of the refresh line. With 3 free refreshes, 2 used
// leave 1 and the free form shows; 3 used leave 0, and the paid form shows the price of the
// fourth.
void EscortSel::setRefleshTimes() {
  const int64_t used = EscortM ? EscortM->getRefreshNum() : 0;
  const int64_t freeLeft = (EscortM ? EscortM->getFreeRefleshTimes() : 3) - used;
  const bool free = freeLeft > 0;
  if (refreshFree_) refreshFree_->setVisible(free);
  // The old paid line goes before the early return below; otherwise it would be drawn together
  // with the free form. The reset matters as well, since refreshText and refreshShowsDiamond tell
  // the form by this pointer.
  if (refreshPaid_) refreshPaid_->removeFromParent();
  refreshPaid_.reset();
  if (free) return;
  // The price is that of the refresh about to be made, hence one more than those used; onRefresh
  // counts the same way, so the amount shown is the amount it checks.
  const int64_t price = EscortM ? EscortM->getRefreshCost(used + 1) : 0;
  const engine::Color3B gold = EscortViewProp::getNumTxtColor("goldColor").value_or(engine::Color3B{16, 158, 255});
  refreshPaid_ = escortLine();
  refreshPaid_->addHorizontalItem(selRun(kSelBody), std::nullopt, getLangTxt("本次刷新: "));
  ImageAttr icon;
  icon.path = kDiamondIcon;
  refreshPaid_->addHorizontalImageItem(icon, std::nullopt);
  refreshPaid_->addHorizontalItem(selRun(gold), std::nullopt, " " + std::to_string(price));
  if (refreshHolder_) {
    refreshPaid_->setPosition(0, refreshHolder_->getContentSize().height);
    refreshHolder_->addChild(refreshPaid_, 1);
  }
}

void EscortSel::showKindInfo(int grade) {
  if (!kindInfo_) return;
  // Any number outside 1 to kGrades finds no item, which is how the touch handler hides the card
  // with 0.
  const GradeItem* it = grade >= 1 && grade <= kGrades ? &items_[grade - 1] : nullptr;
  if (!it || !it->node || !infoHolder_) {
    kindInfo_->setVisible(false);
    return;
  }
  kindInfo_->setTxtNum(0, EscortM ? EscortM->getEscortKindEncMagicStone(grade) : 0, grade);
  // The item's edges in the holder's space.
  const engine::Size s = it->node->getContentSize();
  // Item and holder have different parents, so the corners go through world space to become
  // comparable with the card's position.
  const engine::Vec2 low = infoHolder_->convertToNodeSpace(it->node->convertToWorldSpace({0, 0}));
  const engine::Vec2 high = infoHolder_->convertToNodeSpace(it->node->convertToWorldSpace({s.width, s.height}));
  // The card is centred over its item, except that at the first and last grade it lines up with
  // the item's outer edge. For a first item from 0 to 100, centring would put a card 230 wide at
  // -65 to 165; with x at 115 it covers 0 to 230.
  float x = (low.x + high.x) / 2;
  if (grade == 1) x = low.x + EscortKindInfo::kWidth / 2;
  else if (grade == kGrades) x = high.x - EscortKindInfo::kWidth / 2;
  kindInfo_->setPosition(x, low.y + kCardRise);
  kindInfo_->setVisible(true);
}

void EscortSel::show() {
  if (!panel_) return;
  // The grade may have changed while the panel was closed, so it is read again before the panel
  // grows.
  setEscortGrade();
  shown_ = true;
  // Stops a closing animation still running, whose last step would hide the panel and the dimmed
  // background again.
  panel_->stopAllActions();
  panel_->setVisible(true);
  panel_->setScale(0);
  panel_->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2, 1.2f), engine::ScaleTo::create(0.1, 1.0f),
                                             engine::CallFunc::create(guarded(alive_, [this] {
                                               // The resource bar appears only once the panel has
                                               // reached its full size, and not if it was closed in
                                               // the meantime.
                                               if (shown_) setResBarVisible(true);
                                             }))));
}

void EscortSel::hide() {
  // The bar, the flag and the preview card go at once, with or without a panel; the panel and the
  // dimmed background follow when the shrinking ends.
  setResBarVisible(false);
  shown_ = false;
  if (kindInfo_) kindInfo_->setVisible(false);
  if (!panel_) return;
  panel_->stopAllActions();
  panel_->runAction(
      engine::Sequence::create(engine::ScaleTo::create(0.2, 0.0f), engine::CallFunc::create(guarded(alive_, [this] {
                                 if (panel_) panel_->setVisible(false);
                                 if (auto screen = escortScreenOf(uiC_)) screen->setAlphaBgVisible(false);
                               }))));
}

void EscortSel::onExit() { launcher_.reset(); }

void EscortSel::setResBarVisible(bool visible) const {
  // Through the screen, which keeps the wish for a bar still loading.
  if (auto screen = escortScreenOf(uiC_)) screen->setResBarVisible(visible);
}

void EscortSel::toast(const std::string& text) const {
  if (auto screen = escortScreenOf(uiC_)) screen->showInfoPanel(text);
}

void EscortSel::sound(const char* file) const {
  if (Audio) Audio->playSound(file, uiC_.lock().get());
}

void EscortSel::openOnLayer(const std::shared_ptr<engine::Node>& dialog, int z) const {
  auto screen = uiC_.lock();
  // Dialogs hang on the screen's layer and not on panel_, whose scaling and hiding would take them
  // along. With no dialog, screen or layer nothing is opened.
  if (dialog && screen && screen->getLayer()) screen->getLayer()->addChild(dialog, z);
}

// ---- buttons ----

void EscortSel::onCall() {
  if (!EscortM) return;
  // Tested before the price, so a player who already has the top grade is never asked to pay for
  // it.
  if (EscortM->checkIsLegendKind()) {
    toast(getLangTxt("已是最高品质了，无法召唤"));
    return;
  }
  // Without a Player the gold counts as 0. Gold equal to the cost is enough.
  if ((Player ? Player->getGold() : 0) < EscortM->getCallLegendKindCost()) {
    openOnLayer(costNotEnough::create(costNotEnough::kDiamonds, uiC_), costNotEnough::kZ);
    return;
  }
  auto dialog = escortCallLegendDB::create(nullptr, nullptr, uiC_);
  dialog->setEvent(guarded(alive_, [this] { sendCallLegend(); }));
  openOnLayer(dialog, UIEscortController::kDialogZ);
}

void EscortSel::sendCallLegend() {
  auto screen = escortScreenOf(uiC_);
  EscortNetWork* net = screen ? screen->network() : nullptr;
  if (!net) {
    logError("EscortSel: no escort messages; the legendary grade is not called");
    return;
  }
  // The reply's content is not read: setEscortGrade takes the grade from EscortM, which must
  // already hold the new one when this callback runs.
  net->sendReqCallLegendKind(
      {nlohmann::json::object(), guarded(alive_, [this](const nlohmann::json&) { setEscortGrade(); })});
}

void EscortSel::onLineup() {
  if (auto screen = escortScreenOf(uiC_)) screen->showLineup();
}

void EscortSel::onStart() {
  // Nothing is sent from here. The launcher gets startStep as its event, and the escort is
  // requested only when that event fires.
  OutSideLineupParams p;
  p.uiC = uiC_;
  p.fmtTyp = LINEUP_TYPE_ESCORT;
  p.escortTyp = ESCORT_TYP_MYSELF;
  p.escortEvent = guarded(alive_, [this] { startStep(); });
  // The member keeps the launcher alive after this call, until the next start replaces it or
  // onExit drops it.
  launcher_ = outSideLineup::create(std::move(p));
  launcher_->numWaring();
}

void EscortSel::startStep() {
  if (!EscortM) return;
  const int64_t bought = CostM ? CostM->getNum(EVF_BuyENum) : 0;
  // Bought escorts raise the limit: with 3 from the model and 2 bought, a player with 4 made may
  // start a fifth, and one with 5 is refused.
  if (EscortM->getEscortNum() >= EscortM->getMaxEscortNum() + bought) {
    toast(getLangTxt("护送次数已经到上限"));
    return;
  }
  sound(kSelStartSound);
  auto screen = escortScreenOf(uiC_);
  EscortNetWork* net = screen ? screen->network() : nullptr;
  if (!net) {
    logError("EscortSel: no escort messages; the escort does not start");
    return;
  }
  net->sendReqEscort({nlohmann::json::object(), guarded(alive_, [this](const nlohmann::json& reply) {
                        // Only a reply with a caravan object closes the panel; after any other the
                        // choice stays open and the roads are left as they are.
                        const auto it = reply.find("EscorIf");
                        if (it == reply.end() || !it->is_object()) {
                          logError("EscortSel: the escort start reply carries no caravan; the roads stay");
                          return;
                        }
                        // updatePlayer takes a list, so the single caravan is wrapped in an array
                        // of one.
                        if (auto owner = escortScreenOf(uiC_))
                          owner->updatePlayer(nlohmann::json::array({*it}), std::nullopt);
                        hide();
                      })});
}

void EscortSel::onRefresh() {
  if (!EscortM) return;
  if (EscortM->checkIsLegendKind()) {
    toast(getLangTxt("已是最高品质了，无法刷新"));
    return;
  }
  const int64_t price = EscortM->getRefreshCost(EscortM->getRefreshNum() + 1);
  // A price of 0 passes even with no gold, so a free refresh is never stopped here.
  if ((Player ? Player->getGold() : 0) < price) {
    openOnLayer(costNotEnough::create(costNotEnough::kDiamonds, uiC_), costNotEnough::kZ);
    return;
  }
  // Whether the refresh is free is read from its price, not from the count of free ones that
  // setRefleshTimes uses. getRefreshCost must therefore give 0 for the free ones, or the cost
  // dialog opens while the line says free.
  if (price <= 0) {
    sendRefresh();
    return;
  }
  // Diamonds are spent only once the player agrees.
  auto dialog = escortRefreshCostDB::create(nullptr, nullptr, uiC_);
  dialog->setEvent(guarded(alive_, [this] { sendRefresh(); }));
  openOnLayer(dialog, UIEscortController::kDialogZ);
}

void EscortSel::sendRefresh() {
  sound(kSelRefreshSound);
  auto screen = escortScreenOf(uiC_);
  EscortNetWork* net = screen ? screen->network() : nullptr;
  if (!net) {
    logError("EscortSel: no escort messages; the grade is not refreshed");
    return;
  }
  // A refresh can change the grade and uses up one of the count, so both fills run again, each
  // reading EscortM and not the reply.
  net->sendReqRefreshKind({nlohmann::json::object(), guarded(alive_, [this](const nlohmann::json&) {
                             setEscortGrade();
                             setRefleshTimes();
                           })});
}

// ---- read by tests ----

std::string EscortSel::gradeText() const { return gradeLine_ ? escortLineText(*gradeLine_) : std::string(); }
std::string EscortSel::timeText() const { return timeLine_ ? escortLineText(*timeLine_) : std::string(); }
std::string EscortSel::awardText() const { return awardLine_ ? escortLineText(*awardLine_) : std::string(); }
std::string EscortSel::auraText() const { return auraLine_ ? escortLineText(*auraLine_) : std::string(); }
std::string EscortSel::refreshText() const {
  // The paid line is tried first because it exists only while it is the form shown; the free line
  // is kept when hidden, so its presence tells nothing.
  if (refreshPaid_) return escortLineText(*refreshPaid_);
  return refreshFree_ ? escortLineText(*refreshFree_) : std::string();
}
bool EscortSel::refreshShowsDiamond() const {
  return refreshPaid_ && escortLineHasPicture(*refreshPaid_, kDiamondIcon);
}
std::string EscortSel::itemMovement(int grade) const {
  // Also empty for a grade whose item was not found, since its movement is never set.
  return grade >= 1 && grade <= kGrades ? items_[grade - 1].movement : std::string();
}
engine::ui::Widget* EscortSel::item(int grade) const {
  return grade >= 1 && grade <= kGrades ? items_[grade - 1].node : nullptr;
}

}  // namespace orv::app::escortUi
