/*
 * Runs the coin and diamond summon panels from button press to result. init registers the reply
 * handlers, clones the template, fills it and binds the buttons; the subclasses supply prices,
 * countdown inputs and the finishing touches through virtual methods. A press goes through callOne
 * or callTen to send, and the server's answer comes back to onReply, which updates Player and
 * altarM, refreshes the labels and opens the result with a callback that summons again. Amounts
 * and free-summon state change only on a successful reply, not on the press.
 */
#include "app/uitab/altar/altarTwin.h"

#include <algorithm>
#include <limits>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/battle/FieldReader.h"
#include "app/battle/net/BRequests.h"
#include "app/common/LangM.h"
#include "app/common/events/AltarEvents.h"
#include "app/config/BuildConfig.h"
#include "app/guide/GuideM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/altar/AltarM.h"
#include "app/network/MsgID.h"
#include "app/props/altarbaseprop.h"
#include "app/uitab/altar/UIAltarController.h"
#include "app/uitab/altar/altarSummon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"

namespace orv::app::altar {

using namespace engine;

namespace {

// Upper limits handed to the field reader for times and counts. The shift is done on an int64_t
// because 1 << 40 does not fit a 32-bit int.
constexpr int64_t kTwinMaxTime = int64_t{1} << 40;
constexpr int64_t kTwinMaxCount = 1'000'000;
constexpr float kTwinButtonFont = 22;
const Color3B kTwinPriceColour{255, 255, 255};
constexpr const char* kTwinTenPlain = "res/common/texture/button/btn_1.png";
constexpr const char* kTwinTenActive = "res/common/texture/button/btn_4.png";

struct TwinMsgs {
  int freeReq, oneReq, tenReq, freeAck, oneAck, tenAck;
};

// Any kind other than kAltarCoin gets the diamond ids.
TwinMsgs twinMsgs(int kind) {
  if (kind == kAltarCoin)
    return {MsgID::msgid_P_CNFREECALL_REQ, MsgID::msgid_P_CNCALLONE_REQ, MsgID::msgid_P_CNCALLTEN_REQ,
            MsgID::msgid_P_CNFREECALL_ACK, MsgID::msgid_P_CNCALLONE_ACK, MsgID::msgid_P_CNCALLTEN_ACK};
  return {MsgID::msgid_P_DMDFREECALL_REQ, MsgID::msgid_P_DMDCALLONE_REQ, MsgID::msgid_P_DMDCALLTEN_REQ,
          MsgID::msgid_P_DMDFREECALL_ACK, MsgID::msgid_P_DMDCALLONE_ACK, MsgID::msgid_P_DMDCALLTEN_ACK};
}

}  // namespace

// ---- the shared panel ----

altarTwin::altarTwin(int kind, Names names) : kind_(kind), names_(names) {}

// The lock ends on return, so the raw pointer does not keep the controller alive. Use it within
// the current call, test it for null and do not store it.
UIAltarController* altarTwin::controller() const {
  auto c = controller_.lock();
  return c.get();
}

int64_t altarTwin::oneCost() const {
  const auto& row = props::altarbaseprop().getProp();
  return kind_ == kAltarCoin ? row.CoinBuyOneCost : row.DmdBuyOneCost;
}

// Needs the panel to be held by a shared_ptr already, since the steps take weak_from_this; that
// and the virtual calls keep this work out of the constructor. The controller is stored first
// because registering and building both look things up through it, and afterBuild comes last
// because it writes to the labels that build creates.
void altarTwin::init(const std::shared_ptr<UIAltarController>& controller) {
  controller_ = controller;
  registerReplies();
  build();
  bindButtons();
  afterBuild();
}

void altarTwin::registerReplies() {
  auto* c = controller();
  UIControl* owner = c ? c->uiC() : nullptr;
  if (!NetworkM || !owner) {
    logError("altar panel %d: no session or no screen, its replies are not registered", kind_);
    return;
  }
  const TwinMsgs m = twinMsgs(kind_);
  std::weak_ptr<altarTwin> weak = weak_from_this();
  // Each handler captures its own ack id, which is how the single onReply tells the three replies
  // apart.
  for (int ack : {m.freeAck, m.oneAck, m.tenAck})
    NetworkM->registerMsg(
        ack,
        [weak, ack](int32_t, uint32_t, int32_t, MsgData& data) {
          if (auto me = weak.lock()) me->onReply(ack, data);
        },
        owner);
}

void altarTwin::build() {
  auto* c = controller();
  auto* root = c ? c->uiWidget() : nullptr;
  auto* tmpl = root ? root->seekByNameAs<ui::Widget>(names_.tmpl) : nullptr;
  if (!tmpl) {
    logError("altar panel %d: the layout lacks its template %s", kind_, names_.tmpl);
    return;
  }
  // The template only serves to be copied, so it is hidden. The copy is made from a hidden widget
  // and has to be shown explicitly.
  tmpl->setVisible(false);
  uiWidget_ = std::dynamic_pointer_cast<ui::Widget>(tmpl->clone());
  if (!uiWidget_) return;
  uiWidget_->setVisible(true);
  auto* w = uiWidget_.get();
  content_ = w->seekByNameAs<ui::Widget>(names_.content);
  oneBtn_ = w->seekByNameAs<ui::Button>(names_.oneBtn);
  tenBtn_ = w->seekByNameAs<ui::Button>(names_.tenBtn);
  hint_ = w->seekByNameAs<ui::Text>(names_.hint);
  // Looked up inside the ten button, as setBadge does for the badge's image.
  badge_ = tenBtn_ ? tenBtn_->seekByNameAs<ui::Text>("9_lab") : nullptr;
  auto* titleBg = w->seekByNameAs<ui::Widget>(names_.titleBg);
  auto* sloganBg = w->seekByNameAs<ui::Widget>(names_.sloganBg);
  auto* freeHolder = w->seekByNameAs<ui::Widget>(names_.freeHolder);
  auto* tenHolder = w->seekByNameAs<ui::Widget>(names_.tenHolder);
  // A missing node is logged but does not stop the build, so the steps below and the later setters
  // check each pointer they use.
  if (!content_ || !oneBtn_ || !tenBtn_ || !titleBg || !sloganBg || !freeHolder || !tenHolder)
    logError("altar panel %d: the template %s lacks some of its nodes; the panel shows what it has", kind_,
             names_.tmpl);

  const bool coin = kind_ == kAltarCoin;
  title_ = getLangTxt(coin ? "神秘召唤" : "史诗召唤");
  if (titleBg) {
    auto t = MyLabel::newOutline(title_, kAltarTitleFont, kAltarTitleColour);
    const Size s = titleBg->getContentSize();
    t->setPosition(s.width / 2, s.height / 2);
    titleBg->addChild(t, 2);
  }
  const std::string plain = getLangTxt(coin ? "十连召唤必送" : "十连必送三星");
  const std::string high = getLangTxt(coin ? "蓝色物品" : "英雄");
  const Size sb = sloganBg ? sloganBg->getContentSize() : Size();
  slogan_ = altarTwoRuns(sloganBg, plain, high, Vec2(sb.width / 2, sb.height / 2), kAltarSloganFont);
  if (hint_) hint_->setString(getLangTxt(coin ? "金币召唤小瓶秘药" : "钻石召唤中瓶秘药"));
  for (auto [b, label] : {std::pair{oneBtn_, "召唤1次"}, std::pair{tenBtn_, "召唤10次"}})
    if (b) {
      b->setTitleText(getLangTxt(label));
      b->setTitleFontSize(kTwinButtonFont);
    }
  if (badge_) badge_->setFontSize(kAltarTagFont);
  if (tenHolder) {
    const Size s = tenHolder->getContentSize();
    auto icon = ui::ImageView::create(coin ? kAltarCoinIcon : kAltarDiamondIcon);
    icon->setScale(0.8f);
    // The icon ends left of the middle and the price starts right of it, so the space between them
    // stays the same however many digits the price has. In a holder 100 wide the icon's right edge
    // is at 44 and the text begins at 48.
    icon->setAnchorPoint(Vec2(1, 0.5f));
    icon->setPosition(s.width / 2 - 6, s.height / 2);
    tenHolder->addChild(icon, 2);
    tenPrice_ = MyLabel::newOutline("", kAltarPriceFont, kTwinPriceColour);
    tenPrice_->setAnchorPoint(Vec2(0, 0.5f));
    tenPrice_->setPosition(s.width / 2 - 2, s.height / 2);
    tenHolder->addChild(tenPrice_, 2);
  }
  // The free label first, so that it hears the countdown's first notice.
  freeLab_ = freeLab::create(kind_);
  if (freeHolder) {
    const Size s = freeHolder->getContentSize();
    freeLab_->setAnchorPoint(Vec2(0.5f, 0.5f));
    freeLab_->setPosition(s.width / 2, s.height / 2);
    freeHolder->addChild(freeLab_, 2);
  }
  if (content_) freeLab_->createFreeArm(content_, oneBtn_);
  timeDown_ = altarTimeDown::create(timeDownParams(), kind_);
  timeDown_->setAnchorPoint(Vec2(0.5f, 0.5f));
  // altarCentreOf answers in the space of the holder's parent, while the countdown is added to
  // content_, so the two line up only if content_ is that parent. Without a holder a fixed spot is
  // used.
  const Vec2 at = freeHolder ? altarCentreOf(*freeHolder) : Vec2(altarTimeDown::kW / 2, altarTimeDown::kH);
  timeDown_->setPosition(at.x, at.y + kAltarLineAbove);
  if (content_) content_->addChild(timeDown_, 2);
}

// The panel owns the widget copy, which holds the buttons and their callbacks. A shared_ptr
// captured here would close a cycle and keep the panel alive for good, hence the weak handle.
void altarTwin::bindButtons() {
  std::weak_ptr<altarTwin> weak = weak_from_this();
  if (oneBtn_)
    oneBtn_->addClickEventListener([weak](ui::Widget&) {
      if (auto me = weak.lock()) me->callOne();
    });
  if (tenBtn_)
    tenBtn_->addClickEventListener([weak](ui::Widget&) {
      if (auto me = weak.lock()) me->callTen();
    });
  // Only the coin panel's single summon is registered with the guide. A guided tap ends in the
  // same callOne as a plain click and returns true only when the touch has ended and the panel
  // still exists.
  if (kind_ == kAltarCoin && oneBtn_ && GuideM)
    GuideM->regGuidNodeClickEvent(oneBtn_->shared_from_this(), UIAltarController::kBuyOnceGuideName,
                                  [weak](Node&, ui::TouchEventType phase, int) {
                                    if (phase != ui::TouchEventType::Ended) return false;
                                    auto me = weak.lock();
                                    if (!me) return false;
                                    me->callOne();
                                    return true;
                                  });
}

void altarTwin::feedTimeDown() {
  if (timeDown_) timeDown_->setData(timeDownParams());
}

void altarTwin::setTenPrice(int64_t price) {
  if (tenPrice_) tenPrice_->setString(std::to_string(price));
}

void altarTwin::setBadge(const std::string& text) {
  if (badge_) badge_->setString(text);
  // The badge's background goes with its text: an empty string hides it.
  if (auto* img = tenBtn_ ? tenBtn_->seekByNameAs<ui::Widget>("9_img") : nullptr) img->setVisible(!text.empty());
}

bool altarTwin::checkCurrency(int64_t price) const {
  // With no player record the balance counts as 0, so any positive price fails.
  const int64_t have = !Player ? 0 : kind_ == kAltarCoin ? Player->getCoin() : Player->getGold();
  if (have >= price) return true;
  if (auto* c = controller())
    if (auto dlg =
            costNotEnough::create(kind_ == kAltarCoin ? costNotEnough::kCoins : costNotEnough::kDiamonds, c->uiCPtr()))
      c->addToLayer(dlg, costNotEnough::kZ);
  // The answer is false whether or not the dialog could be opened. Nothing is deducted here on
  // success either; the new balance arrives with the reply.
  return false;
}

void altarTwin::send(int requestId) const {
  if (NetworkM) NetworkM->sendMsg(requestId, altarRequestBody(), true);
  else logError("altar panel %d: no session for request %d", kind_, requestId);
}

void altarTwin::callOne() {
  auto* c = controller();
  if (Audio && c) Audio->playSound(kAltarSummonSound, c->uiC());
  const TwinMsgs m = twinMsgs(kind_);
  // Decided anew at each press, so a summon repeated from the result panel may be free one time
  // and paid the next. Without a model the summon is treated as paid.
  const bool free = altarM && (kind_ == kAltarCoin ? altarM->boolCnFree() : altarM->boolGdFree());
  if (free) send(m.freeReq);
  else if (checkCurrency(oneCost())) send(m.oneReq);
}

void altarTwin::callTen() {
  auto* c = controller();
  if (Audio && c) Audio->playSound(kAltarSummonSound, c->uiC());
  // tenCost is virtual: the coin panel reads its table row on each call, while the diamond panel
  // returns the price that showDcnt last worked out.
  if (checkCurrency(tenCost())) send(twinMsgs(kind_).tenReq);
}

void altarTwin::addExtEnc(const nlohmann::json& reply) const { applyAltarExtEnc(reply); }

// Handles the three replies of this panel's kind. A failed reply leaves before any state changes,
// and within a good one each unreadable field is skipped by itself, so the rest still applies.
// Faults gather in r and are logged once after the branches. The model is updated before
// feedTimeDown, because timeDownParams reads from it.
void altarTwin::onReply(int replyId, const nlohmann::json& reply) {
  if (!altarReplySucceeded(reply, "altar summon reply")) return;
  const TwinMsgs m = twinMsgs(kind_);
  ServerFieldReader r(kind_ == kAltarCoin ? "coin summon reply" : "diamond summon reply");
  auto canCall = [] {
    if (ObjNotificationM) ObjNotificationM->postEvent(ALTAR_CAN_CALL, EventData{{"marker", false}});
  };
  // The reply carries the resulting balance, not the price paid, so it replaces the stored amount.
  // If the field cannot be read, the old balance stays.
  auto currency = [&](const char* key) {
    auto v = r.whole(reply, key, 0, PlayerRecord::kMaxAmount);
    if (!v.present() || !Player) return;
    if (kind_ == kAltarCoin) Player->setCoin(*v.value);
    else Player->setGold(*v.value);
  };
  // Called only in the diamond branches. The cast finds the subclass that draws the line; the
  // model keeps the count as well, so a panel built later starts from it.
  auto pity = [&] {
    auto n = r.whole(reply, "DmdByOneNum", 0, kTwinMaxCount);
    if (!n.present() || !altarM) return;
    altarM->setDmdByOneNum(*n.value);
    if (auto* epic = dynamic_cast<altarEpic*>(this)) epic->setGetNum(*n.value);
  };
  bool ten = false;
  if (replyId == m.freeAck && kind_ == kAltarCoin) {
    canCall();
    auto used = r.whole(reply, "CnFrClNum", 0, kTwinMaxCount);
    auto at = r.whole(reply, "CnLstFrCallT", 0, kTwinMaxTime);
    if (altarM) {
      // Marked even when the count or time below could not be read; those two then keep their
      // earlier values.
      altarM->setCnFst();
      if (used.present()) altarM->setCnNum(*used.value);
      if (at.present()) altarM->setCoinLastFreeClT(*at.value);
    }
    addExtEnc(reply);
    // Restarts the label from the values just stored: a wait with summons left starts the clock,
    // otherwise the count is shown.
    feedTimeDown();
  } else if (replyId == m.freeAck) {
    canCall();
    auto at = r.whole(reply, "DmdLastFreeClT", 0, kTwinMaxTime);
    if (altarM) {
      altarM->setGdFst();
      if (at.present()) altarM->setDmdLastFreeClT(*at.value);
    }
    addExtEnc(reply);
    pity();
    feedTimeDown();
  } else if (replyId == m.oneAck) {
    addExtEnc(reply);
    currency(kind_ == kAltarCoin ? "CurCoin" : "CurDmd");
    if (altarM) {
      if (kind_ == kAltarCoin) altarM->setCnFst();
      else altarM->setGdFst();
    }
    if (kind_ == kAltarDiamond) pity();
  } else if (replyId == m.tenAck) {
    ten = true;
    currency(kind_ == kAltarCoin ? "CurCoin" : "CurDmd");
    addExtEnc(reply);
    if (altarM) {
      if (kind_ == kAltarCoin) altarM->setCnFst();
      else altarM->setGdFst();
    }
  } else {
    // An id that is none of the three opens no result panel.
    return;
  }
  r.logFaults();
  auto* c = controller();
  if (!c) return;
  std::weak_ptr<altarTwin> weak = weak_from_this();
  // Opened last, once the balances and the model hold the new values. The callback repeats the
  // same size of summon through the full checks, and does nothing if the panel has gone by then.
  c->openResult(kind_, ten, reply, [weak, ten] {
    auto me = weak.lock();
    if (!me) return;
    if (ten) me->callTen();
    else me->callOne();
  });
}

// ---- the coin panel ----

altarMystical::altarMystical()
    : altarTwin(kAltarCoin,
                {"mystical_bg_img", "title_1_bg", "mystical_1_layout", "mystical_lab_bg", "mystical_money_2_bg",
                 "mystical_money_3_bg", "mystical_buy_1_btn", "mystical_buy_10_btn", "mystical_hint_lab"}) {}

std::shared_ptr<altarMystical> altarMystical::create() { return std::make_shared<altarMystical>(); }

int64_t altarMystical::tenCost() const { return props::altarbaseprop().getProp().CoinBuyTenCost; }

altarTimeDown::Params altarMystical::timeDownParams() const {
  // Empty Params hold zeros, which altarTimeDown shows as no free summons left.
  if (!altarM) return {};
  return {altarM->getCnFreeCD(), altarM->getCnFreeCount(), altarM->getCnMaxFreeNum()};
}

void altarMystical::afterBuild() {
  // Without a model the badge falls back to the constant discount, so it still has a text.
  setBadge(altarBadgeText(altarM ? altarM->getCoinDcnt() : AltarModel::kTenDiscount));
  setTenPrice(tenCost());
}

// Stops the free label's effect, then feeds the countdown from the model again, which may post a
// new state.
void altarMystical::passToday() {
  if (freeLab_) freeLab_->stopUpEffect();
  feedTimeDown();
}

// ---- the diamond panel ----

altarEpic::altarEpic()
    : altarTwin(kAltarDiamond, {"epic_bg_img", "title_2_bg", "epic_1_layout", "epic_lab_bg", "epic_money_2_bg",
                                "epic_money_3_bg", "epic_buy_1_btn", "epic_buy_10_btn", "epic_hint_lab"}) {}

std::shared_ptr<altarEpic> altarEpic::create() { return std::make_shared<altarEpic>(); }

altarTimeDown::Params altarEpic::timeDownParams() const {
  if (!altarM) return {};
  // The count is fixed at one of one, so with a model the line reads either the clock or "1 / 1",
  // never the used-up text.
  return {altarM->getGdFreeCD(), 1, 1};
}

void altarEpic::afterBuild() {
  // Run first so that tenCost_ leaves its initial 0 before the ten button can be checked against
  // it.
  showDcnt();
  // Created even when there is no holder to place it over, so setGetNum and pityText still work on
  // it.
  pity_ = MyLabel::newOutline("", kAltarPityFont, kAltarPityGrey);
  if (uiWidget_)
    if (auto* tenHolder = uiWidget_->seekByNameAs<ui::Widget>(names_.tenHolder); tenHolder && content_) {
      const Vec2 at = altarCentreOf(*tenHolder);
      pity_->setPosition(at.x, at.y + kAltarLineAbove);
      // Centred over the ten button, which stands right of the panel's
      // middle: the line keeps within the panel's nearer side, drawn smaller
      // when longer (the English one).
      const float room = std::min(at.x, content_->getContentSize().width - at.x) - kAltarPityMargin;
      // The line grows both ways from its centre, so it may be twice as wide as the nearer side
      // allows. In a panel 400 wide with the centre at 280, room is min(280, 120) - 10 = 110 and
      // the fit width 220.
      if (room > 0) pity_->setFitWidth(2 * room);
      content_->addChild(pity_, 2);
    }
  // Comes last because it writes text and colour to pity_. With no model the count starts at 0.
  setGetNum(altarM ? altarM->getDmdByOneNum() : 0);
}

// Badge, button texture and price all come from one Discount read, so they agree with each other.
// Without a model the default Discount supplies the badge and the table's price is used as it
// stands.
void altarEpic::showDcnt() {
  const AltarModel::Discount d = altarM ? altarM->getDmdDcnt() : AltarModel::Discount{};
  setBadge(altarBadgeText(d.factor));
  tenTexture_ = d.active ? kTwinTenActive : kTwinTenPlain;
  if (tenBtn_) tenBtn_->loadTextureNormal(tenTexture_);
  tenCost_ = altarM ? altarM->dmdTenCostFor(d.factor) : props::altarbaseprop().getProp().DmdBuyTenCost;
  // The model is given the same price that the label shows and callTen checks.
  if (altarM) altarM->setDmdTenCost(tenCost_);
  setTenPrice(tenCost_);
}

void altarEpic::setGetNum(int64_t count) {
  // The server counts summons made, the line shows those remaining. With a table value of 10, a
  // count of 9 leaves 1, which switches to the white colour and the special wording.
  const int64_t left = props::altarbaseprop().getProp().DmdByOneNum - count;
  // Set before the label check, so pityHighlighted answers correctly even with no label.
  pityWhite_ = left == 1;
  if (!pity_) return;
  pity_->setString(altarPityText(left));
  pity_->setColor(pityWhite_ ? kAltarPityWhite : kAltarPityGrey);
}

// Refreshes the discount, texture and price only; the countdown and the pity line are left as they
// are.
void altarEpic::passToday() { showDcnt(); }

std::string altarPityText(int64_t left) {
  if (left == 1) return getLangTxt("本次召唤必得英雄");
  // English puts the number mid-sentence, so it is assembled here, while the other wording is a
  // number followed by a looked-up suffix.
  if (config().isEnglish()) return "Summon " + std::to_string(left) + " time(s) to win a hero";
  return std::to_string(left) + getLangTxt("次召唤必得英雄");
}

}  // namespace orv::app::altar
