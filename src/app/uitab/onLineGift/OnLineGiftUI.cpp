/*
 * Shows the gift popup: up to ten icons in two rows, a draw button, and a highlight that runs
 * round the icons and stops on the drawn one. A tap locks the button and sends the request; the
 * reply comes back through lottery or drawFailed. lottery stores the reward in pending_ and
 * schedules tick, which moves the highlight and ends in finishWheel, where the reward is given and
 * the button unlocked. Closing in mid-turn gives the stored reward as well. The ring holds plain
 * pointers to the icons, so the two lists are rebuilt together.
 */
#include "app/uitab/onLineGift/OnLineGiftUI.h"

#include <algorithm>
#include <cmath>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/ActivityEvents.h"
#include "app/config/BuildConfig.h"
#include "app/effects/MyShaderM.h"
#include "app/models/Player.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/nodeGray.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/onLineGift/GiftTime.h"
#include "app/uitab/onLineGift/LotterySpeed.h"
#include "base/Log.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetHelper.h"

namespace orv::app {

using namespace engine;

namespace {

// Out of 255, so the scene behind stays visible through the black.
constexpr uint8_t kGiftDimOpacity = 150;
constexpr float kGiftTitleSize = 28, kGiftCaptionSize = 26, kGiftInfoSize = 20;
const Color3B kGiftTitleColor{197, 252, 246};
const Color3B kGiftInfoColor{195, 195, 195};
constexpr float kGiftInfoBelowLine = 15, kGiftEnglishWider = 30;
constexpr float kGiftIconScale = 0.9f, kGiftColGap = 18, kGiftRowGap = 10;
// The offset runs from an icon's lower left corner, which is its anchor, to the highlight's
// position.
constexpr float kGiftHighlightIn = 36.9f, kGiftHighlightScale = 0.9f;
constexpr int kGiftColumns = 5;
// Ticks run off the frame's time; a long stall plays at most this many at once.
constexpr int kGiftMaxTicksPerFrame = 100;
// schedule and unschedule must use the same key, or the wheel would run on after its end.
constexpr const char* kGiftTickKey = "onlineGiftWheel";
// Frame times come as floats: a tick counts once its time is reached within this.
constexpr double kGiftTickSlack = 1e-5;
constexpr const char* kGiftAllEarned = "今日已经获得所有抽奖机会";

// Ticks a rest of `secs` lasts (at least one).
int giftTicksOf(double secs) { return std::max(1, static_cast<int>(std::lround(secs / OnLineGiftUI::kTick))); }

// Finds a named part of the layout and checks its type. A part that is missing or of another type
// is logged and returned as null, so callers test before use. The pointer doesn't own the widget.
template <class T>
T* giftPart(ui::Widget* root, const char* name) {
  auto* w = dynamic_cast<T*>(root ? ui::seekWidgetByName(root, name) : nullptr);
  if (!w) logError("OnLineGiftUI: the layout has no %s", name);
  return w;
}

std::string giftKey() {
  static uint64_t n = 0;
  return "OnLineGiftUI#" + std::to_string(++n);
}

}  // namespace

// Covers the whole screen and swallows touches, so that what lies below the popup can't be tapped
// while it is open.
OnLineGiftUI::OnLineGiftUI(std::weak_ptr<UIControl> owner, std::function<void()> onClose)
    : owner_(std::move(owner)), onClose_(std::move(onClose)) {
  setName("OnLineGiftUI");
  setContentSize(screenSize());
  setBackGroundColorType(BackGroundColorType::Solid);
  setBackGroundColor({0, 0, 0});
  setBackGroundColorOpacity(kGiftDimOpacity);
  setTouchEnabled(true);
  setSwallowTouches(true);
}

// For a popup destroyed without doExit; after doExit the key is empty and nothing is removed
// twice.
OnLineGiftUI::~OnLineGiftUI() {
  if (!key_.empty() && ObjNotificationM) ObjNotificationM->removeEventListener(ONLINE_DRAW_CHANGE, ListenerKey(key_));
}

// build runs after construction because its callbacks take weak_from_this, which needs an owning
// shared pointer.
std::shared_ptr<OnLineGiftUI> OnLineGiftUI::create(std::weak_ptr<UIControl> owner, std::function<void()> onClose) {
  auto popup = make<OnLineGiftUI>(std::move(owner), std::move(onClose));
  popup->build();
  return popup;
}

// If the layout doesn't load, an empty 620 x 400 panel takes its place. Every named part is then
// null, which is why each one is tested before it is used, here and in the other methods.
void OnLineGiftUI::build() {
  const Size screen = screenSize();
  root_ = ui::loadLayout(kLayout);
  if (!root_) {
    root_ = ui::Layout::create();
    root_->setContentSize({620, 400});
  }
  root_->setAnchorPoint({0.5f, 0.5f});
  root_->setPosition(screen.width / 2, screen.height / 2);
  addChild(root_);
  centre_ = giftPart<ui::Widget>(root_.get(), "Panel_cen");
  content_ = giftPart<ui::Widget>(root_.get(), "Panel_content");
  drawBtn_ = giftPart<ui::Button>(root_.get(), "Button_lottery");
  auto* top = giftPart<ui::Widget>(root_.get(), "Image_top");
  auto* close = giftPart<ui::Button>(root_.get(), "Button_close");
  auto* line = giftPart<ui::Widget>(root_.get(), "Image_line");
  Node* host = centre_ ? static_cast<Node*>(centre_) : root_.get();
  std::weak_ptr<Node> weak = weak_from_this();
  // Used by all the handlers below. They are held by the popup's own children or by the notifier,
  // so a strong pointer would keep the popup from ever being freed.
  auto self = [weak] { return std::static_pointer_cast<OnLineGiftUI>(weak.lock()); };

  title_ = MyLabel::newOutline(getLangTxt("在线大礼"), kGiftTitleSize, kGiftTitleColor);
  if (top) {
    title_->setPosition(top->getContentSize().width / 2, top->getContentSize().height / 2);
    top->addChild(title_, 2);
  }

  caption_ = MyLabel::newOutline("", kGiftCaptionSize, Color3B::white());
  if (drawBtn_) {
    // The widening comes before the size is read for the caption: a button 200 wide becomes 230
    // and the caption stands at x 115. In the other order it would sit off centre.
    if (config().isEnglish()) {
      Size s = drawBtn_->getContentSize();
      drawBtn_->setContentSize({s.width + kGiftEnglishWider, s.height});
    }
    // The caption is the button's title: it rides on the button, so that it
    // moves, scales and greys with it.
    const Size s = drawBtn_->getContentSize();
    caption_->setPosition(s.width / 2, s.height / 2);
    drawBtn_->addChild(caption_, 10);
    drawBtn_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType phase) {
      if (phase != ui::TouchEventType::Ended) return;
      if (auto me = self()) me->onLottery();
    });
  } else {
    host->addChild(caption_, 10);
  }

  if (close)
    close->addTouchEventListener([self](ui::Widget&, ui::TouchEventType phase) {
      if (phase != ui::TouchEventType::Ended) return;
      auto me = self();
      if (!me) return;
      if (Audio) Audio->playSound(kCloseSound, me->owner_.lock().get());
      me->doExit();
    });

  info_ = MyLabel::create("", kGiftInfoSize, kGiftInfoColor);
  if (line) {
    // The line may hang under another parent than the text, so its position goes through world
    // space into the host's.
    const Vec2 at = host->convertToNodeSpace(line->getParent()->convertToWorldSpace(line->getPosition()));
    info_->setPosition(at.x, at.y - kGiftInfoBelowLine);
  }
  host->addChild(info_, 10);

  // Both write to the caption or the info text, so they come after those labels are made.
  btnChange();
  init();

  // The files must be registered before Armature::create can find the effect by its name.
  ArmatureDataManager::getInstance().addArmatureFileInfo(std::string(kEffectDir) + kEffect + ".png",
                                                         std::string(kEffectDir) + kEffect + ".plist",
                                                         std::string(kEffectDir) + kEffect + ".xml");
  highlight_ = Armature::create(kEffect);
  highlight_->setName("highlight");
  highlight_->setVisible(false);
  // Drawn below the icons, which are added at 1; it stays hidden until the wheel's first tick.
  if (content_) content_->addChild(highlight_, 0);

  if (ObjNotificationM) {
    key_ = giftKey();
    ObjNotificationM->addEventListener(
        ONLINE_DRAW_CHANGE,
        [self](EventData*) {
          if (auto me = self()) me->btnChange();
        },
        ListenerKey(key_));
  }
}

// Runs at build and again whenever the strip has new bag state. The text set here stands only
// until timeUpdate brings a countdown.
void OnLineGiftUI::init() {
  if (Audio) Audio->playSound(kOpenSound, owner_.lock().get());
  showGift();
  if (info_) info_->setString(getLangTxt(kGiftAllEarned));
}

// ring_ points into icons_, so it is cleared with it. It is filled only by a full set of gifts;
// otherwise it stays empty, and lottery then gives the reward without turning the wheel.
void OnLineGiftUI::showGift() {
  for (auto& icon : icons_) icon->removeFromParent();
  icons_.clear();
  ring_.clear();
  if (!content_ || !OnlineBagM) return;
  const auto& list = OnlineBagM->getEncLst();
  const float top = content_->getContentSize().height;
  const size_t n = std::min<size_t>(list.size(), kGifts);
  for (size_t i = 0; i < n; ++i) {
    const auto& g = list[i];
    auto icon = EncImg::create(EncRecord{g.ID, g.Param1, g.Param2, 1}, true, nullptr, true, true, EncImgOptions{true});
    icon->setScale(kGiftIconScale);
    icon->setAnchorPoint({0, 0});
    const Size s = icon->getContentSize();
    const float w = s.width * kGiftIconScale, h = s.height * kGiftIconScale;
    // Column and row count from 1: i = 7 gives column 3, row 2. With icons 100 x 100 after
    // scaling, that one stands at x 18 * 3 + 2 * 100 = 254 and 2 * (100 + 10) = 220 below the top.
    const int c = static_cast<int>(i) % kGiftColumns + 1, r = static_cast<int>(i) / kGiftColumns + 1;
    icon->setPosition(kGiftColGap * c + (c - 1) * w, top - r * (h + kGiftRowGap));
    content_->addChild(icon, 1);
    icons_.push_back(icon);
  }
  // The ring runs clockwise: the top row left to right, the bottom row back.
  if (icons_.size() == static_cast<size_t>(kGifts)) {
    // Both lists start at 0, while gift indexes and ring positions start at 1. Gift 6, for
    // example, goes to position 10, which is ring_[9].
    ring_.assign(kGifts, nullptr);
    for (int idx = 1; idx <= kGifts; ++idx) ring_[ringPosOf(idx) - 1] = icons_[idx - 1].get();
  } else if (!list.empty()) {
    logError("OnLineGiftUI: the online bag lists %zu gifts, not %d; the wheel will not turn", list.size(), kGifts);
  }
}

// Maps a gift's index, 1 to 10, to its place on the ring. 1 to 5 stay as they are, and the lower
// row is reversed: 6 becomes 10, 8 stays 8, 10 becomes 6.
int OnLineGiftUI::ringPosOf(int index) { return index <= 5 ? index : 16 - index; }

void OnLineGiftUI::timeUpdate(std::optional<OnlineBagModel::Countdown> countdown) {
  countdown_ = countdown;
  if (!info_) return;
  if (countdown && OnlineBagM && !OnlineBagM->getAllDraws()) {
    const std::string t = giftTime::minutesSeconds(countdown->lastT);
    // Number of draws the next step brings: from 1 to 3 makes 2. Only the Chinese text mentions
    // it.
    const int n = countdown->nextDrawNum - countdown->curDrawNum;
    if (config().isEnglish())
      info_->setString("After " + t + " you can get a free attempt");
    else
      info_->setString(t + "后" + "可获得" + std::to_string(n) + "次" + "机会。");
    return;
  }
  info_->setString(getLangTxt(kGiftAllEarned));
}

// Greying is only a look: the button still takes taps, and onLottery answers them with a warning
// when no draw is left.
void OnLineGiftUI::btnChange() {
  const int n = std::max(0, OnlineBagM ? OnlineBagM->getLastDrawNum() : 0);
  if (caption_) caption_->setString(getLangTxt("抽奖") + "(" + std::to_string(n) + getLangTxt("次)"));
  grey_ = n == 0;
  if (!drawBtn_) return;
  if (grey_) nodeGray::setGray(drawBtn_, SHADERE_GRAY);
  else if (MyShaderM) MyShaderM->resetDefault(drawBtn_);
}

// btnOn_ lets one draw run at a time. It goes off only after NetworkM is known to exist, since
// without a request no reply would come to switch it back on; drawFailed or finishWheel does that.
void OnLineGiftUI::onLottery() {
  if (!btnOn_) return;
  if (std::max(0, OnlineBagM ? OnlineBagM->getLastDrawNum() : 0) == 0) {
    showWarningMsg(getLangTxt("当前不能抽奖"));
    return;
  }
  if (!NetworkM) return;
  btnOn_ = false;
  if (drawBtn_) drawBtn_->setTouchEnabled(false);
  NetworkM->sendMsg(MsgID::msgid_P_DRAW_OLBAG_REQ, MsgData{{"Ext", 0}}, true);
}

void OnLineGiftUI::drawFailed() {
  btnOn_ = true;
  if (drawBtn_) drawBtn_->setTouchEnabled(true);
}

void OnLineGiftUI::lottery(int drawIdx, const nlohmann::json& encIf) {
  // A reward still waiting from an earlier wheel is not lost to the new one.
  if (running_) finishWheel(false);
  // Stored after the earlier wheel is finished, because finishWheel gives away and clears whatever
  // is pending. It comes before the check below, so that the path without a wheel gives this
  // reward too.
  pending_ = encIf;
  if (ring_.size() != static_cast<size_t>(kGifts) || drawIdx < 1 || drawIdx > kGifts || !centre_) {
    logError("OnLineGiftUI: draw index %d does not name a gift on the wheel; the reward is given without it", drawIdx);
    finishWheel(true);
    return;
  }
  if (auto* arm = dynamic_cast<Armature*>(highlight_.get())) {
    arm->setScale(kGiftHighlightScale);
    arm->getAnimation().play(kEffect, ArmatureAnimation::kLoopForever);
  }
  // Step on which the highlight stops. Step 1 is ring position 1, so with three circles and gift
  // 7, at position 9, it is 30 + 9 = 39, and the 39th step lands on position 9.
  target_ = 10 * static_cast<int>(std::floor(LotterySpeed::circle)) + ringPosOf(drawIdx);
  step_ = 1;
  ptr_ = 1;
  // Equal values mean no rest is left, so the first tick moves at once.
  wait_ = 1;
  waitTarget_ = 1;
  stopped_ = false;
  moves_ = 0;
  running_ = true;
  btnOn_ = false;
  if (drawBtn_) drawBtn_->setTouchEnabled(false);
  // Frame time not yet turned into ticks. The callback keeps its own copy, so every wheel starts
  // from zero.
  double owed = 0;
  std::weak_ptr<Node> weak = weak_from_this();
  centre_->schedule(
      [weak, owed](float dt) mutable {
        owed += dt;
        // A frame lasting two and a half ticks plays two and carries half a tick over to the next
        // frame.
        for (int i = 0; i < kGiftMaxTicksPerFrame && owed + kGiftTickSlack >= kTick; ++i) {
          owed -= kTick;
          auto me = std::static_pointer_cast<OnLineGiftUI>(weak.lock());
          // Tested before each tick, because the one before may have finished the wheel or closed
          // the popup.
          if (!me || !me->running_) return;
          me->tick();
        }
        // After a stall longer than the limit the rest is dropped down to one tick, so the wheel
        // doesn't race to catch up.
        owed = std::min(owed, kTick);
      },
      0, kGiftTickKey);
}

// Each tick does one of three things: wait out the pause after landing, wait out the rest between
// two moves, or light the next icon.
void OnLineGiftUI::tick() {
  if (highlight_) highlight_->setVisible(true);
  if (stopped_) {
    ++wait_;
    if (wait_ >= waitTarget_) finishWheel(true);
    return;
  }
  // A rest of 3 ticks starts at wait_ 1: two ticks raise it to 3 and the third one moves.
  if (wait_ < waitTarget_) {
    ++wait_;
    return;
  }
  if (ptr_ > kGifts) ptr_ = 1;
  if (EncImg* icon = ring_[ptr_ - 1]; icon && highlight_) {
    const Vec2 o = icon->getPosition();
    highlight_->setPosition(o.x + kGiftHighlightIn, o.y + kGiftHighlightIn);
  }
  at_ = ptr_;
  ++moves_;
  // Compared after the highlight has moved, so the target's own icon is lit when the wheel stops.
  if (step_ == target_) {
    stopped_ = true;
    waitTarget_ = giftTicksOf(LotterySpeed::encGetSec);
    wait_ = 1;
    return;
  }
  // Moves still to go, at least 1 here, so r - 1 is a valid index. The table is read from the end
  // of the run: the last move waits rests[0], the one before it rests[1], and moves further off
  // than the table is long use its last entry.
  const size_t r = static_cast<size_t>(target_ - step_);
  const auto& rests = LotterySpeed::delaySec;
  waitTarget_ = giftTicksOf(r <= rests.size() ? rests[r - 1] : rests.back());
  ++step_;
  ++ptr_;
  wait_ = 1;
}

// Ends the wheel however it came to its end and unlocks the button. withSound is false when a new
// draw cuts off an earlier wheel.
void OnLineGiftUI::finishWheel(bool withSound) {
  running_ = false;
  if (centre_) centre_->unschedule(kGiftTickKey);
  btnOn_ = true;
  if (drawBtn_) drawBtn_->setTouchEnabled(true);
  // Noted beforehand, since applyPending empties pending_; the sound plays only if there was a
  // reward.
  const bool had = pending_.has_value();
  applyPending();
  if (had && withSound && Audio) Audio->playSound(kRewardSound, owner_.lock().get());
}

void OnLineGiftUI::applyPending() {
  if (!pending_) return;
  // Taken out and cleared before it is given, so that a second call, even one set off by
  // setEncourage, finds nothing to give again.
  nlohmann::json reward = std::move(*pending_);
  pending_.reset();
  if (!reward.is_object()) {
    logError("OnLineGiftUI: the draw's reward is no record; nothing is given");
    return;
  }
  if (Player) Player->setEncourage(reward);
}

// Closes once; closed_ turns later calls away. A wheel still turning is stopped and its reward
// given now, because no tick will come to do it.
void OnLineGiftUI::doExit() {
  if (closed_) return;
  closed_ = true;
  running_ = false;
  if (centre_) centre_->unschedule(kGiftTickKey);
  applyPending();
  // The callback or removeFromParent may release the last other reference; this one keeps the
  // popup alive to the end of the method.
  auto keep = std::static_pointer_cast<OnLineGiftUI>(shared_from_this());
  if (onClose_) {
    // Moved out before the call, so the callback runs once and what it captured is released here.
    auto fn = std::move(onClose_);
    onClose_ = nullptr;
    fn();
  }
  if (!key_.empty() && ObjNotificationM) ObjNotificationM->removeEventListener(ONLINE_DRAW_CHANGE, ListenerKey(key_));
  // An empty key tells the destructor that the listener is already gone.
  key_.clear();
  removeFromParent();
}

void OnLineGiftUI::showWarningMsg(const std::string& text) { showToast(text, owner_.lock().get()); }

}  // namespace orv::app
