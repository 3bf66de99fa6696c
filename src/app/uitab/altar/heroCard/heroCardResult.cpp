/*
 * Builds the panel that closes a card-flip game and runs its prayers and its collect. create()
 * resolves the hero, builds the widgets once and leaves them hidden; show() reveals them and
 * setData fills them from the prayer table. A prayer goes from onPray (price check) through
 * prayReq to onPrayReply, which compares the counts before and after to pick the verdict.
 * Collecting goes through encReq to onCollected, which restores the panel for the next game. The
 * activity object is looked up by actId_ at each use and may be null.
 */
#include "app/uitab/altar/heroCard/heroCardResult.h"

#include <cstdint>

#include "app/Audio.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/config/BuildConfig.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityM.h"
#include "app/props/actherocardprayprop.h"
#include "app/props/heroprop.h"
#include "app/uitab/altar/heroCard/HeroCardActivity.h"
#include "app/uitab/altar/heroCard/cardHeroInfo.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/button/ButtonStyle.h"
#include "app/uitab/common/discountTag.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app::cardFlip {

using namespace engine;

namespace {

constexpr Color3B kRed{255, 0, 0}, kCyan{0, 255, 255}, kYellow{255, 255, 0};
constexpr Color4B kTagOutline{111, 9, 30, 255};
const ButtonStyle kButton = ButtonStyle{}
                                .withInsets({20, 20, 47, 11})
                                .withSize({heroCardResult::kButtonW, heroCardResult::kButtonH})
                                .withAnchor({0.5f, 0.5f});
// Both lie above the panel's texts, pictures and buttons, which use orders 0 to 2, and a verdict
// covers the banner.
constexpr int kBannerZ = 5, kVerdictZ = 6;
constexpr int kForever = 999999;  // loops of the banner's second movement

bool english() { return config().isEnglish(); }

}  // namespace

// The hero is resolved before build(), because initImg loads the head from heroId_. If the
// activity or its hero row is absent, heroId_ and realStar_ stay 0 and no head is loaded. A given
// uiC must already be owned by a shared_ptr, as shared_from_this needs that.
std::shared_ptr<heroCardResult> heroCardResult::create(UIControl* uiC, int64_t actId,
                                                       std::weak_ptr<cardHeroInfo> heroInfo) {
  auto panel = std::shared_ptr<heroCardResult>(new heroCardResult());
  if (uiC) panel->uiC_ = std::static_pointer_cast<UIControl>(uiC->shared_from_this());
  panel->heroInfo_ = std::move(heroInfo);
  panel->actId_ = actId;
  if (ActivityObjHeroCard* obj = heroCardObject(actId, "heroCardResult")) {
    const auto hero = obj->getActHeroID();
    // The range is tested before the cast to int; otherwise an id such as 4294967301 could shrink
    // to 5 and name another hero.
    const props::HeroRow* row =
        hero && *hero > 0 && *hero <= INT32_MAX ? props::heroprop().getProp(static_cast<int>(*hero)) : nullptr;
    if (row) {
      panel->heroId_ = row->ID;
      panel->realStar_ = row->RealStar;
    } else {
      logError("heroCardResult: the card-flip activity %lld names no hero of the hero table",
               static_cast<long long>(actId));
    }
  }
  panel->build();
  if (uiC)
    if (ScreenLayerPtr layer = uiC->getLayer()) layer->addChild(panel, kZ);
  return panel;
}

// Must run after the panel is owned by a shared_ptr, since initBtn takes a weak pointer to it.
// addDis comes after initBtn because it hangs the tag on the pray button and does nothing without
// one.
void heroCardResult::build() {
  setAnchorPoint({0, 0});
  setContentSize(screenSize());
  setBackGroundColor({0, 0, 0});
  setBackGroundColorOpacity(kBackdropOpacity);
  setTouchEnabled(true);
  setSwallowTouches(true);
  setVisible(false);
  initLab();
  initImg();
  initBtn();
  playGongxihuode();
  addDis(kDiscount);
}

// The anchor is the middle of the left edge, so x is where the text starts and x plus its width is
// where a following text can start. Order 1 puts it above the frame and below the buttons.
std::shared_ptr<ui::Text> heroCardResult::textAt(const std::string& text, float size, Color3B colour, float x,
                                                 float y) {
  auto lab = MyLabel::create(text, size, colour);
  lab->setAnchorPoint({0, 0.5f});
  lab->setPosition(x, y);
  addChild(lab, 1);
  return lab;
}

// Texts on one row are chained by their measured widths, so translations of other lengths still
// join up. LabLst_ collects what setIsShowLab hides once no prayer is left; the reward's "x" and
// number stay out of it and remain on show.
void heroCardResult::initLab() {
  const bool en = english();
  float x = en ? kPrayXEn : kPrayX;
  for (auto [text, colour] : {std::pair{"祈祷受眷顾可获得", Color3B::white()}, std::pair{"翻倍", kRed},
                              std::pair{"灵魂石", Color3B::white()}}) {
    auto lab = textAt(getLangTxt(text), kTextSize, colour, x, kPrayY);
    // If the first piece starts at 430 and is 90 wide, the second starts at 520.
    x += lab->getContentSize().width;
    prayLine_.push_back(lab);
    LabLst_.push_back(lab);
  }
  auto rateTitle = textAt(getLangTxt("成功率") + ": ", kTextSize, Color3B::white(), kRateX, kRateY);
  rateLab_ = textAt("", kTextSize, Color3B::white(), kRateX + rateTitle->getContentSize().width, kRateY);
  const float costX = en ? kCostXEn : kCostX;
  auto costTitle = textAt(getLangTxt("本次祈祷的费用") + ": ", kTextSize, Color3B::white(), costX, kCostY);
  costLab_ = textAt("", kPriceSize, kCyan, costX + costTitle->getContentSize().width + kCostGap, kCostY);
  auto icon = ui::ImageView::create(kGoldIcon);
  icon->setScale(kIconScale);
  icon->setPosition(en ? kIconXEn : kIconX, kCostY);
  addChild(icon, 1);
  for (const std::shared_ptr<Node>& n :
       std::initializer_list<std::shared_ptr<Node>>{rateTitle, rateLab_, costTitle, costLab_, icon})
    LabLst_.push_back(n);

  xLab_ = textAt("x", kRewardSize, kYellow, kRewardX, kRewardY);
  chipNumLab_ = textAt("", kRewardSize, kYellow, kRewardX + xLab_->getContentSize().width + kRewardGap, kRewardY);
}

// The head is sandwiched: frame at order 0, head at 1, cover at 2. The head starts without a
// picture and keeps none while heroId_ is 0.
void heroCardResult::initImg() {
  auto frame = ui::ImageView::create(kFrame);
  frame->setAnchorPoint({0, 0});
  frame->setPosition(kFrameX, kFrameY);
  frame->setScale(kImgScale);
  addChild(frame, 0);
  auto cover = ui::ImageView::create(kFrameCover);
  cover->setAnchorPoint({0, 0});
  cover->setPosition(kFrameX, kFrameY);
  cover->setScale(kImgScale);
  addChild(cover, 2);
  heroActor_ = ui::ImageView::create();
  // The head is placed by its middle, the frame's.
  heroActor_->setAnchorPoint({0.5f, 0.5f});
  heroActor_->setPosition(kHeadX, kHeadY);
  heroActor_->setScale(kImgScale);
  addChild(heroActor_, 1);
  if (heroId_) setHeroActor(heroId_);
}

void heroCardResult::initBtn() {
  // The buttons belong to the panel and store these listeners, so a strong pointer here would form
  // a cycle and the panel would never be freed.
  std::weak_ptr<Node> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<heroCardResult>(weak.lock()); };
  auto titled = [](const char* picture, const char* title) {
    auto b = makeButton(kButton.withPictures(picture));
    auto lab = MyLabel::newOutline(getLangTxt(title), kButtonTitle);
    lab->setPosition(kButtonW / 2, kButtonH / 2);
    b->addChild(lab, 1);
    return b;
  };
  receiveBtn_ = titled(kCollectPicture, "领 取");
  receiveBtn_->setPosition(kCollectX, kButtonY);
  receiveBtn_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended) return;
    if (auto me = self()) me->encReq();
  });
  addChild(receiveBtn_, 2);
  prayBtn_ = titled(kPrayPicture, "祈 祷");
  prayBtn_->setPosition(kPrayBtnX, kButtonY);
  prayBtn_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended) return;
    if (auto me = self()) me->onPray();
  });
  addChild(prayBtn_, 2);
}

// Replaces the discount tag, so repeated calls leave at most one; a factor of 1 just removes it.
// The factor reaches the tag's text alone, while the price comes from needGold in setData and
// onPray. As a child of the pray button, the tag hides with it.
void heroCardResult::addDis(double factor) {
  if (disTag_) {
    disTag_->removeFromParent();
    disTag_.reset();
  }
  if (factor == 1 || !prayBtn_) return;
  const Decimal d = Decimal::fromDouble(factor);
  disTag_ = discountTag::create(d);
  disTag_->setPosition(kTagX, kTagY);
  disTag_->setScale(kTagScale);
  prayBtn_->addChild(disTag_, 1);
  // The tag's own text gives way to a larger, slanted one.
  if (ui::Text* own = disTag_->label()) {
    own->setVisible(false);
    auto lab = MyLabel::create(discountTag::textOf(d), kTagTextSize, Color3B::white());
    lab->enableOutline(kTagOutline, MyLabel::kOutlineWidth);
    lab->setPosition(kTagTextX, kTagTextY);
    lab->setRotation(kTagRotation);
    disTag_->addChild(lab, 2);
  }
}

void heroCardResult::setHeroActor(int heroId) {
  if (heroActor_) heroActor_->loadTexture(kHeadDir + std::to_string(heroId) + ".png");
}

// Called by build() and again by each show(), so the banner restarts from its opening movement.
// The old armature is removed first to avoid stacking two; movement "_1" runs into "_2", which
// then loops.
void heroCardResult::playGongxihuode() {
  if (gongxihuode_) gongxihuode_->removeFromParent();
  gongxihuode_ = MyArm::newArm(kBanner, kAnimDir, true);
  gongxihuode_->setPosition(kBannerX, kBannerY);
  addChild(gongxihuode_, kBannerZ);
  gongxihuode_->playNext(std::string(kBanner) + "_1", 0, std::string(kBanner) + "_2", kForever);
}

// Each verdict has its own slot, passed by reference so that the old armature can be replaced in
// place. The slot keeps the armature after it has left the panel, which is why verdict() also
// looks at the parent.
std::shared_ptr<MyArm> heroCardResult::playVerdict(const char* name, std::shared_ptr<MyArm>& slot) {
  if (slot) {
    slot->stop();
    slot->removeFromParent();
  }
  slot = MyArm::newArm(name, kAnimDir);
  slot->setPosition(kVerdictX, kVerdictY);
  addChild(slot, kVerdictZ);
  if (slot->isPlaceholder()) {
    // Nothing to play: done at once.
    slot->removeFromParent();
    slot.reset();
    return nullptr;
  }
  const std::string base = name;
  slot->play(base + "_1", 0);
  MyArm* raw = slot.get();
  // The movement events come from the armature's own step, which keeps it alive.
  slot->setMovementEventCallFunc([raw, base, step = 1](Armature*, MovementEventType type, const std::string&) mutable {
    if (type == MovementEventType::START) return;
    if (++step == 2) {
      raw->play(base + "_2", 0);
    } else if (step == 3) {
      raw->play(base + "_3", 0, true);
    }
  });
  return slot;
}

void heroCardResult::playQidaochenggong() { playVerdict(kSuccess, qidaochenggong_); }
void heroCardResult::playQidaoshibai() { playVerdict(kFailure, qidaoshibai_); }

// A slot without a parent has finished, so it does not count as playing. Success is looked at
// first.
MyArm* heroCardResult::verdict() const {
  for (const auto* slot : {&qidaochenggong_, &qidaoshibai_})
    if (*slot && (*slot)->getParent()) return slot->get();
  return nullptr;
}

std::vector<ui::Text*> heroCardResult::prayLine() const {
  std::vector<ui::Text*> out;
  for (const auto& t : prayLine_) out.push_back(t.get());
  return out;
}

void heroCardResult::show() {
  playGongxihuode();
  setVisible(true);
  // Must precede setData, which hides these lines again when no prayer is left.
  setIsShowLab(true);
  setData();
}

// The reward comes from the row of the prayers made, the chance and price from the row of the next
// one. With count 0 the panel shows row 0's reward and row 1's chance and price. At the last row
// there is no next: the pray button and its lines are hidden and the row's own values are written
// to them unseen.
void heroCardResult::setData(std::optional<int64_t> count) {
  ActivityObjHeroCard* obj = heroCardObject(actId_, "heroCardResult");
  const int64_t c = count ? *count : obj ? obj->getPrayCount() : 0;
  const auto& prays = props::actherocardprayprop();
  const props::ActHeroCardPrayRow* row =
      c >= 0 && c <= props::ActHeroCardPrayProp::kMaxPrays ? prays.getProp(static_cast<int>(c)) : nullptr;
  if (!row) {
    logError("heroCardResult: no prayer row for count %lld; the panel keeps what it shows", static_cast<long long>(c));
    return;
  }
  const int nextCount = static_cast<int>(c) + 1;
  const bool hasNext = prays.getProp(nextCount) != nullptr;
  setPrayBtnEnabled(hasNext);
  setIsShowLab(hasNext);
  const int shown = hasNext ? nextCount : static_cast<int>(c);
  chipNumLab_->setString(std::to_string(row->GetItemNum));
  if (heroId_) setHeroActor(heroId_);
  const auto rate = prays.cliShowRate(shown, realStar_);
  const auto price = prays.needGold(shown, realStar_);
  // A chance or price the table cannot give is written as an empty text, so no stale number
  // remains.
  rateLab_->setString(rate ? std::to_string(*rate) + "%" : "");
  costLab_->setString(price ? std::to_string(*price) : "");
}

// With both buttons on show, collect stands at 460 and pray at 680; alone, collect moves to 568,
// near the middle of the two.
void heroCardResult::setPrayBtnEnabled(bool enabled) {
  prayBtn_->setVisible(enabled);
  prayBtn_->setTouchEnabled(enabled);
  receiveBtn_->setPosition(enabled ? kCollectX : kCollectAloneX, kButtonY);
}

void heroCardResult::setIsShowLab(bool visible) {
  for (const auto& n : LabLst_) n->setVisible(visible);
}

void heroCardResult::onPray() {
  ActivityObjHeroCard* obj = heroCardObject(actId_, "heroCardResult");
  if (!obj) return;
  // The price is for the next prayer: after 1 prayer it is that of number 2. It is read afresh
  // here, not from the label.
  const auto price = props::actherocardprayprop().needGold(static_cast<int>(obj->getPrayCount()) + 1, realStar_);
  if (!price) return;  // no further prayer: the button is hidden
  if (*price > (Player ? Player->getGold() : 0)) {
    if (auto* ui = screen())
      if (auto dlg = costNotEnough::create(costNotEnough::kDiamonds, uiC_))
        if (ScreenLayerPtr layer = ui->getLayer()) layer->addChild(dlg, costNotEnough::kZ);
    return;
  }
  prayReq();
}

// Checks no price itself; onPray does that beforehand.
void heroCardResult::prayReq() {
  ActivityObjHeroCard* obj = heroCardObject(actId_, "heroCardResult");
  if (!obj || !ActivityM) return;
  std::weak_ptr<Node> weak = weak_from_this();
  ActivityM->doHeroCardPray(obj->getActivityID(), obj->getPropIdx(), [weak](const nlohmann::json& reply) {
    if (auto me = std::static_pointer_cast<heroCardResult>(weak.lock())) me->onPrayReply(reply);
  });
  // Keeps the count from before the prayer, so onPrayReply can tell a success from a failure.
  obj->setPrePrayCount(obj->getPrayCount());
}

// With 1 prayer before, a reply of 2 is a success and a reply of 1 a failure; 0 or 3 gets no
// verdict, but is still stored and shown.
void heroCardResult::onPrayReply(const nlohmann::json& reply) {
  ActivityObjHeroCard* obj = heroCardObject(actId_, "heroCardResult");
  if (!obj) return;
  ServerFieldReader r("hero card pray reply");
  const auto now = r.whole(reply, "PrayNum", 0, props::ActHeroCardPrayProp::kMaxPrays);
  if (!now.present()) {
    // An invalid value already counts as a fault in the reader, so only a missing one is added by
    // hand.
    if (!now.invalid()) r.fault("PrayNum", "absent");
    r.logFaults();
    logError("heroCardResult: a prayer reply without a readable PrayNum changes nothing");
    return;
  }
  // Without a stored earlier count the object's current one stands in, so it has to be read before
  // setPrayCount below overwrites it.
  const int64_t before = obj->getPrePrayCount().value_or(obj->getPrayCount());
  const int64_t after = *now.value;
  if (after == before + 1) {
    playQidaochenggong();
    // A pulse still running from an earlier prayer is stopped and its scale reset, or the new one
    // would start from a half-grown number. The pulse takes 0.2 seconds up to double size and 0.2
    // back.
    chipNumLab_->stopAllActions();
    chipNumLab_->setScale(1);
    chipNumLab_->runAction(Sequence::create(ScaleTo::create(kPulseStep, kPulseScale), ScaleTo::create(kPulseStep, 1)));
    if (Audio) Audio->playSound(kSuccessSound, screen(), false);
  } else if (after == before) {
    playQidaoshibai();
    if (Audio) Audio->playSound(kFailSound, screen(), false);
  } else {
    // Not one prayer's outcome: the server's count is taken without a verdict.
    logError("heroCardResult: a prayer reply moves the count from %lld to %lld; shown without a verdict",
             static_cast<long long>(before), static_cast<long long>(after));
  }
  obj->setPrayCount(after);
  setData(after);
}

// The panel stays open until the callback runs onCollected.
void heroCardResult::encReq() {
  ActivityObjHeroCard* obj = heroCardObject(actId_, "heroCardResult");
  if (!obj || !ActivityM) return;
  std::weak_ptr<Node> weak = weak_from_this();
  ActivityM->doHeroCardEncReq(obj->getActivityID(), obj->getPropIdx(), [weak] {
    if (auto me = std::static_pointer_cast<heroCardResult>(weak.lock())) me->onCollected();
  });
}

// The panel is reused, so its button and lines are put back for the next game. The object is
// cleared last, so the hook and the hero panel's refresh run while it still holds the finished
// game.
void heroCardResult::onCollected() {
  setVisible(false);
  setPrayBtnEnabled(true);
  setIsShowLab(true);
  if (collected_) {
    // Runs a copy, so the hook may replace collected_ without destroying the function being run.
    auto fn = collected_;
    fn();
  }
  if (auto info = heroInfo_.lock()) info->setHeroStonesInfo();
  if (ActivityObjHeroCard* obj = heroCardObject(actId_, "heroCardResult")) obj->clear();
}

}  // namespace orv::app::cardFlip
