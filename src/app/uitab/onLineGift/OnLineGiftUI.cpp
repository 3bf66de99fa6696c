#include "app/uitab/onLineGift/OnLineGiftUI.h"

#include <algorithm>
#include <cmath>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/EventNames.h"
#include "app/common/LangM.h"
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

constexpr uint8_t kDimOpacity_gift = 150;
constexpr float kTitleSize_gift = 28, kCaptionSize_gift = 26, kInfoSize_gift = 20;
const Color3B kTitleColor_gift{197, 252, 246};
const Color3B kInfoColor_gift{195, 195, 195};
constexpr float kInfoBelowLine_gift = 15, kEnglishWider_gift = 30;
constexpr float kIconScale_gift = 0.9f, kColGap_gift = 18, kRowGap_gift = 10;
constexpr float kHighlightIn_gift = 36.9f, kHighlightScale_gift = 0.9f;
constexpr int kColumns_gift = 5;
// Ticks run off the frame's time; a long stall plays at most this many at once.
constexpr int kMaxTicksPerFrame_gift = 100;
constexpr const char* kTickKey_gift = "onlineGiftWheel";
// Frame times come as floats: a tick counts once its time is reached within this.
constexpr double kTickSlack_gift = 1e-5;
constexpr const char* kAllEarned_gift = "今日已经获得所有抽奖机会";

// Ticks a rest of `secs` lasts (at least one).
int ticksOf_gift(double secs) { return std::max(1, static_cast<int>(std::lround(secs / OnLineGiftUI::kTick))); }

template <class T>
T* part_gift(ui::Widget* root, const char* name) {
  auto* w = dynamic_cast<T*>(root ? ui::seekWidgetByName(root, name) : nullptr);
  if (!w) logError("OnLineGiftUI: the layout has no %s", name);
  return w;
}

std::string nextKey_gift() {
  static uint64_t n = 0;
  return "OnLineGiftUI#" + std::to_string(++n);
}

}  // namespace

OnLineGiftUI::OnLineGiftUI(std::weak_ptr<UIControl> owner, std::function<void()> onClose)
    : owner_(std::move(owner)), onClose_(std::move(onClose)) {
  setName("OnLineGiftUI");
  setContentSize(screenSize());
  setBackGroundColorType(BackGroundColorType::Solid);
  setBackGroundColor({0, 0, 0});
  setBackGroundColorOpacity(kDimOpacity_gift);
  setTouchEnabled(true);
  setSwallowTouches(true);
}

OnLineGiftUI::~OnLineGiftUI() {
  if (!key_.empty() && ObjNotificationM) ObjNotificationM->removeEventListener(ONLINE_DRAW_CHANGE, ListenerKey(key_));
}

std::shared_ptr<OnLineGiftUI> OnLineGiftUI::create(std::weak_ptr<UIControl> owner, std::function<void()> onClose) {
  auto popup = make<OnLineGiftUI>(std::move(owner), std::move(onClose));
  popup->build();
  return popup;
}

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
  centre_ = part_gift<ui::Widget>(root_.get(), "Panel_cen");
  content_ = part_gift<ui::Widget>(root_.get(), "Panel_content");
  drawBtn_ = part_gift<ui::Button>(root_.get(), "Button_lottery");
  auto* top = part_gift<ui::Widget>(root_.get(), "Image_top");
  auto* close = part_gift<ui::Button>(root_.get(), "Button_close");
  auto* line = part_gift<ui::Widget>(root_.get(), "Image_line");
  Node* host = centre_ ? static_cast<Node*>(centre_) : root_.get();
  std::weak_ptr<Node> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<OnLineGiftUI>(weak.lock()); };

  title_ = MyLabel::newOutline(getLangTxt("在线大礼"), kTitleSize_gift, kTitleColor_gift);
  if (top) {
    title_->setPosition(top->getContentSize().width / 2, top->getContentSize().height / 2);
    top->addChild(title_, 2);
  }

  caption_ = MyLabel::newOutline("", kCaptionSize_gift, Color3B::white());
  if (drawBtn_) {
    if (config().isEnglish()) {
      Size s = drawBtn_->getContentSize();
      drawBtn_->setContentSize({s.width + kEnglishWider_gift, s.height});
    }
    const Vec2 at = host->convertToNodeSpace(drawBtn_->getParent()->convertToWorldSpace(drawBtn_->getPosition()));
    caption_->setPosition(at.x, at.y);
    drawBtn_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType phase) {
      if (phase != ui::TouchEventType::Ended) return;
      if (auto me = self()) me->onLottery();
    });
  }
  host->addChild(caption_, 10);

  if (close)
    close->addTouchEventListener([self](ui::Widget&, ui::TouchEventType phase) {
      if (phase != ui::TouchEventType::Ended) return;
      auto me = self();
      if (!me) return;
      if (Audio) Audio->playSound(kCloseSound, me->owner_.lock().get());
      me->doExit();
    });

  info_ = MyLabel::create("", kInfoSize_gift, kInfoColor_gift);
  if (line) {
    const Vec2 at = host->convertToNodeSpace(line->getParent()->convertToWorldSpace(line->getPosition()));
    info_->setPosition(at.x, at.y - kInfoBelowLine_gift);
  }
  host->addChild(info_, 10);

  btnChange();
  init();

  ArmatureDataManager::getInstance().addArmatureFileInfo(std::string(kEffectDir) + kEffect + ".png",
                                                         std::string(kEffectDir) + kEffect + ".plist",
                                                         std::string(kEffectDir) + kEffect + ".xml");
  highlight_ = Armature::create(kEffect);
  highlight_->setName("highlight");
  highlight_->setVisible(false);
  if (content_) content_->addChild(highlight_, 0);

  if (ObjNotificationM) {
    key_ = nextKey_gift();
    ObjNotificationM->addEventListener(
        ONLINE_DRAW_CHANGE,
        [self](EventData*) {
          if (auto me = self()) me->btnChange();
        },
        ListenerKey(key_));
  }
}

void OnLineGiftUI::init() {
  if (Audio) Audio->playSound(kOpenSound, owner_.lock().get());
  showGift();
  if (info_) info_->setString(getLangTxt(kAllEarned_gift));
}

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
    icon->setScale(kIconScale_gift);
    icon->setAnchorPoint({0, 0});
    const Size s = icon->getContentSize();
    const float w = s.width * kIconScale_gift, h = s.height * kIconScale_gift;
    const int c = static_cast<int>(i) % kColumns_gift + 1, r = static_cast<int>(i) / kColumns_gift + 1;
    icon->setPosition(kColGap_gift * c + (c - 1) * w, top - r * (h + kRowGap_gift));
    content_->addChild(icon, 1);
    icons_.push_back(icon);
  }
  // The ring runs clockwise: the top row left to right, the bottom row back.
  if (icons_.size() == static_cast<size_t>(kGifts)) {
    ring_.assign(kGifts, nullptr);
    for (int idx = 1; idx <= kGifts; ++idx) ring_[ringPosOf(idx) - 1] = icons_[idx - 1].get();
  } else if (!list.empty()) {
    logError("OnLineGiftUI: the online bag lists %zu gifts, not %d; the wheel will not turn", list.size(), kGifts);
  }
}

int OnLineGiftUI::ringPosOf(int index) { return index <= 5 ? index : 16 - index; }

void OnLineGiftUI::timeUpdate(std::optional<OnlineBagModel::Countdown> countdown) {
  countdown_ = countdown;
  if (!info_) return;
  if (countdown && OnlineBagM && !OnlineBagM->getAllDraws()) {
    const std::string t = giftTime::minutesSeconds(countdown->lastT);
    const int n = countdown->nextDrawNum - countdown->curDrawNum;
    if (config().isEnglish())
      info_->setString("After " + t + " you can get a free attempt");
    else
      info_->setString(t + "后" + "可获得" + std::to_string(n) + "次" + "机会。");
    return;
  }
  info_->setString(getLangTxt(kAllEarned_gift));
}

void OnLineGiftUI::btnChange() {
  const int n = std::max(0, OnlineBagM ? OnlineBagM->getLastDrawNum() : 0);
  if (caption_) caption_->setString(getLangTxt("抽奖") + "(" + std::to_string(n) + getLangTxt("次)"));
  grey_ = n == 0;
  if (!drawBtn_) return;
  if (grey_) nodeGray::setGray(drawBtn_, SHADERE_GRAY);
  else if (MyShaderM) MyShaderM->resetDefault(drawBtn_);
}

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
  pending_ = encIf;
  if (ring_.size() != static_cast<size_t>(kGifts) || drawIdx < 1 || drawIdx > kGifts || !centre_) {
    logError("OnLineGiftUI: draw index %d does not name a gift on the wheel; the reward is given without it", drawIdx);
    finishWheel(true);
    return;
  }
  if (auto* arm = dynamic_cast<Armature*>(highlight_.get())) {
    arm->setScale(kHighlightScale_gift);
    arm->getAnimation().play(kEffect, ArmatureAnimation::kLoopForever);
  }
  target_ = 10 * static_cast<int>(std::floor(LotterySpeed::circle)) + ringPosOf(drawIdx);
  step_ = 1;
  ptr_ = 1;
  wait_ = 1;
  waitTarget_ = 1;
  stopped_ = false;
  moves_ = 0;
  running_ = true;
  btnOn_ = false;
  if (drawBtn_) drawBtn_->setTouchEnabled(false);
  double owed = 0;
  std::weak_ptr<Node> weak = weak_from_this();
  centre_->schedule(
      [weak, owed](float dt) mutable {
        owed += dt;
        for (int i = 0; i < kMaxTicksPerFrame_gift && owed + kTickSlack_gift >= kTick; ++i) {
          owed -= kTick;
          auto me = std::static_pointer_cast<OnLineGiftUI>(weak.lock());
          if (!me || !me->running_) return;
          me->tick();
        }
        owed = std::min(owed, kTick);
      },
      0, kTickKey_gift);
}

void OnLineGiftUI::tick() {
  if (highlight_) highlight_->setVisible(true);
  if (stopped_) {
    ++wait_;
    if (wait_ >= waitTarget_) finishWheel(true);
    return;
  }
  if (wait_ < waitTarget_) {
    ++wait_;
    return;
  }
  if (ptr_ > kGifts) ptr_ = 1;
  if (EncImg* icon = ring_[ptr_ - 1]; icon && highlight_) {
    const Vec2 o = icon->getPosition();
    highlight_->setPosition(o.x + kHighlightIn_gift, o.y + kHighlightIn_gift);
  }
  at_ = ptr_;
  ++moves_;
  if (step_ == target_) {
    stopped_ = true;
    waitTarget_ = ticksOf_gift(LotterySpeed::encGetSec);
    wait_ = 1;
    return;
  }
  const size_t r = static_cast<size_t>(target_ - step_);
  const auto& rests = LotterySpeed::delaySec;
  waitTarget_ = ticksOf_gift(r <= rests.size() ? rests[r - 1] : rests.back());
  ++step_;
  ++ptr_;
  wait_ = 1;
}

void OnLineGiftUI::finishWheel(bool withSound) {
  running_ = false;
  if (centre_) centre_->unschedule(kTickKey_gift);
  btnOn_ = true;
  if (drawBtn_) drawBtn_->setTouchEnabled(true);
  const bool had = pending_.has_value();
  applyPending();
  if (had && withSound && Audio) Audio->playSound(kRewardSound, owner_.lock().get());
}

void OnLineGiftUI::applyPending() {
  if (!pending_) return;
  nlohmann::json reward = std::move(*pending_);
  pending_.reset();
  if (!reward.is_object()) {
    logError("OnLineGiftUI: the draw's reward is no record; nothing is given");
    return;
  }
  if (Player) Player->setEncourage(reward);
}

void OnLineGiftUI::doExit() {
  if (closed_) return;
  closed_ = true;
  running_ = false;
  if (centre_) centre_->unschedule(kTickKey_gift);
  applyPending();
  auto keep = std::static_pointer_cast<OnLineGiftUI>(shared_from_this());
  if (onClose_) {
    auto fn = std::move(onClose_);
    onClose_ = nullptr;
    fn();
  }
  if (!key_.empty() && ObjNotificationM) ObjNotificationM->removeEventListener(ONLINE_DRAW_CHANGE, ListenerKey(key_));
  key_.clear();
  removeFromParent();
}

void OnLineGiftUI::showWarningMsg(const std::string& text) { showToast(text, owner_.lock().get()); }

}  // namespace orv::app
