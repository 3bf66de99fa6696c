/*
 * Drives the pre-battle screen of one instance in a union chapter, taking its state from the union
 * model. status_ steers much of it: "open" allows the challenger badge and the sweep, and "com"
 * shows the enemies with no HP left. On UNION_INS_INFO_UPDATE, onInfoUpdate reads the status again
 * and repaints what depends on it. A sweep runs from onHook, through a paid confirmation if
 * needed, to sendHook; a fight first stores UnionPvpData and then goes to the launcher.
 */
#include "app/uitab/battleReadyNew/UIUnionInsBattleReady.h"

#include <algorithm>
#include <cmath>

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/events/UnionEvents.h"
#include "app/models/FmtM.h"
#include "app/models/Player.h"
#include "app/models/instance/InsM.h"
#include "app/models/union/UnionM.h"
#include "app/uitab/battlePrepare/BattleReadyEntry.h"
#include "app/uitab/battlePrepare/coopLoadingData.h"
#include "app/uitab/battleReadyNew/UIBattleReadyControllerNew.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/costDialongBox/union/costUnionSweepDB.h"
#include "app/uitab/lineup/fmt/outSideLineup.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"
#include "engine/core/Director.h"

namespace orv::app {

using namespace engine;

namespace {

// Gives null when there is no union manager, so callers test one pointer. The pointer is const;
// calls that change state go through UnionM itself.
const UnionModel* unionModel() { return UnionM ? &UnionM.get() : nullptr; }

}  // namespace

// Two numbers name the instance from here on. insKey_ keeps the caller's number and serves the
// model's monster, status and sweep count lookups; ID comes from the record and serves the damage
// lookup and the requests. Without a record both are the same number and SID is 0.
UIUnionInsBattleReady::UIUnionInsBattleReady(int chapterID, int instance, std::string status)
    : ChapterID(chapterID), insKey_(instance), status_(std::move(status)) {
  fmtType = luaDefine::FMT_UNION_INS;
  const InsObj* rec = unionModel() ? unionModel()->getChapterOneInsData(chapterID, instance) : nullptr;
  ID = rec ? rec->id() : instance;
  SID = rec ? rec->sid() : 0;
  if (InsM) InsM->setInstp(ID, SID);
  ins = insObjOf(ID, SID);
}

UIControlPtr UIUnionInsBattleReady::open(int chapterID, int instance) {
  if (!MenuM || !ScenesM || !MenuM->hasController(menu_entry::UnionInsBattleReady)) {
    logError("UIUnionInsBattleReady: no screen for the union instances");
    return nullptr;
  }
  if (!unionModel() || !unionModel()->getChapterInsData(chapterID) ||
      !unionModel()->getChapterOneInsData(chapterID, instance)) {
    logError("UIUnionInsBattleReady: no instance %d in union chapter %d", instance, chapterID);
    return nullptr;
  }
  auto controller =
      MenuM->makeController(menu_entry::UnionInsBattleReady, nlohmann::json::array({chapterID, instance}));
  if (!controller) return nullptr;
  return ScenesM->addCCSUI(controller, kBattleReadyLayout, kName);
}

// Splits the damage evenly over the living monsters, caps each share at that monster's HP and
// gives the sum as a percentage of the chapter's HP. Damage 1000 on HP 300, 0 and 900 makes shares
// of 500, so 300 + 500 = 800; of 11000 that is 727 hundredths, or 7.27. What the first monster
// cannot absorb is not passed on.
double UIUnionInsBattleReady::barValueOf(const std::vector<UnionInsMonster>& monsters, std::optional<double> damage,
                                         double chapterMaxHP) {
  // Written as !(x > 0) so that NaN is turned away along with zero and negative values.
  if (!damage || !(*damage > 0) || monsters.empty() || !(chapterMaxHP > 0)) return 0;
  long double living = 0;
  for (const auto& m : monsters)
    if (m.CurHP > 0) ++living;
  // Keeps the division below from running with no living monster.
  if (living == 0) return 0;
  // Rounded down to a whole share: damage 2 over 3 monsters gives 0 each, and so a bar of 0.
  const long double share = std::floor(static_cast<long double>(*damage) / living);
  long double sum = 0;
  for (const auto& m : monsters)
    if (m.CurHP > 0) sum += std::min<long double>(share, m.CurHP);
  // Hundredths counted whole, then divided once, so 727 reads exactly as 7.27 does.
  const double hundredths = static_cast<double>(std::floor(sum / chapterMaxHP * 10000));
  return hundredths > 0 ? hundredths / 100.0 : 0;
}

double UIUnionInsBattleReady::barValue() const {
  const UnionModel* c = unionModel();
  if (!c) return 0;
  return barValueOf(c->getCurInsMonsterInfo(ChapterID, insKey_, true).Fmt, c->getCurChapterDmg(ChapterID, ID),
                    c->getChapterMonsterHP(ChapterID).second);
}

LineUp UIUnionInsBattleReady::getFmtLst() const { return FmtM ? FmtM->getUnionIns() : LineUp(); }

// The damage is read anew on each call, so a later fight starts from the current figure. The hook
// captures the chapter number and not the screen, because it may run after the screen is gone.
PvpLoadingData UIUnionInsBattleReady::getBattleLoadingData() const {
  PvpLoadingData d = coopLoadingData(fmtType, ID, SID, Player ? Player->getID() : 0);
  d.ChapterID = ChapterID;
  PvpLoadingData::UnionIns u;
  const UnionModel* c = unionModel();
  if (c) u.damageSoFar = c->getCurChapterDmg(ChapterID, ID);
  const int chapter = ChapterID;
  u.onBattle = [chapter] {
    if (UnionM) UnionM->setBattleChapterID(chapter);
  };
  // The report's line-up and share of HP; the model is reached by name when
  // the battle ends, so a logout between start and end is harmless.
  u.endHook = [](battle::HalfPvpResultBlock& p) {
    if (UnionM) UnionM->endbcbf(p);
  };
  d.unionIns = std::move(u);
  return d;
}

void UIUnionInsBattleReady::onEnter() {
  UIBattleReadyControllerNewBase::onEnter();
  auto ui = uiCPtr();
  if (Audio) Audio->playSound(kOpenSound, ui.get(), false);
  addBackButton();
  setIntroduceTxt(ins->description());
  setTitle(1, ins->name());
  setPassStars(ins->getData().score);
  countEnemyTeam();
  setSelfTeam(getFmtLst());
  setSuggest(getLangTxt("击败所有对手"));
  setGetItems(ins->getInsItem());
  if (auto* icon = widget("Image_vit_icon")) icon->setVisible(false);
  if (auto* t = vitTitleLabel()) t->setVisible(false);
  if (auto* n = vitLabel()) n->setVisible(false);
  refreshTimes();
  initSweepControl();
  if (status_ != "open") hidePrevView();
  checkHasChlgPlayer();
}

// Plays are counted per chapter, so every instance of the chapter shows the same number; without a
// model it shows 0 of 0.
void UIUnionInsBattleReady::refreshTimes() {
  const UnionModel* c = unionModel();
  setLastTimes(true, c ? c->getCurChapterTodayLastChlgNums(ChapterID) : 0,
               c ? c->getChapterCanChlMaxNum() : 0);
}

// Builds the enemy table from the union model instead of the instance's own monsters, because HP
// carries over between fights. Keys run from 1 in the model's order.
void UIUnionInsBattleReady::countEnemyTeam() {
  const UnionModel* c = unionModel();
  const bool open = status_ == "open";
  std::vector<UnionInsMonster> monsters = c ? c->getCurInsMonsterInfo(ChapterID, insKey_, open).Fmt : std::vector<UnionInsMonster>{};
  ShowMonsterTable table;
  int key = 0;
  for (const auto& m : monsters) {
    ShowMonster e;
    e.ModelID = m.HeroID;
    e.ID = m.monsterID;
    e.Star = m.Star;
    e.Color = m.Color;
    e.Lvl = m.Lvl;
    e.Boss = m.isBoss;
    e.MaxHP = static_cast<long long>(m.MaxHP);
    // A finished instance shows its enemies at 0 HP whatever the model still holds for them.
    e.CurHP = status_ == "com" ? 0 : static_cast<long long>(m.CurHP);
    table.entries.push_back({++key, e});
  }
  if (auto n = UIBattleReadyControllerNew::bgNumberOf(table))
    setBgFrame(UIBattleReadyControllerNew::kBgDir + std::to_string(*n) + ".png");
  setEnemyTeam(table, kUnionIns);
  // Moved last, since the background and the team view above both read the table.
  enemies_ = std::move(table);
}

void UIUnionInsBattleReady::hidePrevView() {
  // The fight and line-up buttons go by their tutorial names once registered.
  for (engine::ui::Widget* w : {fightButton(), lineupButton(), widget("Panel_talent")})
    if (w) w->setVisible(false);
}

engine::ui::Widget* UIUnionInsBattleReady::hookButton() const { return widget("Button_sweep_one"); }

// The panel starts hidden, and checkIsCanHook at the end decides whether it appears. The remaining
// button is centred between the two places, so heights 80 and 40 give 60.
void UIUnionInsBattleReady::initSweepControl() {
  auto* btns = widget("Panel_sweep_btns");
  if (btns) btns->setVisible(false);
  setSweepCarNumVisible(false);
  auto* one = widget("Button_sweep_one");
  auto* more = widget("Button_sweep_more");
  if (more) more->setVisible(false);
  if (one && more) one->setPosition(one->getPositionX(), (one->getPositionY() + more->getPositionY()) / 2);
  if (auto* b = dynamic_cast<ui::Button*>(one)) {
    std::weak_ptr<UIController> self = weak_from_this();
    // Reacts to the end of a touch only, so one press sends one request. The weak pointer makes a
    // late touch harmless.
    b->addTouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
      if (t != ui::TouchEventType::Ended) return;
      if (auto me = std::static_pointer_cast<UIUnionInsBattleReady>(self.lock())) me->onHook();
    });
  }
  checkIsCanHook();
}

// Needs a model, at least one sweep left and an open instance. It sets the panel's visibility both
// ways, so a later update can hide it again.
void UIUnionInsBattleReady::checkIsCanHook() {
  const UnionModel* c = unionModel();
  const bool can = c && c->getCurChapterCurInsHookNums(ChapterID, insKey_) > 0 && status_ == "open";
  if (auto* btns = widget("Panel_sweep_btns")) btns->setVisible(can);
}

// Another member's running challenge stops the sweep before any price is shown. From the free VIP
// level on it is sent at once: with a free level of 5, level 5 sends and level 4 gets the dialog.
void UIUnionInsBattleReady::onHook() {
  const UnionModel* c = unionModel();
  auto ui = uiCPtr();
  if (!c) return;
  if (c->getCurChapterChlgPIf(ChapterID)) {
    showToast(getLangTxt("其他会员挑战中，请稍候再试"), ui.get());
    return;
  }
  const int freeLvl = c->getHookFreeVipLvl();
  if ((Player ? Player->getVipLvl() : 0) >= freeLvl) {
    sendHook();
    return;
  }
  const int64_t price = c->getHookCostGold();
  auto dialog = costUnionSweepDB::create(price, freeLvl, nullptr, nullptr, ui);
  std::weak_ptr<UIController> self = weak_from_this();
  // The price is captured, so the amount tested is the one the dialog showed, while the gold is
  // read at confirmation. A price of 50 passes with exactly 50 gold; 49 opens the shortage dialog
  // instead.
  dialog->setSureEvent([self, price] {
    auto me = std::static_pointer_cast<UIUnionInsBattleReady>(self.lock());
    if (!me) return;
    auto screen = me->uiCPtr();
    if (price > (Player ? Player->getEncNumByID(ERK_Gold) : 0)) {
      auto poor = costNotEnough::create(costNotEnough::kDiamonds, screen);
      if (poor && screen && screen->getLayer()) screen->getLayer()->addChild(poor, costNotEnough::kZ);
      return;
    }
    me->sendHook();
  });
  if (auto* d = Director::current(); d && d->getRunningScene()) d->getRunningScene()->addChild(dialog, costUnionSweepDB::kZ);
}

// The bar value is worked out at the moment of sending. The reply handler is empty, as the screen
// refreshes through UNION_INS_INFO_UPDATE.
void UIUnionInsBattleReady::sendHook() {
  if (UnionM) UnionM->network().onUnisOnhookReq(ChapterID, ID, barValue(), [](const nlohmann::json&) {});
}

// The challenger is looked up by chapter, not by instance, and shown only while this instance is
// open; in any other state an existing badge is removed.
void UIUnionInsBattleReady::checkHasChlgPlayer() {
  const UnionModel* c = unionModel();
  const auto who = c && status_ == "open" ? c->getCurChapterChlgPIf(ChapterID) : std::nullopt;
  if (who)
    createChlgPlayer(*who);
  else
    clearChlgPlayer();
}

void UIUnionInsBattleReady::createChlgPlayer(const UnionChlgPlayer& who) {
  clearChlgPlayer();
  auto* root = uiWidget();
  if (!root) return;
  const float w = root->getContentSize().width > 0 ? root->getContentSize().width : 1136;
  badge_ = challengerBadge::create({who.MID, who.Lvl, who.Nickname}, w);
  root->addChild(badge_, challengerBadge::kZ);
}

void UIUnionInsBattleReady::clearChlgPlayer() {
  if (badge_) badge_->removeFromParent();
  badge_.reset();
}

// The status has to be read first, because the badge, the sweep panel and the enemy HP are all
// decided from it. Without a model the last known status stays.
void UIUnionInsBattleReady::onInfoUpdate() {
  if (const UnionModel* c = unionModel()) status_ = c->getCurChapterCurInsStatus(ChapterID, insKey_);
  checkHasChlgPlayer();
  checkIsCanHook();
  refreshTimes();
  countEnemyTeam();
}

void UIUnionInsBattleReady::addListen() {
  if (!ObjNotificationM) return;
  auto* owner = uiC();
  const auto key = ListenerKey::object(this);
  std::weak_ptr<UIController> self = weak_from_this();
  auto me = [self] { return std::static_pointer_cast<UIUnionInsBattleReady>(self.lock()); };
  ObjNotificationM->addEventListener(SWEEP_SUCCESS, [] {}, key, owner);
  ObjNotificationM->addEventListener(
      INSTANCE_DISTORY_UI,
      [me] {
        if (auto s = me()) s->doClose();
      },
      key, owner);
  ObjNotificationM->addEventListener(
      UNION_INS_INFO_UPDATE,
      [me] {
        if (auto s = me()) s->onInfoUpdate();
      },
      key, owner);
}

void UIUnionInsBattleReady::goLineup() {
  UnionPvpData() = getBattleLoadingData();
  if (MenuM) MenuM->lineup(luaDefine::FMT_UNION_INS);
}

// UnionPvpData takes its copy before the data is moved to the launcher, so the two lines cannot
// change places.
void UIUnionInsBattleReady::doFight() {
  if (FmtM) FmtM->setFight(getFmtLst());
  PvpLoadingData data = getBattleLoadingData();
  UnionPvpData() = data;
  OutSideLineupParams p;
  p.uiC = uiCPtr();
  p.fmtTyp = fmtType;
  p.loadingData = std::move(data);
  outSideLineup::create(std::move(p))->numWaring();
}


// Only the player's own team is painted again here; union state is refreshed by its notification.
void UIUnionInsBattleReady::onResume() {
  UIBattleReadyControllerNewBase::onResume();
  setSelfTeam(getFmtLst());
}

// Must list the events registered in addListen, which share the key made from this object.
void UIUnionInsBattleReady::onExit() {
  UIBattleReadyControllerNewBase::onExit();
  if (!ObjNotificationM) return;
  const auto key = ListenerKey::object(this);
  for (auto ev : {SWEEP_SUCCESS, INSTANCE_DISTORY_UI, UNION_INS_INFO_UPDATE}) ObjNotificationM->removeEventListener(ev, key);
}

}  // namespace orv::app
