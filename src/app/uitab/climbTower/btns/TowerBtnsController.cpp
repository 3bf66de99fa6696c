/*
 * Builds the bottom strip and turns each touch into a popup, a shop visit or a request sent
 * through the Host callbacks. A reset goes from onResetClick through the confirmation dialog to
 * onUIMsgConfirmBack, and the model, the saved line-up and the map change only when
 * onResetCheckBack gets the reply. A sweep has to pass the checks in doSweep and then ends in the
 * floor flow's box request, whose reply is not handled here. Both paths read floor, step and
 * counts from the shared tower model at the time of the click.
 */
#include "app/uitab/climbTower/btns/TowerBtnsController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/models/FmtM.h"
#include "app/models/Decimal.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/network/MsgID.h"
#include "app/props/vipnumprop.h"
#include "app/uitab/climbTower/ClimbTowerSweepCost.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/ruleInfo.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/costDialongBox/climbTower/costCTowerDB.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using engine::ui::Button;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr float kStripGap = 10;
constexpr float kStripRuleMarkScale = 0.6f;
// Dialogs stand one step above the rules popup on the same layer.
constexpr int kStripDialogZ = 10000;
constexpr int kStripRuleZ = 9999;
const engine::ui::CapInsets kStripBtnCaps{20, 20, 47, 11};

// The level is clamped before it is used as a table key and narrowed to int: -1 reads as 0, and so
// does a missing player.
int stripPlayerVip() {
  return Player ? static_cast<int>(std::clamp<int64_t>(Player->getVipLvl(), 0, props::VipNumProp::kHighestVipLvl)) : 0;
}

}  // namespace

// Wiring cannot move into the constructor, because weak_from_this is empty until the shared_ptr
// exists. It also needs the buttons from build, as showResetNum needs the label.
std::shared_ptr<TowerBtnsController> TowerBtnsController::create(Host host) {
  auto c = std::make_shared<TowerBtnsController>(std::move(host));
  c->build();
  c->wire();
  c->showResetNum();
  return c;
}

TowerBtnsController::TowerBtnsController(Host host) : host_(std::move(host)) {}
TowerBtnsController::~TowerBtnsController() = default;

// ---- building ----

void TowerBtnsController::build() {
  auto* left = host_.panelBtns;
  auto* right = host_.panelReset;
  // Without the panels btnArr_ stays empty and the label null, so wire and showResetNum find
  // nothing to do and the screen opens without a strip.
  if (!left || !right) {
    logError("TowerBtnsController: the screen gave no bottom panels; the strip is not built");
    return;
  }
  const auto titled = [](const char* normal, const char* pressed, const std::string& title, const char* name) {
    TowerButtonParams p;
    p.textureNormal = normal;
    if (pressed) p.texturePressed = pressed;
    p.setScale9Enabled = true;
    p.setCapInsets = kStripBtnCaps;
    p.width = kBtnW;
    p.height = kBtnH;
    p.title = title;
    p.name = name;
    return createButton(p);
  };
  sweep_ = titled(kTextureNormal1, nullptr, getLangTxt("扫荡本层"), kSweep);
  restart_ = titled(kTextureNormal1, nullptr, getLangTxt("重新开始"), kRestart);
  TowerButtonParams ruleParams;
  ruleParams.textureNormal = kRuleButton;
  ruleParams.name = kRule;
  // No width or height is given here, so the button's size is measured afterwards to centre the
  // mark and to place its neighbours.
  rule_ = createButton(ruleParams);
  auto mark = engine::ui::ImageView::create(kRuleMark);
  mark->setScale(kStripRuleMarkScale);
  const engine::Size rs = rule_->getContentSize();
  mark->setAnchorPoint({0.5f, 0.5f});
  mark->setPosition(rs.width / 2, rs.height / 2);
  rule_->addChild(mark, 1);
  exchange_ = titled(kTextureNormal2, kTextureNormal2, getLangTxt("兑换奖励"), kExchange);
  btnArr_ = {sweep_, restart_, rule_, exchange_};

  // Left to right across the strip: rules, reset, the count, sweep, exchange.
  const float midL = left->getContentSize().height / 2;
  const float midR = right->getContentSize().height / 2;
  const float ruleW = std::max(rule_->getContentSize().width, 1.0f);
  rule_->setPosition(ruleW / 2, midL);
  // Positions are centres, hence the half width: a rules button 46 wide puts this one at 46 + 10 +
  // 65 = 121, covering 56 to 186.
  restart_->setPosition(ruleW + kStripGap + kBtnW / 2, midL);
  left->addChild(rule_, 1);
  left->addChild(restart_, 1);

  resetTitle_ = MyLabel::create(getLangTxt("今日剩余次数") + ":  ", kCountSize, engine::Color3B::black());
  resetTitle_->setAnchorPoint({0, 0.5f});
  resetTitle_->setPosition(0, midR);
  // The caption keeps the room the Chinese one takes (six characters and
  // the colon), drawn smaller when longer, so that the count and the two
  // buttons after it stay on the strip.
  resetTitle_->setFitWidth(kCountSize * 7);
  right->addChild(resetTitle_, 1);
  resetLastTxt_ = MyLabel::create("", kCountSize, engine::Color3B::black());
  resetLastTxt_->setAnchorPoint({0, 0.5f});
  resetLastTxt_->setPosition(resetTitle_->getContentSize().width, midR);
  right->addChild(resetLastTxt_, 1);

  // The sweep belongs to the left panel but stands after the count: its
  // place is taken from the right panel's, when both share a parent.
  const float countEnd = resetTitle_->getContentSize().width + 2 * kCountSize;
  // Positions in the two panels can be converted into each other only when both have the same
  // parent.
  const bool together = left->getParent() && left->getParent() == right->getParent();
  // The right edge is noted before the panel is moved and widened below; the finished strip is
  // pushed back to it. With the screen's sizes it is 625.5 + 132 = 757.5.
  const float end = right->getPositionX() + right->getContentSize().width;
  if (together) {
    // The count follows the reset button, its panel as wide as it.
    const float countAt = ruleW + 2 * kStripGap + kBtnW;
    // With a rules button 46 wide the count's panel starts 46 + 20 + 130 = 196 to the right of the
    // left panel, one gap after the reset button.
    right->setPosition(left->getPositionX() + countAt, right->getPositionY());
    const engine::Size rs0 = right->getContentSize();
    // A caption 140 wide makes countEnd 180, two more character sizes for the number, so the panel
    // grows from 132 to 180.
    right->setContentSize({std::max(rs0.width, countEnd), rs0.height});
  }
  // First worked out in the right panel's coordinates: 180 + 10 + 65 = 255. Adding the distance
  // between the panels, 196, gives 451 in the left panel, the sweep's parent. With different
  // parents the sweep simply follows the reset button.
  engine::Vec2 sweepAt{countEnd + kStripGap + kBtnW / 2, midR};
  if (left->getParent() && left->getParent() == right->getParent())
    sweepAt = sweepAt + right->getPosition() - left->getPosition();
  else
    sweepAt = {ruleW + 2 * kStripGap + kBtnW * 1.5f, midL};
  sweep_->setPosition(sweepAt);
  left->addChild(sweep_, 1);
  // One gap after the sweep: the centre is 180 + 20 + 195 = 395, so the button covers 330 to 460.
  exchange_->setPosition(countEnd + 2 * kStripGap + kBtnW * 1.5f, midR);
  right->addChild(exchange_, 1);
  if (together) {
    // The strip is wider than the two panels: it ends where the count's
    // panel ended, at the bar's right, and reaches left from there.
    float rightMost = 0;
    for (engine::ui::Widget* b : {rule_.get(), restart_.get(), sweep_.get(), exchange_.get()}) {
      const engine::Vec2 at = b->getParent()->getPosition() + b->getPosition();
      rightMost = std::max(rightMost, at.x + (1 - b->getAnchorPoint().x) * b->getContentSize().width);
    }
    // In the example the exchange ends at 495.5 + 196 + 460 = 1151.5, so the shift is 757.5 -
    // 1151.5 = -394. Both panels must move by the same amount, or the sweep would lose its place
    // between the count and the exchange.
    const float shift = end - rightMost;
    left->setPosition(left->getPositionX() + shift, left->getPositionY());
    right->setPosition(right->getPositionX() + shift, right->getPositionY());
  }

  // A run already past the limit opens with the grey look. The button still takes touches, and
  // doSweep answers them with the reason.
  if (ClimbTowerM && ClimbTowerM->getLstChlgLyr() > ClimbTowerM->getMaxHookLayer()) setSweepBtnTexture(0);
}

void TowerBtnsController::wire() {
  // The controller owns the buttons, so a strong capture in their listeners would form a cycle
  // that never frees either.
  std::weak_ptr<TowerBtnsController> weak = weak_from_this();
  for (auto& b : btnArr_) {
    b->setTouchEnabled(true);
    // The strip acts when a touch begins, not on release.
    b->addTouchEventListener([weak](Widget& sender, TouchEventType t) {
      if (t != TouchEventType::Began) return;
      if (auto me = weak.lock()) me->onBtnClick(sender);
    });
  }
}

// ---- resets left ----

int64_t TowerBtnsController::getAllResetTimes() const {
  // A VIP level without a row in the table allows no resets.
  const props::VipNumRow* row = props::vipnumprop().getProp(EVF_TowerReset, stripPlayerVip());
  return row ? row->Num : 0;
}

int64_t TowerBtnsController::resetsLeft() const {
  const int64_t used = ClimbTowerM ? ClimbTowerM->getResetNum() : 0;
  // The used count can exceed the allowance: 2 allowed and 3 used shows 0, not -1.
  return std::max<int64_t>(0, getAllResetTimes() - used);
}

void TowerBtnsController::showResetNum() {
  if (!Player || !Player->getData() || !resetLastTxt_) return;
  resetLastTxt_->setString(std::to_string(resetsLeft()));
}

// ---- clicks ----

void TowerBtnsController::onBtnClick(Widget& button) {
  const std::string& name = button.getName();
  if (name == kRule) showRule();
  else if (name == kExchange) onExchange();
  else if (name == kRestart) onResetClick();
  else if (name == kSweep) doSweep();
}

void TowerBtnsController::toast(const std::string& text) const {
  if (host_.showInfoPanel) host_.showInfoPanel(text);
}

void TowerBtnsController::showRule() {
  auto screen = host_.uiC.lock();
  auto layer = screen ? screen->getLayer() : nullptr;
  if (!layer) return;
  ruleInfo::Params p;
  p.uiC = screenRefOf(screen.get());
  p.type = kRuleType;
  layer->addChild(ruleInfo::create(std::move(p)), kStripRuleZ);
}

void TowerBtnsController::onExchange() {
  if (MenuM) MenuM->clickShop(nullptr, {{"type", SHOP_CLIMB}});
}

// ---- the reset ----

void TowerBtnsController::onResetClick() {
  if (!ClimbTowerM) return;
  // Floor 1 is refused whatever its step and however many resets are left, since a reset would
  // lead back to the same floor.
  if (ClimbTowerM->getLstChlgLyr() == 1) {
    toast(getLangTxt("还未正式开始探索遗迹，第一层无法重置秘境"));
    return;
  }
  // Relies on the model's used count, which the screen zeroes on entry when the last reset was on
  // an earlier day.
  if (getAllResetTimes() - ClimbTowerM->getResetNum() <= 0) {
    toast(getLangTxt("重置次数已用完") + getLangTxt("！"));
    return;
  }
  auto screen = host_.uiC.lock();
  auto layer = screen ? screen->getLayer() : nullptr;
  if (!layer) return;
  auto dialog = costCTowerDB::create(nullptr, nullptr, screen);
  std::weak_ptr<TowerBtnsController> weak = weak_from_this();
  dialog->setEvent([weak] {
    if (auto me = weak.lock()) me->onUIMsgConfirmBack();
  });
  layer->addChild(dialog, kStripDialogZ);
  // The layer keeps the dialog; this weak pointer turns empty once the dialog is gone.
  confirmRestartMsg_ = dialog;
}

void TowerBtnsController::onUIMsgConfirmBack() {
  if (!host_.sendMsg) return;
  std::weak_ptr<TowerBtnsController> weak = weak_from_this();
  // Nothing is changed ahead of the reply, so a request that fails leaves the run and its count
  // untouched.
  host_.sendMsg(MsgID::msgid_P_TOWERRESET_REQ, nlohmann::json{{"Ext", 0}}, [weak](const nlohmann::json& reply) {
    if (auto me = weak.lock()) me->onResetCheckBack(reply);
  });
}

void TowerBtnsController::onResetCheckBack(const nlohmann::json& reply) {
  if (!ClimbTowerM) return;
  if (!reply.is_object()) {
    logError("TowerBtnsController: the reset reply is no record; the run is left as it was");
    return;
  }
  ServerFieldReader r("tower reset reply");
  const auto resets = r.whole(reply, "ResetNum", 0, 1'000'000);
  const auto resetAt = r.whole(reply, "LstResetT", 0, INT64_MAX / 2);
  const auto floor = r.whole(reply, "LstChlgLyr", 1, 15);
  const auto step = r.whole(reply, "LstLyrStat", 1, 6);
  const auto heroNum = r.whole(reply, "BtHeroNum", 0, 1000);
  const nlohmann::json* heroes = r.list(reply, "HeroIf", 1000);
  r.logFaults();

  ClimbTowerModel& m = *ClimbTowerM;
  // A reset always starts the run over: a floor or step the reply does not
  // say reads as the start.
  if (resets.present()) m.setResetNum(*resets.value);
  // Unlike floor and step, the used count and the reset time get no default: when absent, the
  // model keeps its values, because a 0 would show used resets as available again.
  if (resetAt.present()) m.setLstResetT(*resetAt.value);
  m.setLstChlgLyr(floor.present() ? static_cast<int>(*floor.value) : 1);
  m.setLstLyrStat(step.present() ? static_cast<int>(*step.value) : 1);
  m.setBtHeroNum(heroNum.present() ? std::optional<int>(static_cast<int>(*heroNum.value)) : std::nullopt);
  m.setHeroIf(readTowerHpMpList(heroes, "tower reset reply HeroIf"));
  // The old run's fight, defender and mercenary go.
  m.setMonsterNum(0);
  m.setMonsterIf({});
  m.setBtTime(std::nullopt);
  m.setAvgDfsPID(0);
  m.setNickname(std::string());
  m.setMID(0);
  m.setLvl(0);
  m.setHeroFmt(TowerHeroFmt{});
  m.setDefPower(0);
  m.clearPvpData();
  m.setSweepFlag(false);
  m.setMcryFlag(0);
  m.setMcryIf(std::vector<TowerMercenary>{});

  // The model is complete by now, which doReset needs if the map is to show the new run. The sweep
  // button goes back to its normal look, as the old run may have greyed it.
  saveLineUpAfterReset();
  showResetNum();
  if (host_.doReset) host_.doReset();
  setSweepBtnTexture(1);
}

void TowerBtnsController::saveLineUpAfterReset() {
  if (!FmtM) return;
  const int64_t me = Player ? Player->getID() : 0;
  // The edits are made on a copy and take effect with setClimb below, even when nothing is sent to
  // the server afterwards.
  LineUp l = FmtM->getClimb();
  bool ownLeft = false;
  // Hired heroes belong to the old run.
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& s = l.slot(k);
    if (s.empty()) continue;
    // A slot holding a bare hero id has no owner record and counts as the player's own. With an
    // own hero, a hired one and a bare id in slots 1 to 3, slot 2 is emptied and the others keep
    // their places.
    if (const SlotRecord* rec = s.record(); rec && rec->PlayerID != me) {
      l.set(k, FmtSlot{});
      continue;
    }
    ownLeft = true;
  }
  FmtM->setClimb(l);
  // A line-up that held nothing but hired heroes is now empty and is not sent.
  if (!ownLeft || !NetworkM) return;
  auto screen = host_.uiC.lock();
  if (!screen) return;

  Decimal power{};
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& s = l.slot(k);
    // The hero id comes from the slot's record if it has one, otherwise from the bare id; a hero
    // that HeroM does not know adds no power.
    std::optional<int> id = s.bareId();
    if (const SlotRecord* rec = s.record()) id = rec->HeroID;
    if (!id || !HeroM) continue;
    if (const Hero* hero = HeroM->getHeroById(*id)) power += hero->getExactPower();
  }
  // Registered before the request goes out, so that the reply finds its handler. The handler
  // captures nothing and does not depend on the strip still existing.
  NetworkM->registerMsg(
      MsgID::msgid_P_FMT_ACK,
      [](int32_t, uint32_t, int32_t, MsgData& ack) {
        ServerFieldReader r("climb line-up save reply");
        const auto coin = r.whole(ack, "CurCoin", 0, PlayerRecord::kMaxAmount);
        r.logFaults();
        if (coin.present() && Player) Player->setCoin(*coin.value);
      },
      screen.get());
  // The power is rounded up to a whole number: a sum of 1234.2 is sent as 1235.
  MsgData req{{"FmtType", FMT_CLIMB_INS},
              {"HeroIf", Formations::toJson(FmtM->changeFmtForSaveReq(l, LINEUP_TYPE_CLIMBTOWER, std::nullopt))},
              {"Power", power.ceil().raw() / Decimal::kScale}};
  NetworkM->sendMsg(MsgID::msgid_P_FMT_REQ, req);
}

// ---- the sweep ----

void TowerBtnsController::doSweep() {
  if (!ClimbTowerM) return;
  ClimbTowerModel& m = *ClimbTowerM;
  // The checks run from the lasting condition to the passing one, and the first that fails decides
  // which message is shown.
  if (m.getGetHBoxNum() == 0) {
    toast(getLangTxt("暂时无法使用，需要通关一次15层后开启") + getLangTxt("！"));
    return;
  }
  const int limit = m.getMaxHookLayer();
  // The limit itself may still be swept: with a limit of 10, floor 10 passes and floor 11 is
  // refused.
  if (m.getLstChlgLyr() > limit) {
    toast(getLangTxt("每轮秘境只能扫荡到第") + std::to_string(limit) + getLangTxt("层"));
    return;
  }
  // Steps run from 1 to 6; 5 and 6 count as passed, and so does a set sweep flag.
  if (m.getSweepFlag() || m.getLstLyrStat() > 4) {
    toast(getLangTxt("本层已挑战成功") + getLangTxt("！"));
    return;
  }
  const int freeLvl = m.getFreeVipLvl();
  // From the free level on there is neither a price check nor a dialog; a missing player counts as
  // level 0.
  if ((Player ? Player->getVipLvl() : 0) >= freeLvl) {
    sendSweep();
    return;
  }
  auto screen = host_.uiC.lock();
  auto layer = screen ? screen->getLayer() : nullptr;
  if (!layer) return;
  const int64_t price = m.getSweepCost();
  // Having exactly the price is enough: 50 diamonds for a price of 50 lead to the dialog, 49 to
  // the notice that they do not suffice.
  if (price > (Player ? Player->getGold() : 0)) {
    if (auto poor = costNotEnough::create(costNotEnough::kDiamonds, screen)) layer->addChild(poor, costNotEnough::kZ);
    return;
  }
  auto dialog = ClimbTowerSweepCost::create(price, freeLvl, nullptr, nullptr, screen);
  std::weak_ptr<TowerBtnsController> weak = weak_from_this();
  // The sweep is requested only on the dialog's confirmation; closing the tower screen first
  // leaves the weak pointer empty and sends nothing.
  dialog->setSureEvent([weak] {
    if (auto me = weak.lock()) me->sendSweep();
  });
  layer->addChild(dialog, kStripDialogZ);
}

void TowerBtnsController::sendSweep() {
  if (host_.doBoxREQ) host_.doBoxREQ(1);
}

void TowerBtnsController::setSweepBtnTexture(int n) {
  if (!sweep_) return;
  // Any other value is logged and keeps the current image, so a wrong call cannot pass for a
  // restore.
  if (n != 0 && n != 1) {
    logError("TowerBtnsController: no sweep button look %d", n);
    return;
  }
  sweep_->loadTextureNormal(n == 0 ? kTextureGrey : kTextureNormal1);
}

}  // namespace orv::app
