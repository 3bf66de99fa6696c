/*
 * Turns a task's goto type and target numbers into the call that opens the matching screen. run
 * looks the type up in a table, unpacks up to two numbers from the target and hands them to the
 * action together with the control the player started from. Actions use MenuM without testing it,
 * because run refuses to call them while it is null. Elite stages and hero chapters first pass
 * eliteGate, which stops them with a toast until normal progress is far enough.
 */
#include "app/uitab/task/gotoDefine.h"

#include <map>
#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/instance/InsM.h"
#include "app/models/task/taskObj.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/uitab/battlePrepare/BattleReadyEntry.h"
#include "base/Log.h"
#include "engine/core/Director.h"

namespace orv::app::gotoDefine {

using namespace luaDefine;
using Args = Menu::ScreenArgs;

namespace {

constexpr int kGoodsSourceDepth = 999;
constexpr const char* kEliteGateText = "普通本通关第一章节后开放";

ScreenLayerPtr layerOf(UIControl* starter) { return starter ? starter->getLayer() : nullptr; }

// The chapter map closes by taking its whole layer (its back button, and its
// replacement by a newer map). Over a task screen that is meant: the player
// leaves both. The main city is the base every screen stands over, so a map
// started from it gets a layer of its own, above the city, and closing it
// shows the city again.
ScreenLayerPtr mapLayerOf(UIControl* starter) {
  auto city = screenGlobals().MaincityUIC.lock();
  if (city && starter == city.get()) return nullptr;
  return layerOf(starter);
}

const nlohmann::json kTask = {{"isTask", true}};

void openInstance(UIControl* starter, std::optional<int64_t> id, std::optional<int64_t> sub) {
  if (!id) {
    logError("gotoDefine: an instance task without its instance opens nothing");
    return;
  }
  // Ids up to and including ELITE_BASE_ID skip the gate; a higher one must pass it before the
  // battle screen opens.
  if (*id > luaDefine::ELITE_BASE_ID && !eliteGate()) return;
  openBattleReady({static_cast<int>(*id), static_cast<int>(sub.value_or(0)), 0}, layerOf(starter));
}

void openGoodsSource(UIControl* starter, std::optional<int64_t> goods, std::optional<int64_t>) {
  if (!goods) {
    logError("gotoDefine: a goods task without its goods opens nothing");
    return;
  }
  auto panel = MenuM->makePopup(menu_entry::GoodsSource, starter, Args::array({*goods}));
  if (!panel) return;
  // The panel still has to be attached to something. Without a starter's layer it goes onto the
  // running scene, and without a scene it isn't added at all.
  engine::NodePtr layer = layerOf(starter);
  if (!layer) {
    auto* d = engine::Director::current();
    if (d && d->getRunningScene()) layer = d->getRunningScene()->shared_from_this();
  }
  if (layer) layer->addChild(panel, kGoodsSourceDepth);
}

void openChapters(UIControl* starter, std::optional<int64_t> elite, std::optional<int64_t>) {
  // Here the first target number is a flag: absent or 0 means the normal chapters, anything else
  // the hero ones.
  const bool isHero = elite.value_or(0) != 0;
  if (isHero && !eliteGate()) return;
  MenuM->clickInstance(mapLayerOf(starter), {{"isTask", true}, {"isHero", isHero}});
}

void openChapterStars(UIControl* starter, std::optional<int64_t> chapter, std::optional<int64_t>) {
  // A copy, because kTask is shared by other actions. chapID is added only when the target names a
  // chapter.
  nlohmann::json params = kTask;
  if (chapter) params["chapID"] = *chapter;
  MenuM->clickInstance(mapLayerOf(starter), params);
}

const std::map<int, Action>& table() {
  // Built at the first call and kept unchanged until the program ends, so the pointers getEvent
  // hands out stay valid.
  static const std::map<int, Action> kActions = {
      {TASK_GOTO_TYP_INS, openInstance},
      {TASK_GOTO_TYP_GOODSSOURCE, openGoodsSource},
      {TASK_GOTO_TYP_TOWER, [](UIControl*, auto, auto) { MenuM->clickClimbTower(); }},
      {TASK_GOTO_TYP_ALTAR, [](UIControl*, auto, auto) { MenuM->clickAltar(); }},
      {TASK_GOTO_TYP_BUYGOLD, [](UIControl* s, auto, auto) { MenuM->clickTouchGold(s); }},
      {TASK_GOTO_TYP_HERO, [](UIControl*, auto, auto) { MenuM->heroPanel(nullptr, kTask); }},
      {TASK_GOTO_TYP_WORLDCHAT, [](UIControl*, auto, auto) { MenuM->clickChat(); }},
      {TASK_GOTO_TYP_SIGNINDAYS, [](UIControl*, auto, auto) {}},
      {TASK_GOTO_TYP_ARENA, [](UIControl*, auto, auto) { MenuM->clickArena(); }},
      {TASK_GOTO_TYP_LADDER, [](UIControl*, auto, auto) { MenuM->clickFreePK(); }},
      {TASK_GOTO_TYP_INSCHAPTER, openChapterStars},
      {TASK_GOTO_TYP_REPUTATION, [](UIControl*, auto, auto) { MenuM->clickQuartermaster(nullptr, kTask); }},
      {TASK_GOTO_TYP_ANY_INS, openChapters},
      {TASK_GOTO_TYP_FRIEND, [](UIControl*, auto, auto) { MenuM->clickFriend(); }},
      {TASK_GOTO_TYP_ESCORT, [](UIControl* s, auto, auto) { MenuM->clickLadder(s); }},
      {TASK_GOTO_TYP_SPE_INS, [](UIControl*, auto, auto) { MenuM->clickLifestream(); }},
      {TASK_GOTO_MID_SPE_INS, [](UIControl*, auto, auto) { MenuM->clickMidSpeIns(); }},
      {TASK_GOTO_UNION_CONTRIBUTE, [](UIControl*, auto, auto) { MenuM->clickUnion(); }},
      {TASK_GOTO_MINE, [](UIControl*, auto, auto) { MenuM->clickMine(); }},
      {TASK_GOTO_WORLDBOSS, [](UIControl*, auto, auto) { MenuM->clickWorldBoss(); }},
      {TASK_GOTO_WS,
       [](UIControl*, auto, auto) {
         if (!wushuangM) return;
         // The callback may run after this action has returned, so it tests MenuM again instead of
         // relying on the test in run.
         wushuangM->openWushuang([] {
           if (MenuM) MenuM->clickWushuang();
         });
       }},
  };
  return kActions;
}

}  // namespace

const Action* getEvent(int gotoType) {
  auto it = table().find(gotoType);
  return it == table().end() ? nullptr : &it->second;
}

bool eliteGate() {
  const auto next = InsM ? InsM->getNextNormalIns() : std::nullopt;
  // The gate is open when there is no next normal stage to compare, or when its id is past the
  // threshold. With a threshold of 1010, a next stage of 1010 keeps it closed and 1011 opens it.
  if (!next || !next->id || *next->id > CampaignModel::heroInstOpenIID()) return true;
  auto task = screenGlobals().TaskUIC.lock();
  if (MenuM) MenuM->toast(getLangTxt(kEliteGateText), task.get());
  return false;
}

// True means an action was found and called, not that a screen opened: a closed gate or a missing
// target number still ends in true.
bool run(const taskObj& task, UIControl* starter) {
  const auto type = task.getGotoEvent();
  const Action* action = type ? getEvent(*type) : nullptr;
  if (!action || !MenuM) return false;
  std::optional<int64_t> first, second;
  // A target of one entry, 12, gives first 12 and leaves second empty; entries after the second
  // aren't read.
  if (const auto& target = task.getGotoTab()) {
    if (!target->entries.empty()) first = target->entries[0];
    if (target->entries.size() > 1) second = target->entries[1];
  }
  (*action)(starter, first, second);
  return true;
}

}  // namespace orv::app::gotoDefine
