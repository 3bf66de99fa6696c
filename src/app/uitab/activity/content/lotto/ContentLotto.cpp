/*
 * Shows the lotto and plays one draw as a chain of steps driven by events and timers. A tap passes
 * the checks in onLottoBtn and sends the claim, and the own win record then reaches onLottoResult,
 * which fixes the digits and starts run. Two timers take over from there: one stops the reels from
 * right to left, the other waits for the leftmost to rest, applies the held result and refills the
 * texts through initData. The drawing flag and the held result live in ActivityM, while spinning_,
 * stopsMade_ and drawCost_ belong to the panel. Texts are placed by their measured widths, so a
 * changed text needs placeLines again.
 */
#include "app/uitab/activity/content/lotto/ContentLotto.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityFields.h"
#include "app/models/activity/ActivityLottoQuiz.h"
#include "app/models/activity/ActivityM.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app::activityUi {

using namespace engine;

namespace {

// Where the parts stand in the body, from its bottom left: the win list at
// the bottom, the reels above it, the guaranteed line above them and the
// cost, the button and the draws left in a column at the right.
constexpr float kSideX = 15;
constexpr float kWinListY = 5;
constexpr float kReelsY = 95;
constexpr float kGuaranteeGap = 22;
constexpr float kColumnX = 612;
constexpr float kCostDy = 50, kLeftDy = -48;
constexpr float kGoldIconH = 34;

// A diamond amount of the table; the rows carry whole numbers, a fraction is
// dropped and nonsense reads 0.
int64_t lottoWhole(std::optional<double> v) {
  // A missing, negative or non-finite amount ends here as 0, so a row that is not found shows
  // zeros instead of stopping the panel.
  if (!v || !std::isfinite(*v) || *v < 0) return 0;
  return activitySaturate(*v);
}

// The anchor is the middle of the left edge, so the x given in placeLines is where the text
// begins. The blank is only a placeholder until the real text is set.
std::shared_ptr<ui::Text> lineLabel(Color3B colour) {
  auto label = MyLabel::newOutline(" ", ContentLotto::kLineFont, colour);
  label->setAnchorPoint({0, 0.5f});
  return label;
}

}  // namespace

// The base goes first because both builders add their parts to its contentUi_ and bottomUi_.
void ContentLotto::doInit() {
  ActivityContentTemplateOne::doInit();
  buildReels();
  buildLines();
  resultDigits_.fill(0);
  // The listener holds the panel weakly: it does not keep the panel alive, and a record that comes
  // after the panel is gone does nothing.
  std::weak_ptr<Node> self = weak_from_this();
  if (ObjNotificationM)
    ObjNotificationM->addEventListener(
        EVT_LOTTOT_RESULT,
        [self](EventData* record) {
          if (auto node = self.lock()) static_cast<ContentLotto*>(node.get())->onLottoResult(record);
        },
        ListenerKey::object(this), this);
}

// Reel i starts at x = 15 + 84 i, from 15 for the highest digit to 435 for the units. All six draw
// from the one random sequence.
void ContentLotto::buildReels() {
  const float step = kReelDisX;
  for (int i = 0; i < kLottoReelCount; ++i) {
    auto reel = scrollNumberItem::create(lottoReelRandom());
    reel->setAnchorPoint({0, 0});
    reel->setPosition({kSideX + step * static_cast<float>(i), kReelsY});
    contentUi_->addChild(reel);
    // The move comes after addChild, since it leaves the local pointer empty.
    reels_[static_cast<size_t>(i)] = std::move(reel);
  }
}

void ContentLotto::buildLines() {
  guaranteeTitle_ = lineLabel(kLottoLineWhite);
  guaranteeTitle_->setString(getLangTxt("本次至少可以获得钻石"));
  guaranteeValue_ = lineLabel(kLottoLineGold);
  goldIcon_ = ui::ImageView::create(kGoldIconPath);
  goldIcon_->setAnchorPoint({1, 0.5f});
  const float iconH = goldIcon_->getContentSize().height;
  // Scales the icon to a height of 34 with its proportions kept. An image without a height keeps
  // its scale, which avoids a division by zero.
  if (iconH > 0) goldIcon_->setScale(kGoldIconH / iconH);
  costValue_ = lineLabel(kLottoLineGold);
  leftLab_ = lineLabel(kLottoLineWhite);
  // The parts are of two different types, so each is cast to Node to fit one initializer list.
  for (const auto& part : {std::static_pointer_cast<Node>(guaranteeTitle_),
                           std::static_pointer_cast<Node>(guaranteeValue_), std::static_pointer_cast<Node>(goldIcon_),
                           std::static_pointer_cast<Node>(costValue_), std::static_pointer_cast<Node>(leftLab_)})
    contentUi_->addChild(part);

  std::weak_ptr<Node> self = weak_from_this();
  ActivityButtonParams draw;
  draw.textureNormal = kBtnOnPath;
  draw.width = kLottoBtnW;
  draw.height = kLottoBtnH;
  draw.title = getLangTxt("抽 奖");
  draw.fontSize = kBottomBtnFont;
  draw.clickFun = [self](ui::Button&, ui::TouchEventType) {
    if (auto node = self.lock()) static_cast<ContentLotto*>(node.get())->onLottoBtn();
  };
  lottoBtn_ = createButton(draw);
  lottoBtn_->setAnchorPoint({0.5f, 0.5f});
  lottoBtn_->setPosition({kColumnX, kReelsY + scrollNumberItem::kHeight / 2});
  contentUi_->addChild(lottoBtn_);

  ActivityButtonParams recharge;
  recharge.textureNormal = kBtnNormal;
  recharge.texturePressed = kBtnPressed;
  recharge.width = kRechargeBtnW;
  recharge.height = kRechargeBtnH;
  recharge.title = getLangTxt("充  值");
  recharge.fontSize = kBottomBtnFont;
  // This handler uses nothing of the panel, so unlike the draw button's it captures no pointer to
  // it.
  recharge.clickFun = [](ui::Button&, ui::TouchEventType) {
    if (MenuM) MenuM->clickVip(2);
  };
  rechargeBtn_ = createButton(recharge);
  const Size bar = bottomUi_->getContentSize();
  rechargeBtn_->setAnchorPoint({1, 0.5f});
  rechargeBtn_->setPosition({bar.width - kBottomBtnRight, bar.height / 2});
  bottomUi_->addChild(rechargeBtn_);

  winList_ = ui::ListView::create();
  winList_->setDirection(ui::ScrollView::Direction::Vertical);
  winList_->setBounceEnabled(true);
  winList_->setContentSize({kWinListW, kWinListH});
  winList_->setAnchorPoint({0, 0});
  winList_->setPosition({kSideX, kWinListY});
  contentUi_->addChild(winList_);
  placeLines();
}

// Centres each line from the current text widths, so it has to run after the texts are set;
// initData calls it again for that reason. The reels span 84 * 5 + 85 = 505, which puts their
// middle at 15 + 252.5 = 267.5.
void ContentLotto::placeLines() {
  // The guaranteed line is centred over the reels; the others over the column.
  const float reelsMid = kSideX + (kReelDisX * (kLottoReelCount - 1) + scrollNumberItem::kWidth) / 2;
  const float y = kReelsY + scrollNumberItem::kHeight + kGuaranteeGap;
  const float titleW = guaranteeTitle_->getContentSize().width;
  const float lineW = titleW + guaranteeValue_->getContentSize().width;
  guaranteeTitle_->setPosition({reelsMid - lineW / 2, y});
  guaranteeValue_->setPosition({reelsMid - lineW / 2 + titleW, y});

  const float btnY = kReelsY + scrollNumberItem::kHeight / 2;
  // The content size does not include the scale, so the icon's drawn width has to be worked out
  // here.
  const float iconW = goldIcon_->getContentSize().width * goldIcon_->getScaleX();
  const float costW = iconW + costValue_->getContentSize().width;
  // The icon is anchored at its right edge and the cost at its left, so both get the same x, the
  // seam between them. With an icon 34 wide and a text 46 wide the pair spans 80, from 572 to 652,
  // and the seam is at 606.
  goldIcon_->setPosition({kColumnX - costW / 2 + iconW, btnY + kCostDy});
  costValue_->setPosition({kColumnX - costW / 2 + iconW, btnY + kCostDy});
  leftLab_->setPosition({kColumnX - leftLab_->getContentSize().width / 2, btnY + kLeftDy});
}

void ContentLotto::createMainBody() {
  ActivityContentTemplateOne::createMainBody();
  // The reward list of the template stays empty: the reels and the win list
  // stand where it would be, and it takes no touches from them.
  listView_->setVisible(false);
  listView_->setTouchEnabled(false);
}

// An activity of another type is logged but still filled in: lottoObj gives null, the amounts read
// 0 and onLottoBtn refuses to send a draw.
void ContentLotto::setData(ActivityObjBase* dataObj) {
  ActivityContentTemplateOne::setData(dataObj);
  if (!actDataObj()) return;
  if (!lottoObj())
    logError("lotto panel: the activity of type %lld is no lotto", static_cast<long long>(activityType()));
  initData();
}

ActivityObjLotto* ContentLotto::lottoObj() const { return dynamic_cast<ActivityObjLotto*>(actDataObj()); }

// Reads the current draw's row, where Target_Param[0] is the cost and [1] the guaranteed diamonds.
// The win list is limited to wins later than startTime().
void ContentLotto::initData() {
  const ActivityObjLotto* lotto = lottoObj();
  const int64_t idx = ActivityM ? ActivityM->getCurLottoIdx() : 1;
  const ActivityDataRow* row = lotto ? lotto->getInitData(idx) : nullptr;
  guaranteeValue_->setString(std::to_string(lottoWhole(row ? row->Target_Param[1] : std::nullopt)));
  costValue_->setString(std::to_string(lottoWhole(row ? row->Target_Param[0] : std::nullopt)));
  const int64_t left = ActivityM ? ActivityM->getLottoCount() : 0;
  leftLab_->setString(getLangTxt("剩余次数") + langMarks("：") + std::to_string(left));
  placeLines();
  fillWinList(lottoWinsNewestFirst(ActivityM ? ActivityM->getLottoLst() : nlohmann::json::array(), startTime()));
  // Filling never enables the button: a spin under way keeps it off.
  if (left <= 0) setLottoBtnEnabled(false);
}

void ContentLotto::fillWinList(const std::vector<LottoWin>& wins) {
  winList_->removeAllItems();
  for (const LottoWin& win : wins) winList_->pushBackCustomItem(labelItem::create({win.Nickname, win.GetGold}));
}

std::vector<labelItem*> ContentLotto::winLines() const {
  std::vector<labelItem*> out;
  for (size_t i = 0; i < winList_->getItemCount(); ++i)
    if (auto* line = dynamic_cast<labelItem*>(winList_->getItem(i))) out.push_back(line);
  return out;
}

std::string ContentLotto::guaranteeText() const { return guaranteeTitle_->getString() + guaranteeValue_->getString(); }
std::string ContentLotto::costText() const { return costValue_->getString(); }
std::string ContentLotto::leftText() const { return leftLab_->getString(); }

// Keeps the flag, the picture and the touch state in step; changing one of them elsewhere would
// let isLottoBtnEnabled disagree with the button.
void ContentLotto::setLottoBtnEnabled(bool on) {
  lottoBtnEnabled_ = on;
  lottoBtn_->loadTextureNormal(on ? kBtnOnPath : kBtnOffPath);
  lottoBtn_->setTouchEnabled(on);
}

void ContentLotto::onLottoBtn() {
  ActivityObjLotto* lotto = lottoObj();
  if (!lotto || !ActivityM || !Player) {
    logError("lotto panel: a draw without its lotto, manager or player is not sent");
    return;
  }
  if (!lotto->getIsActive()) {
    showWarning(ActivityWarning::named(warning::kReadyActive));
    return;
  }
  const int64_t idx = ActivityM->getCurLottoIdx();
  // The same rounding as for the shown cost, so the amount checked is the amount the player reads.
  const int64_t cost = lottoWhole(lotto->getCost(idx));
  if (Player->getGold() < cost) {
    if (ActivityPanelHost* h = host()) h->showNotEnoughDB(2);
    return;
  }
  // A draw answered but not yet shown still holds its result: a second tap
  // would clear it before its reels ran.
  if (ActivityM->IsLottoing() && (ActivityM->getEncLst() || ActivityM->getCurGold() != 0)) {
    logInfo("lotto panel: the last draw's win is still to come; the tap is ignored");
    return;
  }
  ActivityM->setIsLottoing(true);
  // What an earlier draw left (a refused one, or one left mid-spin) is not
  // this draw's.
  ActivityM->clearHeldLotto();
  // The cost is remembered at the tap, because the current draw index may have moved on when the
  // win record arrives. The flag, the clearing and this all come before the request, so nothing
  // belonging to its reply can be wiped.
  drawCost_ = cost;
  ActivityM->doReceivedReq({{"ActID", lotto->getActivityID()}, {"Idx", lotto->getPropIdx(idx)}});
}

void ContentLotto::onLottoResult(const EventData* record) {
  if (!record) return;
  const int64_t self = Player ? Player->getID() : 0;
  std::optional<LottoWin> win = readLottoWin(*record);
  if (!win) {
    // The player's own record with an unreadable win: the draw ends without
    // its reels, so that its result is not held back for good.
    const nlohmann::json* info =
        record->is_object() && record->contains("PlayerIf") ? &record->at("PlayerIf") : nullptr;
    // Only the player's own record may end the draw here, and only while no reels roll; during a
    // spin checkSpinEnd does that work.
    if (self != 0 && activityWholeAt(info, "PlayerID") == self && ActivityM && ActivityM->IsLottoing() && !spinning_) {
      drawCost_.reset();
      applyKeptDraw();
      initData();
      if (ActivityM->getLottoCount() > 0) setLottoBtnEnabled(true);
    }
    return;
  }
  // Another player's win only refreshes the list. Without a known player the id is 0 and no record
  // counts as the own one.
  if (self == 0 || win->PlayerID != self) {
    fillWinList(lottoWinsNewestFirst(ActivityM ? ActivityM->getLottoLst() : nlohmann::json::array()));
    return;
  }
  amountWon_ = win->GetGold;
  // The digits must be set before the reels are asked to stop, since stopNextReel reads them from
  // resultDigits_.
  resultDigits_ = lottoDigits(amountWon_);
  run();
  // The shown diamonds drop by the draw's cost until the reels rest: the cost
  // this panel paid, else the current draw's.
  int64_t cost = drawCost_.value_or(0);
  if (!drawCost_) {
    const ActivityObjLotto* lotto = lottoObj();
    cost = lotto && ActivityM ? lottoWhole(lotto->getCost(ActivityM->getCurLottoIdx())) : 0;
  }
  drawCost_.reset();
  // With 1000 diamonds and a cost of 300 the display falls to 700, and never below 0. This is a
  // passing value: applyKeptDraw later sets the held total, if there is one, in place of it.
  if (Player) Player->setGold(std::max<int64_t>(0, Player->getGold() - cost));
}

// Starts from a clean state, so a win that arrives during a spin restarts the reels and does not
// leave two sets of timers. scrollNumber also lowers each end flag; a flag left up from the last
// spin would end this one at the first check.
void ContentLotto::run() {
  stopTimers();
  setLottoBtnEnabled(false);
  spinning_ = true;
  stopsMade_ = 0;
  for (auto& reel : reels_) reel->scrollNumber();
  std::weak_ptr<Node> self = weak_from_this();
  auto on = [self](void (ContentLotto::*step)()) {
    return [self, step](float) {
      if (auto node = self.lock()) (static_cast<ContentLotto*>(node.get())->*step)();
    };
  };
  // One call and five repeats make six stops, the first after 2.5 s and the last after 2.5 + 5 *
  // 1.5 = 10 s.
  schedule(on(&ContentLotto::stopNextReel), kStopEvery, kStopKey, kLottoReelCount - 1, kFirstStopAfter);
  schedule(on(&ContentLotto::checkSpinEnd), kEndCheckEvery, kEndKey);
}

void ContentLotto::stopNextReel() {
  if (stopsMade_ >= kLottoReelCount) return;
  // The first call gives index 5, the units, and the sixth gives index 0, the highest digit.
  const size_t i = static_cast<size_t>(kLottoReelCount - 1 - stopsMade_);
  reels_[i]->stopScrollNumber(resultDigits_[i]);
  ++stopsMade_;
}

void ContentLotto::checkSpinEnd() {
  if (!reels_[0]->getEndFlag()) return;
  spinning_ = false;
  // Enabling comes before initData, which switches the button off again when no draws are left. In
  // the other order the button would stay on with none remaining.
  setLottoBtnEnabled(true);
  stopTimers();
  applyKeptDraw();
  initData();
}

// Ends only the panel's own timers and actions. The reels roll on timers of their own, which is
// why onExit stops each of them separately.
void ContentLotto::stopTimers() {
  stopAllActions();
  unschedule(kStopKey);
  unschedule(kEndKey);
}

// Lowers the flag in any case but goes on only if it was up, so a call after the draw has ended,
// as from onExit, applies nothing.
void ContentLotto::applyKeptDraw() {
  if (!ActivityM) return;
  const bool drawing = ActivityM->IsLottoing();
  ActivityM->setIsLottoing(false);
  if (!drawing) return;
  if (const auto& kept = ActivityM->getEncLst()) {
    if (Audio) Audio->playSound(kGatherSound, uiC());
    ActivityM->updateResBag(*kept);
  }
  // A held total of 0 means there is none. Any other value replaces the player's diamonds and is
  // not added to them, which also settles the earlier drop by the cost.
  if (const int64_t gold = ActivityM->getCurGold(); gold != 0 && Player) Player->setGold(gold);
  ActivityM->clearHeldLotto();
}

void ContentLotto::doCountDonw() {
  ActivityContentTemplateOne::doCountDonw();
  standardCountDownEnd();
}

// The timers go before the result is applied, so checkSpinEnd cannot run later for a spin that was
// cut short.
void ContentLotto::onExit() {
  ActivityContentTemplateOne::onExit();
  stopTimers();
  for (auto& reel : reels_) reel->stopAll();
  spinning_ = false;
  applyKeptDraw();
}

}  // namespace orv::app::activityUi
