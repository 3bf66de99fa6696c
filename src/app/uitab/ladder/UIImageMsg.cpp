/*
 * Runs a modal duel dialog as a small state machine on one set of widgets, built once and then
 * relabelled, shown or hidden by each state. Entering a state stops the old countdown, resets the
 * flags, sets the texts and buttons and, except for the refused state, starts a new count last. A
 * one-second timer drives tick, which on reaching zero either turns waiting into refused or runs
 * the refuse callback. Button taps and tick both act according to state_, so it must be set before
 * a count starts.
 */
#include "app/uitab/ladder/UIImageMsg.h"

#include "app/common/LangM.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kDlgGreen{0, 255, 0};
constexpr Color3B kDlgYellow{255, 255, 0};
constexpr float kDlgLine1Y = 290, kDlgLine2Y = 250, kDlgCardY = 135, kDlgCountY = 105, kDlgButtonY = 45;
constexpr float kDlgButtonW = 140, kDlgButtonH = 56;
constexpr float kDlgCardX = 120;
// The card's lines keep this far from the board's right edge.
constexpr float kDlgCardRightMargin = 24;

}  // namespace

UIImageMsg::UIImageMsg() : CenterLayout(true) {}

UIImageMsg::~UIImageMsg() { stopCount(); }

std::shared_ptr<UIImageMsg> UIImageMsg::create() {
  auto dialog = make<UIImageMsg>();
  dialog->build();
  return dialog;
}

void UIImageMsg::build() {
  setName("UIImageMsg");
  board_ = ui::ImageView::create(kBoard);
  board_->setScale9Enabled(true);
  board_->setContentSize({kBoardW, kBoardH});
  board_->setAnchorPoint({0.5f, 0.5f});
  board_->setTouchEnabled(true);  // a tap on the board is no tap on the backdrop

  for (size_t i = 0; i < label_.size(); ++i) {
    label_[i] = MyLabel::create("", kFontSize, Color3B::white());
    board_->addChild(label_[i], 2);
  }
  label_[0]->setPosition(kBoardW / 2, kDlgLine1Y);
  label_[1]->setPosition(kBoardW / 2, kDlgLine2Y);
  // Line 3 ends at the middle; the number stands right of it.
  label_[2]->setAnchorPoint({1, 0.5f});
  // The right-anchored caption ends at x = 260 and the left-anchored number starts at 270, so the
  // gap stays put when the count drops from two digits to one.
  label_[2]->setPosition(kBoardW / 2 + 30, kDlgCountY);
  num_ = MyLabel::create("", kFontSize, kDlgYellow);
  num_->setAnchorPoint({0, 0.5f});
  num_->setPosition(kBoardW / 2 + 40, kDlgCountY);
  board_->addChild(num_, 2);

  player_ = playerPanel::create();
  player_->setPosition(kDlgCardX, kDlgCardY);
  // Leaves 460 - 120 - 24 = 316 for the card's lines.
  player_->setLineRoom(kBoardW - kDlgCardX - kDlgCardRightMargin);
  player_->setVisible(false);
  board_->addChild(player_, 2);

  // The index ties a button to its caption slot and its action: 0 refuses or leaves, 1 accepts.
  // Both start hidden until initButtons lays them out.
  auto button = [this](int index, const char* caption) {
    auto b = ui::Button::create();
    b->loadTextureNormal(kButton);
    b->setScale9Enabled(true);
    b->setContentSize({kDlgButtonW, kDlgButtonH});
    b->setAnchorPoint({0.5f, 0.5f});
    b->setVisible(false);
    auto text = MyLabel::create(getLangTxt(caption), kFontSize, Color3B::white());
    text->setPosition(kDlgButtonW / 2, kDlgButtonH / 2);
    b->addChild(text, 1);
    btnlabel_[static_cast<size_t>(index)] = text;
    // The widget owns its handler and calls it only while it lives.
    b->addTouchEventListener([this, index](ui::Widget&, ui::TouchEventType type) { onButton(index, type); });
    board_->addChild(b, 3);
    return b;
  };
  cancel_ = button(0, "拒绝");
  sure_ = button(1, "接受");

  const Size screen = screenSize();
  addChildByParams({board_, kKey, screen.width / 2, screen.height / 2, std::nullopt});
  showActionByKey(kKey);
}

// Only a completed tap acts. The caption gets its white back before the action runs, because the
// action may close the dialog.
void UIImageMsg::onButton(int index, ui::TouchEventType type) {
  auto& caption = *btnlabel_[static_cast<size_t>(index)];
  switch (type) {
    case ui::TouchEventType::Began: caption.setTextColor({kDlgYellow.r, kDlgYellow.g, kDlgYellow.b, 255}); break;
    case ui::TouchEventType::Moved: break;
    case ui::TouchEventType::Canceled: caption.setTextColor({255, 255, 255, 255}); break;
    case ui::TouchEventType::Ended:
      caption.setTextColor({255, 255, 255, 255});
      if (index == 0) pressRefuse();
      else pressAccept();
      break;
  }
}

void UIImageMsg::setLines(const char* l1, const char* l2, bool line2Green) {
  label_[0]->setString(getLangTxt(l1));
  label_[1]->setString(getLangTxt(l2));
  const Color3B c = line2Green ? kDlgGreen : Color3B::white();
  label_[1]->setTextColor({c.r, c.g, c.b, 255});
}

void UIImageMsg::showCountLine(const char* caption) {
  label_[2]->setString(getLangTxt(caption));
  label_[2]->setVisible(true);
  num_->setVisible(true);
}

// The accept and refuse callbacks are left as they were, so they may be set before or after this
// call.
void UIImageMsg::initBeFight(const InviterCard& player) {
  stopCount();
  state_ = State::Answer;
  accepted_ = answered_ = false;
  setLines("有对手向您发起挑战邀请", "敢不敢接受他的挑战？", true);
  showCountLine("确认倒计时");
  setToPlayer(player);
  initButtons(2);
  startCount(kCountdownSecs);
}

void UIImageMsg::initFightTo(std::function<void()> withdraw) {
  stopCount();
  state_ = State::Waiting;
  accepted_ = answered_ = false;
  withdraw_ = std::move(withdraw);
  setLines("已经邀请到在线对手", "等待对手确认接受挑战...", true);
  showCountLine("匹配计时");
  player_->setVisible(false);
  sure_->setVisible(false);
  if (withdraw_) {
    // initButtons writes its own caption on the left button, so the withdraw caption has to be set
    // after it.
    initButtons(1);
    btnlabel_[0]->setString(getLangTxt("取消"));
  } else {
    cancel_->setVisible(false);
  }
  startCount(kWaitSecs);
}

void UIImageMsg::setToPlayer(const InviterCard& player) {
  card_ = player;
  player_->initReady(player);
  player_->setVisible(true);
}

// Reached from the owner or from tick when the wait runs out. No count runs here, and since the
// state is no longer Waiting, the remaining button runs the refuse callback, not withdraw.
void UIImageMsg::initBeRefuse() {
  stopCount();
  state_ = State::Refused;
  accepted_ = answered_ = false;
  setLines("你太强大了", "对方拒绝了您的挑战申请", false);
  label_[2]->setVisible(false);
  num_->setVisible(false);
  player_->setVisible(false);
  initButtons(1);
}

void UIImageMsg::initButtons(int mode) {
  // An unknown mode returns before anything is touched, so even disabled buttons stay disabled.
  if (mode != 1 && mode != 2) {
    logError("UIImageMsg: no button layout %d; the buttons stay as they are", mode);
    return;
  }
  // Makes the buttons usable again after an earlier acceptance or time-out disabled them.
  setAnswerButtons(true);
  cancel_->setVisible(true);
  if (mode == 2) {
    btnlabel_[0]->setString(getLangTxt("拒绝"));
    cancel_->setPosition(kBoardW / 2 - 100, kDlgButtonY);
    sure_->setPosition(kBoardW / 2 + 100, kDlgButtonY);
    sure_->setVisible(true);
  } else {
    btnlabel_[0]->setString(getLangTxt("返回"));
    cancel_->setPosition(kBoardW / 2, kDlgButtonY);
    sure_->setVisible(false);
  }
}

void UIImageMsg::setAnswerButtons(bool usable) {
  for (auto* b : {cancel_.get(), sure_.get()}) {
    b->setTouchEnabled(usable);
    b->setBright(usable);
  }
}

// Without a scheduler the number shows its starting value and stands still, with sche_ at 0.
void UIImageMsg::startCount(int seconds) {
  stopCount();
  time_ = seconds;
  num_->setString(std::to_string(time_));
  Scheduler* scheduler = Scheduler::current();
  if (!scheduler) {
    logError("UIImageMsg: no scheduler; the countdown does not run");
    return;
  }
  // The timer holds only a weak reference, so a running count does not keep the dialog alive.
  std::weak_ptr<Node> weak = weak_from_this();
  sche_ = scheduler->schedule(
      [weak](float) {
        if (auto self = weak.lock()) static_cast<UIImageMsg&>(*self).tick();
      },
      1.0);
  schedulerGen_ = scheduler->generation();
}

void UIImageMsg::stopCount() {
  if (sche_ == 0) return;
  Scheduler* scheduler = Scheduler::current();
  // The id means something only to the scheduler that issued it. If another one is current, its
  // generation differs and the id is just dropped, since there it could name someone else's timer.
  if (scheduler && scheduler->generation() == schedulerGen_) scheduler->unschedule(sche_);
  sche_ = 0;
}

// The number is drawn before the zero check, so a 10-second count shows 10 at once, 9 after the
// first tick and 0 on the tenth, when it also ends.
void UIImageMsg::tick() {
  if (sche_ == 0) return;
  if (time_ > 0) --time_;
  num_->setString(std::to_string(time_));
  if (time_ > 0) return;
  stopCount();
  if (state_ == State::Waiting) {
    initBeRefuse();
    return;
  }
  if (state_ != State::Answer) return;
  // Running out is the answer: no button answers again.
  answered_ = true;
  // The dialog is not closed here; that is left to the refuse callback.
  setAnswerButtons(false);
  if (refuse_) {
    auto fn = refuse_;  // the callback may close and drop the dialog
    fn();
  }
}

void UIImageMsg::pressRefuse() {
  if (closed_ || !cancel_->isVisible() || !cancel_->isTouchEnabled()) return;
  // Closing may release the last outside reference, so this one keeps the dialog alive to the end
  // of the call.
  auto keep = shared_from_this();
  // While waiting the left button withdraws; otherwise it refuses or leaves.
  auto fn = state_ == State::Waiting ? withdraw_ : refuse_;
  // The callback was picked before closing and runs after it, so it already finds closed() true.
  closeSelf();
  if (fn) fn();
}

void UIImageMsg::pressAccept() {
  // Tests the button as well as the state, so a direct call obeys the same limits as a tap.
  if (closed_ || !sure_->isVisible() || !sure_->isTouchEnabled() || state_ != State::Answer) return;
  accepted_ = true;
  stopCount();
  setAnswerButtons(false);
  if (accept_) {
    auto keep = shared_from_this();
    auto fn = accept_;
    fn();
  }
}

void UIImageMsg::closeSelf() {
  if (closed_) return;
  // Set first, so a closeSelf call made while closing returns at once.
  closed_ = true;
  stopCount();
  closeActionByKey(kKey);
}

// Covers leaving the scene without closeSelf. Entering again does not resume the count; only
// initBeFight and initFightTo start one.
void UIImageMsg::onExit() {
  stopCount();
  CenterLayout::onExit();
}

}  // namespace orv::app
