/*
 * Runs the world-boss screen: it binds the layout's nodes, draws the boss record and reward bands,
 * and turns touches into a fight, the ranking or a close. onEnter binds the nodes first, because
 * refresh and tick draw through those pointers. Model events call refresh, which ends in tick; the
 * ticker calls tick alone, for the state line, the clock and the fight button. A fight takes two
 * steps: fight opens the line-up check, and the WORLD_BOSS_BATTLE event reaches startBattle, which
 * tests the boss's state again. The flags entered_ and closing_ stop calls that come too late.
 */
#include "app/uitab/worldBoss/UIWorldBossController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/BattleM.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/WorldBossEvents.h"
#include "app/models/FmtM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/props/monsterprop.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/lineup/fmt/outSideLineup.h"
#include "app/uitab/worldBoss/worldBossAwardStrip.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"

namespace orv::app {

using engine::ui::TouchEventType;
namespace ui = engine::ui;

namespace {

constexpr const char* kFont = "";
// With the strip at 158 and its soul column at 100, the souls start at 258 of the 360-wide row, or
// further right when the coin amount is long.
constexpr float kAwardRowW = 360, kAwardRowH = 34, kAwardStripX = 158, kAwardSoulColumn = 100;
const engine::Color4B kBandColor{255, 222, 120, 255};

std::string wbLang(const char* text) { return getLangTxt(text); }

int64_t wbNow() { return TimeEventM ? TimeEventM->getTimes() : 0; }

// "HH:MM" of a time on the wall-clock scale, as the window shows it.
std::string wbClock(int64_t t) {
  // The second remainder keeps times before today's midnight in range: one hour before it gives
  // -3600, then 82800, which prints as 23:00.
  const int64_t midnight = TimeEventM ? TimeEventM->getSecTimeByHMS(0, 0, 0) : 0;
  const int64_t ofDay = ((t - midnight) % 86400 + 86400) % 86400;
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(ofDay / 3600), static_cast<int>(ofDay / 60 % 60));
  return text;
}

std::string wbWindowText() {
  if (!WorldBossM) return {};
  const auto [start, end] = WorldBossM->getWorldBossTime();
  return wbClock(start) + "-" + wbClock(end);
}

// Logs a missing node and returns null. The pointers taken from it are tested before use, so a
// layout that lacks one node still shows the rest.
ui::Widget* wbNode(ui::Widget* root, const char* name) {
  auto* w = root ? root->seekByNameAs<ui::Widget>(name) : nullptr;
  if (!w) logError("UIWorldBossController: the layout lacks %s", name);
  return w;
}

std::shared_ptr<ui::Text> wbText(const std::string& s, float size, engine::Color4B color, float x, float anchorX) {
  auto t = ui::Text::create(s, kFont, size);
  t->setTextColor(color);
  t->setAnchorPoint(engine::Vec2(anchorX, 0.5f));
  t->setPosition(x, kAwardRowH / 2);
  return t;
}

}  // namespace

UIWorldBossController::UIWorldBossController() = default;
UIWorldBossController::~UIWorldBossController() = default;

// Only kClosed or a missing model refuses; kSoon passes, so the screen can show the countdown to
// the start. Without a model wbWindowText is empty and the text ends at the colon.
std::optional<std::string> UIWorldBossController::closedRefusal() {
  if (WorldBossM && WorldBossM->getWorldBossStatus() != WorldBossModel::kClosed) return std::nullopt;
  return wbLang("世界BOSS尚未开启") + langMarks("，") + wbLang("每日开启时间") + langMarks("：") + wbWindowText();
}

// Hours are not wrapped at a day: 3725 gives 01:02:05 and 90000 gives 25:00:00.
std::string UIWorldBossController::countdownText(int64_t secs) {
  secs = std::max<int64_t>(secs, 0);
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(secs / 3600),
                static_cast<long long>(secs / 60 % 60), static_cast<long long>(secs % 60));
  return text;
}

// ---- entry ----

void UIWorldBossController::onEnter() {
  if (entered_) return;
  entered_ = true;
  closing_ = false;
  auto* root = uiWidget();
  if (!root) {
    logError("UIWorldBossController: the screen has no layout; nothing is built");
    return;
  }
  // The callbacks hold the screen weakly, so the layout's closures don't keep it alive, and a
  // touch after it has gone finds lock() empty and does nothing.
  std::weak_ptr<UIController> self = weak_from_this();
  back_ = PanelBackButton::create(root, [self](ui::Widget&, TouchEventType t) {
    if (t != TouchEventType::Ended) return;
    if (auto me = std::static_pointer_cast<UIWorldBossController>(self.lock())) me->close();
  });
  buildNodes();
  addListeners();
  refresh();
  startTicker();
}

// Must run before refresh. dynamic_cast leaves a member null when the node is missing or of
// another type. The title, caption and ranking button are set once here and not kept, as later
// redraws don't touch them.
void UIWorldBossController::buildNodes() {
  auto* root = uiWidget();
  name_ = dynamic_cast<ui::Text*>(wbNode(root, kBossName));
  level_ = dynamic_cast<ui::Text*>(wbNode(root, kBossLevel));
  hpBar_ = dynamic_cast<ui::LoadingBar*>(wbNode(root, kHpBar));
  hp_ = dynamic_cast<ui::Text*>(wbNode(root, kHpText));
  status_ = dynamic_cast<ui::Text*>(wbNode(root, kStatusText));
  time_ = dynamic_cast<ui::Text*>(wbNode(root, kTimeText));
  awards_ = dynamic_cast<ui::ListView*>(wbNode(root, kAwardList));
  auto_ = dynamic_cast<ui::CheckBox*>(wbNode(root, kAutoCheck));
  fightBtn_ = wbNode(root, kFightButton);
  if (auto* t = dynamic_cast<ui::Text*>(wbNode(root, kAwardTitle))) t->setString(wbLang("排名奖励"));
  if (auto* t = dynamic_cast<ui::Text*>(wbNode(root, kAutoText))) t->setString(wbLang("自动战斗"));
  if (auto* b = dynamic_cast<ui::Button*>(fightBtn_)) b->setTitleText(wbLang("挑战"));
  auto* rankBtn = dynamic_cast<ui::Button*>(wbNode(root, kRankButton));
  if (rankBtn) rankBtn->setTitleText(wbLang("伤害排行"));

  std::weak_ptr<UIController> self = weak_from_this();
  auto me = [self] { return std::static_pointer_cast<UIWorldBossController>(self.lock()); };
  if (fightBtn_)
    fightBtn_->addTouchEventListener([me](ui::Widget&, TouchEventType t) {
      if (t != TouchEventType::Ended) return;
      if (auto c = me()) c->fight();
    });
  if (rankBtn)
    rankBtn->addTouchEventListener([me](ui::Widget&, TouchEventType t) {
      if (t != TouchEventType::Ended) return;
      if (auto c = me()) c->openRank();
    });
  if (auto_) {
    // The box starts from the model's switch, so a choice made earlier shows when the screen is
    // built again.
    auto_->setSelected(WorldBossM && WorldBossM->getIsAutoFight());
    auto_->addEventListener([me](ui::CheckBox&, ui::CheckBox::EventType e) {
      if (auto c = me()) c->setAutoFight(e == ui::CheckBox::EventType::Selected);
    });
  }
}

void UIWorldBossController::addListeners() {
  auto* root = uiWidget();
  if (!ObjNotificationM || !root) return;
  std::weak_ptr<UIController> self = weak_from_this();
  // Binds one event to one method. The listener copies the weak pointer and the method pointer,
  // since these locals are gone by the time an event arrives.
  auto on = [&](std::string_view name, void (UIWorldBossController::*fn)()) {
    listeners_.listen(
        name, ListenerKey::object(this),
        [self, fn](EventData*) {
          if (auto me = std::static_pointer_cast<UIWorldBossController>(self.lock())) ((*me).*fn)();
        },
        root);
  };
  on(WORLD_BOSS_UPDATE, &UIWorldBossController::refresh);
  // A cooldown change needs no drawing path of its own; the full redraw covers it.
  on(WORLD_BOSS_CDTIME, &UIWorldBossController::refresh);
  on(WORLD_BOSS_BATTLE, &UIWorldBossController::startBattle);
  on(WORLD_BOSS_TIME_OUT, &UIWorldBossController::onTimeOut);
}

void UIWorldBossController::startTicker() {
  auto* root = uiWidget();
  std::weak_ptr<UIController> self = weak_from_this();
  // The first tick comes a full kTickSeconds after this call; refresh has already drawn the state
  // once, so the lines are not blank until then. The callback is guarded by alive_ as well as by
  // the weak pointer.
  root->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(kTickSeconds), engine::CallFunc::create(guarded(alive_, [self] {
        if (auto me = std::static_pointer_cast<UIWorldBossController>(self.lock())) me->tick();
      })))));
}

// ---- drawing ----

void UIWorldBossController::refresh() {
  if (!entered_ || !WorldBossM) return;
  const WBPubData boss = WorldBossM->getBossData();
  shown_.level = "Lv." + std::to_string(boss.BossLvl);
  // The general title stands unless the boss side's first unit has a monster row with a name that
  // is not empty.
  shown_.name = wbLang("世界BOSS");
  if (auto side = WorldBossM->getBattleData(); side && !side->HeroIf.empty())
    if (const auto* row = props::monsterprop().getProp(side->HeroIf.front().monsterID()))
      if (!row->Name.pick().empty()) shown_.name = row->Name.pick();
  // Bounds the figures before they become int64_t, as casting NaN or an oversized double is
  // undefined. MaxHP is capped at 1e15, and CurHP is held between 0 and that maximum. With 250000
  // of 1000000 the bar stands at 25 and the text reads 250000/1000000; a maximum of 0 gives 0
  // percent instead of a division by zero.
  const double maxHP = std::isfinite(boss.MaxHP) && boss.MaxHP > 0 ? std::min(boss.MaxHP, 1e15) : 0;
  const double curHP = std::isfinite(boss.CurHP) ? std::clamp(boss.CurHP, 0.0, maxHP) : 0;
  shown_.hpPercent = maxHP > 0 ? static_cast<float>(curHP / maxHP * 100) : 0;
  shown_.hp = std::to_string(static_cast<int64_t>(curHP)) + "/" + std::to_string(static_cast<int64_t>(maxHP));
  if (level_) level_->setString(shown_.level);
  if (name_) name_->setString(shown_.name);
  if (hpBar_) hpBar_->setPercent(shown_.hpPercent);
  if (hp_) hp_->setString(shown_.hp);
  // The bands depend on the boss's level, so hit-point updates at the same level leave the list
  // and its scroll position alone.
  if (awardLevel_ != boss.BossLvl) buildAwards();
  tick();
}

void UIWorldBossController::buildAwards() {
  // The kept texts and the list's rows are emptied together, so a rebuild replaces the bands
  // instead of appending to them.
  awardRanks_.clear();
  awardCoins_.clear();
  if (awards_) awards_->removeAllItems();
  if (!WorldBossM) return;
  // Remembers the level these rows belong to; refresh compares against it to decide on the next
  // rebuild.
  awardLevel_ = WorldBossM->getBossData().BossLvl;
  for (const WorldBossAwardRank& band : WorldBossM->getAwardRankLst()) {
    const std::string rank = wbLang("第") + band.Rank + wbLang("名");
    const std::string coins = WorldBossAwardStrip::amount(band.EncCoin);
    awardRanks_.push_back(band.Rank);
    awardCoins_.push_back(coins);
    // The rank and coin texts are kept even without a list node, so awardRanks and awardCoins
    // still answer.
    if (!awards_) continue;
    auto row = ui::Layout::create();
    row->setContentSize(engine::Size{kAwardRowW, kAwardRowH});
    row->addChild(wbText(rank, 20, kBandColor, 8, 0));
    // The coins and battle souls after their icons: a line that fits the
    // panel in either language.
    auto strip = WorldBossAwardStrip::create(band, 18, 24, kAwardSoulColumn);
    strip->setPosition(kAwardStripX, kAwardRowH / 2);
    row->addChild(strip);
    awards_->pushBackCustomItem(row);
  }
}

// Works out the state line and the clock line from the model's status. It is called by refresh and
// by the ticker, and returns early once onExit has cleared entered_.
void UIWorldBossController::tick() {
  if (!entered_ || !WorldBossM) return;
  const int status = WorldBossM->getWorldBossStatus();
  const auto [start, end] = WorldBossM->getWorldBossTime();
  const int64_t now = wbNow();
  std::string state, left;
  // Must be tested before the plain open case: a boss slain within the window still has the status
  // kOpen. The clock line then stays empty, as there is no end left to wait for.
  if (status == WorldBossModel::kOpen && WorldBossM->getBossIsDied()) {
    state = wbLang("世界BOSS已被击杀");
  } else if (status == WorldBossModel::kOpen) {
    state = wbLang("挑战进行中");
    // If the end has already passed but the status still says open, the difference is negative and
    // countdownText shows 00:00:00.
    left = wbLang("距离结束") + langMarks("：") + countdownText(end - now);
  } else if (status == WorldBossModel::kSoon) {
    state = wbLang("即将开启");
    left = wbLang("距离开启") + langMarks("：") + countdownText(start - now);
  } else {
    state = wbLang("世界BOSS尚未开启");
    left = wbLang("每日开启时间") + langMarks("：") + wbWindowText();
  }
  shown_.status = state;
  shown_.time = left;
  if (status_) status_->setString(state);
  if (time_) time_->setString(left);
  // The button is set on each tick, so it follows the window's start and end without a model
  // event.
  const bool enabled = fightEnabled();
  if (fightBtn_) {
    fightBtn_->setEnabled(enabled);
    fightBtn_->setBright(enabled);
  }
}

// ---- actions ----

void UIWorldBossController::fight() {
  if (!WorldBossM || closing_) return;
  // Tested again although tick disables the button: the button's state can be up to a tick old,
  // and fight is also callable directly.
  if (WorldBossM->getWorldBossStatus() != WorldBossModel::kOpen) {
    showToast(wbLang("世界BOSS尚未开启"), uiC());
    return;
  }
  if (WorldBossM->getBossIsDied()) {
    showToast(wbLang("世界BOSS已被击杀"), uiC());
    return;
  }
  // The cooldown is not part of fightEnabled, so the button stays bright during it and a tap is
  // answered with this toast.
  if (WorldBossM->getHasCDTime()) {
    showToast(wbLang("挑战冷却中"), uiC());
    return;
  }
  // No battle starts here. The line-up type chosen must match the one startBattle reads from FmtM,
  // or the player would check one line-up and fight with another.
  OutSideLineupParams p;
  p.uiC = uiCPtr();
  p.fmtTyp = FMT_WORLDBOSS_CHLG_INS;
  outSideLineup::create(std::move(p))->numWaring();
}

void UIWorldBossController::startBattle() {
  if (!WorldBossM || !BattleM || !FmtM || closing_) return;
  // Only one battle screen may run at a time. The request is dropped, not queued, so the player
  // has to start again afterwards.
  if (BattleM->screen()) {
    logInfo("UIWorldBossController: a battle is running; the boss fight waits for its end");
    return;
  }
  // Time passes between the tap and this event, so the window may have ended or the boss may have
  // been slain in the meantime.
  if (WorldBossM->getWorldBossStatus() != WorldBossModel::kOpen || WorldBossM->getBossIsDied()) {
    logInfo("UIWorldBossController: the boss is not open to a fight; nothing starts");
    return;
  }
  std::optional<battle::SideBattleData> mine = FmtM->getBattleData(FMT_WORLDBOSS_CHLG_INS);
  std::optional<battle::SideBattleData> boss = WorldBossM->getBattleData();
  // Both sides must exist and hold at least one unit. This also makes the dereferences in the
  // battle call valid.
  if (!mine || mine->HeroIf.empty() || !boss || boss->HeroIf.empty()) {
    logError("UIWorldBossController: the sides of the boss fight cannot be built; nothing is fought");
    return;
  }
  // The battle screen reports a kind above 0 as a half-PvP fight, which the
  // server does not answer for the boss; the boss's own report goes with
  // the PvE kind on its instance.
  battle::BattleParams params;
  params.PvpType = EPVP_PVEIns;
  params.insID = {luaDefine::WORLDBOSS_INS_ID, 0};
  params.enemyHPMP = WorldBossM->getBossIf();
  // The sides and the parameters are moved out, so mine, boss and params must not be read after
  // this call.
  BattleM->battle(std::move(*mine), std::move(*boss), std::move(params));
}

// Writes the model first and then the box, so a call that does not come from the box leaves both
// showing the same value.
void UIWorldBossController::setAutoFight(bool on) {
  if (WorldBossM) WorldBossM->setIsAutoFight(on);
  if (auto_) auto_->setSelected(on);
}

void UIWorldBossController::openRank() {
  if (!closing_ && MenuM) MenuM->clickWorldBossRank();
}

void UIWorldBossController::onTimeOut() { close(); }

// The back button and the time-out event can both arrive, so closing_ is set before the screen is
// destroyed and a second call does nothing. It also turns off fightEnabled, fight, startBattle and
// openRank until the next onEnter.
void UIWorldBossController::close() {
  if (closing_) return;
  closing_ = true;
  if (auto* c = uiC(); c && ScenesM) ScenesM->destroyCCSUI(c->getRealName());
}

// Clearing entered_ makes a late refresh or tick return before it touches a node. shown_ is kept,
// so the text getters still give the last values drawn.
void UIWorldBossController::onExit() {
  if (!entered_) return;
  entered_ = false;
  listeners_.removeAll();
  // The nodes go with the layout.
  name_ = level_ = hp_ = status_ = time_ = nullptr;
  hpBar_ = nullptr;
  awards_ = nullptr;
  auto_ = nullptr;
  fightBtn_ = nullptr;
}

// ---- read by tests ----

std::string UIWorldBossController::levelText() const { return shown_.level; }
std::string UIWorldBossController::nameText() const { return shown_.name; }
std::string UIWorldBossController::hpText() const { return shown_.hp; }
float UIWorldBossController::hpPercent() const { return shown_.hpPercent; }
std::string UIWorldBossController::statusText() const { return shown_.status; }
std::string UIWorldBossController::timeText() const { return shown_.time; }
std::vector<std::string> UIWorldBossController::awardRanks() const { return awardRanks_; }
std::vector<std::string> UIWorldBossController::awardCoins() const { return awardCoins_; }
bool UIWorldBossController::autoFightShown() const { return entered_ && auto_ && auto_->isSelected(); }
// The one rule for the button: the window is open, the boss is alive and the screen is not
// closing. Without a model it is false.
bool UIWorldBossController::fightEnabled() const {
  return WorldBossM && WorldBossM->getWorldBossStatus() == WorldBossModel::kOpen && !WorldBossM->getBossIsDied() &&
         !closing_;
}

}  // namespace orv::app
