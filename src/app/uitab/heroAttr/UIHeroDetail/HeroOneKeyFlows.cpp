/*
 * Runs the two one-tap equipment actions of the hero screen, dressing and strengthening. Both take
 * the same path: a tap computes a plan for the shown hero, a sheet over a dimming layer asks for
 * confirmation, confirming sends a request, and the reply handler writes the result to the hero,
 * the coins and the bag and floats the attribute gains. The hero's id is stored when the request
 * goes out, because the screen may show another hero when the reply comes. Callbacks hold this
 * object weakly, so a late tap or reply does nothing once it is gone.
 */
#include "app/uitab/heroAttr/UIHeroDetail/HeroOneKeyFlows.h"

#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScreenGlobals.h"
#include "app/common/events/HeroEvents.h"
#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroEquip.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/equip/EquipLinkButton.h"
#include "app/uitab/common/powerUp.h"
#include "app/uitab/common/text/ListLabel.h"
#include "app/uitab/common/text/CaptionFit.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroAttr/UIHeroDetail/OneKeyDressEquipMateriaMsg.h"
#include "app/uitab/heroAttr/UIHeroDetail/OneKeyStrenEquipMateriaMsg.h"
#include "app/uitab/heroAttr/textEffect.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"
#include "engine/ui/Layout.h"

namespace orv::app {

using namespace engine;

namespace {

// 2^53: up to here a double holds every whole number exactly. It is the upper bound for the coin
// and goods counts read from a reply.
constexpr int64_t kOneKeyMaxCount = int64_t{1} << 53;
constexpr size_t kOneKeyMaxEntries = 64;

void oneKeyLabel(ui::Widget& button, const std::string& text, float size) {
  LabelParams p;
  p.text = text;
  p.size = size;
  p.color = Color3B{255, 255, 255};
  auto label = MyLabel::newOutline(p);
  MyLabel::centreOn(*label, button);
  button.addChild(label, 2);
}

// The worn items of a reply's EqpLst; entries without a usable slot or id
// are left out (and noted).
std::vector<EquipEntry> oneKeyEquipEntries(const nlohmann::json& list, ServerFieldReader& r) {
  std::vector<EquipEntry> out;
  for (const nlohmann::json& e : list) {
    if (!e.is_object()) {
      r.fault("EqpLst", "an entry is no record");
      continue;
    }
    auto pos = r.whole(e, "Pos", 1, 6);
    auto id = r.whole(e, "ID", EQUIP_MIN_ID, EQUIP_MAX_ID);
    // Both fields are required, since without a slot or an id the item cannot be placed. The level
    // and the gems are optional and fall back to 0.
    if (!pos.present() || !id.present()) {
      r.fault("EqpLst", "an entry without its Pos or ID is left out");
      continue;
    }
    EquipEntry entry;
    entry.Pos = static_cast<int>(*pos.value);
    entry.ID = static_cast<int>(*id.value);
    entry.Lvl = static_cast<int>(r.whole(e, "Lvl", 0, 100000).valueOr(0));
    // A gem's place in the array is its place in the item, so an unreadable gem becomes 0 instead
    // of being dropped, which would shift the ones after it.
    if (const nlohmann::json* gems = r.list(e, "InlayGem", 4)) {
      for (size_t i = 0; i < gems->size(); ++i)
        entry.InlayGem[i] = static_cast<int>(r.wholeValue((*gems)[i], "InlayGem", 0, INT32_MAX).valueOr(0));
    }
    out.push_back(entry);
  }
  return out;
}

}  // namespace

// The controller must already be owned by a shared_ptr, because shared_from_this needs an owner;
// calling this from the controller's constructor would fail.
std::shared_ptr<HeroOneKeyFlows> HeroOneKeyFlows::create(UIHeroAttrController& controller) {
  return std::shared_ptr<HeroOneKeyFlows>(
      new HeroOneKeyFlows(std::static_pointer_cast<UIHeroAttrController>(controller.shared_from_this())));
}

// The dimming layer is shown on the running scene, not on a member of this object, so it is
// removed here as well as in onScreenExit.
HeroOneKeyFlows::~HeroOneKeyFlows() { masker_.remove(); }

// Looked up anew at each call, so the answer follows the arrows. Null when the screen is gone or
// when its entry names a hero the roster no longer holds; callers have to check.
Hero* HeroOneKeyFlows::shownHero() const {
  auto c = controller_.lock();
  return c ? c->heroObj() : nullptr;
}

void HeroOneKeyFlows::initOnekeyDress(ui::Widget& button) {
  auto c = controller_.lock();
  std::weak_ptr<HeroOneKeyFlows> self = weak_from_this();
  if (NetworkM && c && c->uiC())
    NetworkM->registerMsg(
        MsgID::msgid_P_ONEKEY_DRESS_ACK,
        [self](int32_t, uint32_t, int32_t, MsgData& reply) {
          if (auto me = self.lock()) me->onDressReply(reply);
        },
        c->uiC());
  oneKeyLabel(button, getLangTxt("一键穿戴"), 24);
  button.setTouchEnabled(true);
  button.addTouchEventListener(ui::Widget::TouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    if (auto me = self.lock()) me->doOnekeyDress();
  }));
  // The button starts hidden; wiring it up does not yet offer the action.
  button.setVisible(false);
}

void HeroOneKeyFlows::initOneKeyStren(ui::Widget& button) {
  auto c = controller_.lock();
  std::weak_ptr<HeroOneKeyFlows> self = weak_from_this();
  if (NetworkM && c && c->uiC())
    NetworkM->registerMsg(
        MsgID::msgid_P_ONEKEY_STRENGTHEN_ACK,
        [self](int32_t, uint32_t, int32_t, MsgData& reply) {
          if (auto me = self.lock()) me->onStrenReply(reply);
        },
        c->uiC());
  oneKeyLabel(button, getLangTxt("一键强化"), 22);
  button.setTouchEnabled(true);
  button.addTouchEventListener(ui::Widget::TouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    if (auto me = self.lock()) me->doOnekeyStren();
  }));
  button.setVisible(false);
}

// ---- dressing ----

void HeroOneKeyFlows::doOnekeyDress() {
  Hero* hero = shownHero();
  auto c = controller_.lock();
  if (!hero || !c) return;
  const std::vector<HeroOneKeyDress::PositionPlan> plan = HeroOneKeyDress().doCount(hero->getData().id);
  bool something = false;
  // A state of exactly "," counts as a slot with nothing to do; one slot with any other state is
  // enough to go on.
  for (const auto& entry : plan) something = something || entry.state != ",";
  // The cost dialog replaces the sheet only when canCom_ is set and no slot has work. With canCom_
  // unset the sheet opens even for a plan without changes.
  if (canCom_ && !something) {
    auto layer = c->uiCPtr() ? c->uiCPtr()->getLayer() : nullptr;
    if (auto d = costNotEnough::create(costNotEnough::kCoins, c->uiCPtr()); d && layer) layer->addChild(d, costNotEnough::kZ);
    return;
  }
  MaterialTexts texts;
  texts.title_1 = getLangTxt("一键替换");
  texts.title_2 = getLangTxt("可镶嵌数量变化返还的宝石");
  texts.title_3 = getLangTxt("合成花费") + ":";
  for (const auto& entry : plan) texts.dressEquipData[entry.pos] = entry;
  std::weak_ptr<HeroOneKeyFlows> self = weak_from_this();
  // Shared by both buttons and the callback handed to the sheet. The check of msgDress_ makes a
  // second call do nothing, and the sheet is hidden before the reset because the masker needs it
  // alive.
  auto takeDown = [self] {
    auto me = self.lock();
    if (!me || !me->msgDress_) return;
    me->hideMaskerWith(*me->msgDress_);
    me->msgDress_.reset();
  };
  // The plan is copied into the callback, so what goes out is the plan the sheet showed, not one
  // computed again at the tap.
  std::vector<MaterialButton> buttons{{takeDown}, {[self, takeDown, plan] {
                                        takeDown();
                                        if (auto me = self.lock()) me->doOnekeyDressReq(plan);
                                      }}};
  msgDress_ = OneKeyDressEquipMateriaMsg::create(std::move(texts), std::move(buttons), takeDown,
                                                 screenRefOf(c->uiC()), hero);
  showMaskerWith(*msgDress_);
}

void HeroOneKeyFlows::doOnekeyDressReq(const std::vector<HeroOneKeyDress::PositionPlan>& plan) {
  Hero* hero = shownHero();
  if (!hero) return;
  nlohmann::json dress = nlohmann::json::array();
  for (const auto& entry : plan) {
    // The state is searched for words, not compared whole. If it holds "new", DrOrRe is 1, even
    // beside "replace"; with "replace" alone it is 2. Entries with neither word, or without a new
    // item, are not sent.
    const bool isNew = entry.state.find("new") != std::string::npos;
    const bool isReplace = entry.state.find("replace") != std::string::npos;
    if ((!isNew && !isReplace) || !entry.newPosEqData) continue;
    nlohmann::json steps = nlohmann::json::array();
    // An item without comData goes out with CompNum 0 and an empty CompIf. Otherwise the steps
    // keep the order of comOrderLst, and CompNum is their count.
    if (entry.comData)
      for (const auto& s : entry.comData->comOrderLst)
        steps.push_back({{"CompFlag", s.CompFlag}, {"EqpID", s.EqpID}, {"HeroID", s.HeroID}});
    dress.push_back({{"CompNum", steps.size()},
                     {"CompIf", steps},
                     {"DrOrRe", isNew ? 1 : 2},
                     {"EqpID", entry.newPosEqData->EqpID},
                     {"DressPos", entry.pos}});
  }
  // onDressReply finds its hero by this id, so it has to be set before the request is sent.
  dressHeroId_ = hero->getData().id;
  if (!NetworkM) {
    logError("HeroOneKeyFlows: no game-server session; hero %d is not dressed", dressHeroId_);
    return;
  }
  NetworkM->sendMsg(MsgID::msgid_P_ONEKEY_DRESS_REQ,
                    MsgData{{"HeroID", dressHeroId_}, {"Num", dress.size()}, {"DressIf", dress}});
}

// ---- strengthening ----

bool HeroOneKeyFlows::checkIsCanOneKeyStren() const {
  Hero* hero = shownHero();
  if (!hero) return false;
  for (int pos = 1; pos <= 6; ++pos)
    if (const HeroEquip* item = hero->getEquipByDressPos(pos); item && item->getStrenNumCost().num > 0) return true;
  return false;
}

void HeroOneKeyFlows::doOnekeyStren() {
  auto c = controller_.lock();
  if (!c || !shownHero()) return;
  if (!checkIsCanOneKeyStren()) {
    c->showMsg(getLangTxt("暂时没有可以强化的装备"));
    return;
  }
  countStrenCost();
}

HeroOneKeyFlows::StrenOutline HeroOneKeyFlows::planStren(const Hero& hero, const Bag* bag, int64_t balance) {
  // The stones the slots before have taken are gone for the ones after; the
  // bag itself is never written.
  std::map<int, int64_t> taken;
  // What is left of a stone for the slot being planned: with 10 in the bag and 4 taken by slot 1,
  // slot 2 is told 6. Without a bag the count starts from 0.
  auto held = [&](int stone) {
    const int64_t inBag = bag ? bag->getNumById(stone) : 0;
    auto it = taken.find(stone);
    return inBag - (it == taken.end() ? 0 : it->second);
  };
  StrenOutline out;
  for (int pos = 1; pos <= 6; ++pos) {
    const HeroEquip* item = hero.getEquipByDressPos(pos);
    if (!item) continue;
    const StrenCost cost = item->getStrenNumCost(held, balance);
    out.coin += cost.coin.value_or(0);
    std::map<int64_t, int64_t> own;
    // Each amount goes into three tallies: out.stones for the sheet's total, own for this item's
    // entry, and taken, which lowers what held reports to the slots that follow.
    for (const auto& [stone, n] : cost.items) {
      out.stones[stone] += n;
      own[stone] += n;
      taken[stone] += n;
    }
    if (cost.num > 0) {
      StrenPlanEntry e;
      e.ID = item->getId();
      e.DressPos = pos;
      e.orignLvl = item->getLvl();
      // The level after all planned steps: an item at level 5 with num 3 gets susLvl 8.
      e.susLvl = item->getLvl() + cost.num;
      e.gems = item->getInlayGemLst();
      e.costData = EquipCompareCost{getLangTxt("强化花费"), cost.coin.value_or(0), own};
      out.list.push_back(std::move(e));
    }
  }
  return out;
}

void HeroOneKeyFlows::countStrenCost() {
  Hero* hero = shownHero();
  auto c = controller_.lock();
  if (!hero || !c) return;
  StrenOutline plan = planStren(*hero, BagM.tryGet(), Player ? Player->getCoin() : 0);
  const StrenPlan& list = plan.list;
  const std::map<int64_t, int64_t>& totals = plan.stones;
  const int64_t coinTotal = plan.coin;
  tmpCostTab_ = totals;
  // Kept beyond the sheet's life, because onStrenReply reads from it which slots play the success
  // effect.
  tmpCanStrenArr_ = list;
  strenCoin_ = coinTotal;

  MaterialTexts texts;
  texts.title_1 = getLangTxt("强化成功花费");
  texts.title_2 = getLangTxt("强化花费材料");
  texts.title_3 = getLangTxt("强化总花费") + ":";
  texts.strenEquipData = list;
  std::weak_ptr<HeroOneKeyFlows> self = weak_from_this();
  auto takeDown = [self] {
    auto me = self.lock();
    if (!me || !me->msg_) return;
    me->hideMaskerWith(*me->msg_);
    me->msg_.reset();
  };
  std::vector<MaterialButton> buttons{{takeDown}, {[self, takeDown] {
                                        takeDown();
                                        if (auto me = self.lock()) me->sendStrenMsg();
                                      }}};
  msg_ = OneKeyStrenEquipMateriaMsg::create(std::move(texts), totals, std::move(buttons), takeDown,
                                            screenRefOf(c->uiC()), hero);
  msg_->setCostValue(coinTotal);
  showMaskerWith(*msg_);
  backTmpCost();
}

void HeroOneKeyFlows::backTmpCost() { tmpCostTab_.clear(); }

// Only the hero's id is sent. The plan stays on this side for the sheet and the effects, and the
// levels the hero ends up with come from the reply.
void HeroOneKeyFlows::sendStrenMsg() {
  Hero* hero = shownHero();
  if (!hero) return;
  strenHeroId_ = hero->getData().id;
  if (!NetworkM) {
    logError("HeroOneKeyFlows: no game-server session; hero %d is not strengthened", strenHeroId_);
    return;
  }
  NetworkM->sendMsg(MsgID::msgid_P_ONEKEY_STRENGTHEN_REQ, MsgData{{"HeroID", strenHeroId_}});
}

// ---- replies ----

HeroOneKeyFlows::AttrTotals HeroOneKeyFlows::dressTotals(const Hero& hero) {
  AttrTotals out;
  for (const auto& item : hero.getEquipLst()) {
    if (!item) continue;
    for (const auto& [id, e] : item->getAllStrenAttrVal()) {
      if (e.orinValue <= 0 && e.val <= 0) continue;
      auto& slot = out[id];
      slot.first = e.name;
      slot.second += e.orinValue + e.val;
    }
  }
  return out;
}

// Counts the strengthening value alone, so the two items of 100 + 20 and 50 + 0 give 20 here. It
// has to be compared with another result of this function, not with dressTotals.
HeroOneKeyFlows::AttrTotals HeroOneKeyFlows::strenTotals(const Hero& hero) {
  AttrTotals out;
  for (const auto& item : hero.getEquipLst()) {
    if (!item) continue;
    for (const auto& [id, e] : item->getAllStrenAttrVal()) {
      if (e.val <= 0) continue;
      auto& slot = out[id];
      slot.first = e.name;
      slot.second += e.val;
    }
  }
  return out;
}

void HeroOneKeyFlows::applyCurIf(Hero& hero, const nlohmann::json& curIf, bool goodsNotice, ServerFieldReader& r) {
  auto coin = r.whole(curIf, "CurCoin", 0, kOneKeyMaxCount);
  if (coin.present() && Player) Player->setCoin(*coin.value);
  // Read before the items are touched, so that the gain further down covers the whole exchange and
  // not the emptied slots in between.
  const int64_t powerBefore = hero.getPower();
  const nlohmann::json* heIf = r.object(curIf, "HEIf");
  const nlohmann::json* eqp = heIf ? r.list(*heIf, "EqpLst", kOneKeyMaxEntries) : nullptr;
  // Without a readable EqpLst the worn items stay as they are. With one, the list stands for the
  // full set: a slot it does not name ends up empty. The entries are parsed before the first slot
  // is cleared.
  if (eqp) {
    const std::vector<EquipEntry> entries = oneKeyEquipEntries(*eqp, r);
    // Every slot is emptied as a replacement empties it (nothing goes back
    // to the bag), then the reply's items go on.
    for (int pos = 1; pos <= 6; ++pos) hero._rmvEquipObj(pos, UndressMode::ByReplace);
    hero._initEquip(entries);
  }
  const int64_t gain = hero.getPower() - powerBefore;
  if (gain > 0) showPowerUp(gain);
  // Num is the count to hold afterwards, not a difference, and 0 is accepted. An entry missing its
  // ID or Num is passed over while the others still apply.
  if (const nlohmann::json* goods = r.list(curIf, "GoodsLst", 4096)) {
    for (const nlohmann::json& g : *goods) {
      auto id = r.whole(g, "ID", 1, INT32_MAX);
      auto num = r.whole(g, "Num", 0, kOneKeyMaxCount);
      if (id.present() && num.present() && BagM.tryGet())
        BagM->setGoodsNumByID(static_cast<int>(*id.value), *num.value, goodsNotice);
    }
  }
}

void HeroOneKeyFlows::onDressReply(nlohmann::json& reply) {
  // The hero comes from the roster by the id stored at sending, not from shownHero, so browsing on
  // to another hero does not redirect the result.
  Hero* hero = HeroM ? HeroM->getHeroById(dressHeroId_) : nullptr;
  if (!hero) {
    logError("HeroOneKeyFlows: a dress reply for hero %d, whom the player does not own; nothing applied", dressHeroId_);
    return;
  }
  ServerFieldReader r("one-key dress reply");
  // Must be taken before applyCurIf, which changes this same hero in place; afterwards the old
  // totals are gone.
  const AttrTotals before = dressTotals(*hero);
  const nlohmann::json* curIf = r.object(reply, "CurIf");
  // A reply without CurIf is applied as an empty record: coins, items and goods stay unchanged,
  // yet the refresh, the event and the sound below still run.
  applyCurIf(*hero, curIf ? *curIf : nlohmann::json::object(), false, r);
  r.logFaults();
  if (auto c = controller_.lock()) c->changeHeroObj();
  const AttrTotals after = dressTotals(*hero);
  if (ObjNotificationM) ObjNotificationM->postEvent(HERO_ANI_PLAYWIN);
  attrChangeEff(before, after);
  if (auto c = controller_.lock(); c && Audio) Audio->playSound(kUseSound, c->uiC(), false);
}

void HeroOneKeyFlows::onStrenReply(nlohmann::json& reply) {
  Hero* hero = HeroM ? HeroM->getHeroById(strenHeroId_) : nullptr;
  if (!hero) {
    logError("HeroOneKeyFlows: a strengthening reply for hero %d, whom the player does not own; nothing applied",
             strenHeroId_);
    return;
  }
  ServerFieldReader r("one-key strengthening reply");
  const nlohmann::json* curIf = r.object(reply, "CurIf");
  // Unlike the dress reply, a missing CurIf ends the handling here, before the refresh, the event
  // and the effects.
  if (!curIf) {
    r.logFaults();
    logError("HeroOneKeyFlows: a strengthening reply without CurIf; nothing applied");
    return;
  }
  const AttrTotals before = strenTotals(*hero);
  applyCurIf(*hero, *curIf, true, r);
  r.logFaults();
  auto c = controller_.lock();
  if (c) c->changeHeroObj();
  const AttrTotals after = strenTotals(*hero);
  if (ObjNotificationM) ObjNotificationM->postEvent(HERO_ANI_PLAYWIN);
  HeroEquipStripPart* strip = c ? c->equipPanel() : nullptr;
  // The slots come from the plan made at the tap, not from the reply. If the screen or its strip
  // is gone, no effect plays.
  for (const StrenPlanEntry& e : tmpCanStrenArr_)
    if (EquipLinkButton* b = strip ? strip->slotButton(e.DressPos) : nullptr) b->playSuccessEffect("stren");
  // Cleared so that a later reply does not replay the effects of this plan.
  tmpCanStrenArr_.clear();
  attrChangeEff(before, after);
}

// Floats one line for each attribute whose total grew, in green over the screen's panel. An
// attribute that fell, stayed level or exists only in the old totals gets none.
void HeroOneKeyFlows::attrChangeEff(const AttrTotals& before, const AttrTotals& after) {
  auto c = controller_.lock();
  ui::Widget* base = c ? c->basePanel() : nullptr;
  if (!base) return;
  const Size screen = screenSize();
  // The height is the middle of the screen converted into the panel's own space, since the labels
  // become the panel's children; their x is the middle of the panel.
  const float y = base->convertToNodeSpace({screen.width / 2, screen.height / 2}).y;
  int index = 1;
  for (const auto& [id, entry] : after) {
    const auto& [name, total] = entry;
    if (total <= 0) continue;
    // From 120 to 150 shows +30. An attribute absent before shows its full total, so 150 reads
    // +150.
    auto was = before.find(id);
    double shown = total;
    if (was != before.end()) {
      shown = total - was->second.second;
      if (shown <= 0) continue;
    }
    TextEffectStyle style;
    style.text = name + "+" + numberText(shown);
    style.color = Color3B{0, 255, 42};
    style.outlineColor = Color3B{0, 0, 0};
    // The index advances only for lines that are shown, so skipped attributes leave no gap in the
    // sequence, which starts at 1.
    textEffect eff(style, index++, kGainRise);
    eff.lab()->setPosition(base->getContentSize().width / 2, y);
    base->addChild(eff.lab(), kGainZ);
  }
}

// ---- the dimming layer ----

void HeroOneKeyFlows::showMaskerWith(EquipMaterialMsg& sheet) { masker_.show(sheet, runningScene(), 1000); }

void HeroOneKeyFlows::hideMaskerWith(EquipMaterialMsg& sheet) { masker_.hide(sheet); }

// The sheets are hidden while they still exist, then released, and the dimming layer goes last. A
// takeDown callback that fires afterwards finds its sheet pointer empty and returns.
void HeroOneKeyFlows::onScreenExit() {
  for (auto* sheet : {msgDress_.get(), msg_.get()})
    if (sheet) hideMaskerWith(*sheet);
  msgDress_.reset();
  msg_.reset();
  masker_.remove();
}

}  // namespace orv::app
