// The line-up screen's arena defence and climb tower against the built
// server, one server for both roads. The arena defence opens on the saved
// five; a drag swaps two figures and a hero is replaced by taps; OK saves
// it under the defence's formation type, the screen closes posting
// ARENA_FMT_CHANGE, and a fresh login brings the new defence back. The
// tower's line-up shows the run's health the server sent: bars on the
// figures and the portraits, a fallen hero grey in the list and refused
// when tapped; a hero added and back keep the run's line-up at the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/events/ArenaEvents.h"
#include "app/common/events/LineUpEvents.h"
#include "app/devworld/ShotKeeper.h"
#include "app/login/DevServerClient.h"
#include "app/models/FmtM.h"
#include "app/models/Player.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/network/MsgID.h"
#include "app/uitab/lineup/LineupDef.h"
#include "app/uitab/lineup/fmt/inSideLineup.h"
#include "app/uitab/lineup/selectHero/listViewCtrl.h"
#include "app/uitab/lineup/ui/heroFmtView.h"
#include "app/uitab/lineup/ui/lineupController.h"
#include "app/uitab/lineup/upHero/lineupBones.h"
#include "app/uitab/lineup/upHero/styleBox.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/ListView.h"

namespace orv::app::lineup_road_modes {
namespace {

using Json = nlohmann::json;
using Slots = std::map<int, int>;  // slot -> hero

class LineupModesRoad : public SharedServerRoad<LineupModesRoad> {
 protected:
  LineupModesRoad() : SharedServerRoad(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(takeServer());
    ASSERT_NO_FATAL_FAILURE(enterMainCity());
    for (auto e : {ARENA_FMT_CHANGE, LINEUP_SHOW_MES})
      ObjNotificationM->addEventListener(
          e, [this, e](EventData* d) { posted.emplace_back(std::string(e), d ? *d : Json()); }, "lineup_road_modes");
  }

  // Opens the mode's screen the way its callers do and waits until the
  // saved figures stand and the list takes taps.
  std::shared_ptr<lineupController> open(int mode) {
    auto ui = MenuM->lineup(mode);
    EXPECT_TRUE(ui);
    if (!ui) return nullptr;
    screenName = ui->getRealName();
    auto c = std::dynamic_pointer_cast<lineupController>(ui->controllerPtr());
    EXPECT_TRUE(c);
    if (!c) return nullptr;
    EXPECT_TRUE(until([&] { return c->built(); }, 30.0, 1.0 / 24));
    waitGridAtRest();
    return c;
  }
  // Frames until no icon flies and every figure is built.
  void waitGridAtRest() {
    runFor(0.5, 1.0 / 24);
    EXPECT_TRUE(until(
        [&] {
          if (lineupIconMoving()) return false;
          auto* g = grid();
          if (!g) return false;
          for (const auto& [k, f] : g->figures())
            if (!f->built()) return false;
          return true;
        },
        30.0, 1.0 / 24));
    runFor(0.5, 1.0 / 24);
  }
  bool isOpen() const { return !screenName.empty() && ScenesM->screenOf(screenName) != nullptr; }
  lineupController* controller() const {
    auto ui = isOpen() ? ScenesM->screenOf(screenName) : nullptr;
    return ui ? dynamic_cast<lineupController*>(ui->getControler()) : nullptr;
  }
  styleBox* grid() const {
    auto* c = controller();
    return c && c->fmtView() ? c->fmtView()->getStyleBox() : nullptr;
  }
  Slots shown() const {
    Slots out;
    if (auto* g = grid())
      for (const auto& [k, f] : g->figures()) out[k] = f->id();
    return out;
  }
  static Slots inModel() {
    Slots out;
    if (inSideLineup* m = lineupModel())
      for (int k = 1; k <= kLineUpSlots; ++k)
        if (const SlotRecord* r = m->getFmt().slot(k).record()) out[k] = r->HeroID;
    return out;
  }
  static Slots heroesOf(const LineUp& l) {
    Slots out;
    for (int k = 1; k <= kLineUpSlots; ++k)
      if (const SlotRecord* r = l.slot(k).record()) out[k] = r->HeroID;
    return out;
  }
  static Slots heroesOf(const Json& serverSlots) {
    Slots out;
    if (!serverSlots.is_array()) return out;
    for (size_t k = 0; k < serverSlots.size(); ++k)
      if (int hero = serverSlots[k].value("HeroID", 0)) out[static_cast<int>(k) + 1] = hero;
    return out;
  }
  // The line-up the server keeps under that formation type.
  Slots serverLineUp(int fmtType) {
    const Json rec = serverPlayer();
    for (const Json& e : rec["FmtIf"]["FmtIf"])
      if (e.value("FmtType", -1) == fmtType) return heroesOf(e["HeroIf"]);
    return {};
  }
  // The list's own-hero tab and an icon on it.
  static listViewCtrl* list() { return LINEUP_DEF ? LINEUP_DEF->SELHEROLSTCTRL.get() : nullptr; }
  static selectHero::heroIcon* iconOf(int hero) {
    return list() ? list()->icon(sortHeroLst::kTabAll, Player->getID(), hero) : nullptr;
  }
  // The own heroes of the list's first row, in their order.
  static std::vector<int> firstRow() {
    std::vector<int> out;
    if (!list() || list()->rows(sortHeroLst::kTabAll).empty()) return out;
    for (const auto& e : list()->rows(sortHeroLst::kTabAll).front()->params)
      if (const int* id = std::get_if<int>(&e)) out.push_back(*id);
    return out;
  }
  static engine::Vec2 centreOf(const lineupBones& f) { return f.convertToWorldSpace({70, 70}); }
  void drag(engine::Vec2 from, engine::Vec2 to) {
    touch(engine::TouchPhase::Began, from.x, from.y);
    frame(1.0 / 24);
    touch(engine::TouchPhase::Moved, (from.x + to.x) / 2, (from.y + to.y) / 2);
    frame(1.0 / 24);
    touch(engine::TouchPhase::Moved, to.x, to.y);
    touch(engine::TouchPhase::Ended, to.x, to.y);
  }
  int count(std::string_view name) const {
    int n = 0;
    for (const auto& [e, payload] : posted) n += e == name;
    return n;
  }
  static double barShare(iconPart::progressBar* bar) { return bar ? bar->fill().getScaleX() : -1; }

  std::string screenName;
  std::vector<std::pair<std::string, Json>> posted;
  ShotKeeper shots{*director, "lineup-modes-road-shots"};
};

TEST_F(LineupModesRoad, TheArenaDefenceIsRearrangedSavedUnderItsTypeAndComesBackAtTheNextLogin) {
  const Slots saved = heroesOf(FmtM->getArenaDes());
  ASSERT_EQ(saved, (Slots{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {6, 5}})) << "the fixture's defence of five";
  const Slots campaign = serverLineUp(FMT_NORMAL_INS);
  auto c = open(LINEUP_TYPE_WAR);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->okKind(), OK_BTN_TYP_SAVE);
  EXPECT_EQ(shown(), saved);
  EXPECT_EQ(inModel(), saved);
  const auto [placed, maximum] = lineupModel()->getHeroNum();
  EXPECT_EQ(placed, 5);
  EXPECT_EQ(c->fmtView()->getFmtRateLab()->getString(), "5/" + std::to_string(maximum));

  // A drag from the front figure of slot 3 onto that of slot 6 swaps the two.
  drag(centreOf(*grid()->figureAt(3)), centreOf(*grid()->figureAt(6)));
  waitGridAtRest();
  Slots want = saved;
  std::swap(want[3], want[6]);
  EXPECT_EQ(inModel(), want);
  EXPECT_EQ(shown(), want);
  EXPECT_TRUE(lineupManual());

  // A tap on the figure now in slot 6 takes its hero off; a tap on a hero
  // of the list's first row that is not on the defence puts that one on.
  int newcomer = 0;
  for (int hero : firstRow())
    if (iconOf(hero) && !iconOf(hero)->isSelect()) newcomer = hero;
  ASSERT_NE(newcomer, 0);
  const int leaving = want[6];
  const engine::Vec2 at = centreOf(*grid()->figureAt(6));
  tap(at.x, at.y);
  waitGridAtRest();
  want.erase(6);
  EXPECT_EQ(inModel(), want);
  EXPECT_EQ(shown(), want);
  tapNode(*iconOf(newcomer));
  waitGridAtRest();
  const Slots edited = inModel();
  EXPECT_EQ(edited.size(), 5u);
  EXPECT_EQ(shown(), edited);
  int newcomers = 0;
  for (const auto& [k, hero] : edited) newcomers += hero == newcomer;
  EXPECT_EQ(newcomers, 1);
  for (const auto& [k, hero] : edited) EXPECT_NE(hero, leaving) << k;
  EXPECT_TRUE(iconOf(newcomer)->isSelect());
  EXPECT_GT(shots.keep("lineup-arena-defence.png", engine::Rect(60, 40, 580, 520)), 30u);
  // The list stands in the right half, beside the formation, not under it.
  EXPECT_GE(list()->list(sortHeroLst::kTabAll)->convertToWorldSpace({0, 0}).x, 640);
  EXPECT_GT(shots.keep("lineup-arena-defence.png", engine::Rect(710, 100, 350, 440)), 30u);

  // OK saves: the server answers under the defence's type, the screen
  // closes and tells the arena.
  std::optional<MsgData> ack;
  NetworkM->regExtCB(MsgID::msgid_P_FMT_ACK, [&](MsgData& a) { ack = a; });
  tapNode(*c->okButton());
  ASSERT_TRUE(until([&] { return ack.has_value() && !isOpen(); }, 30.0, 1.0 / 24));
  EXPECT_EQ(ack->value("ErrCode", -1), 0);
  EXPECT_EQ(ack->value("FmtType", -1), FMT_ARENA_DES_INS);
  EXPECT_EQ(count(ARENA_FMT_CHANGE), 1);
  EXPECT_EQ(heroesOf(FmtM->getArenaDes()), edited);
  EXPECT_EQ(serverLineUp(FMT_ARENA_DES_INS), edited);
  EXPECT_EQ(serverLineUp(FMT_NORMAL_INS), campaign) << "no other line-up changed";

  // A fresh login brings the new defence back.
  ASSERT_NO_FATAL_FAILURE(logInAgain());
  EXPECT_EQ(heroesOf(FmtM->getArenaDes()), edited);
}

TEST_F(LineupModesRoad, TheTowerShowsTheRunsHealthGreysAFallenHeroAndKeepsItsLineUpAtTheServer) {
  // The run's records came with the enter-game record.
  const UnitHpMp* fallen = ClimbTowerM->getHeroIfByID(19);
  ASSERT_TRUE(fallen);
  EXPECT_EQ(fallen->CurHP, 0);
  const Slots saved{{1, 1}, {3, 2}, {5, 3}};
  ASSERT_EQ(heroesOf(FmtM->getClimb()), saved);

  auto c = open(LINEUP_TYPE_CLIMBTOWER);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->okKind(), OK_BTN_TYP_SAVE);
  EXPECT_EQ(shown(), saved);
  // Hurt heroes' bars are their share of health; a hero without a record is whole.
  const std::map<int, double> share{{1, 1800.0 / 3000}, {3, 600.0 / 2400}, {5, 1.0}};
  for (const auto& [slot, want] : share) {
    SCOPED_TRACE(slot);
    lineupBones* f = grid()->figureAt(slot);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->hasBars());
    EXPECT_NEAR(barShare(f->hpBar()), want, 1e-6);
  }
  // In the list's first row the fallen hero's portrait is grey with its
  // mark and no bars, a hurt one's carries its share, an unhurt one's is whole.
  const std::vector<int> top = firstRow();
  ASSERT_EQ(std::count(top.begin(), top.end(), 19), 1);
  ASSERT_EQ(std::count(top.begin(), top.end(), 38), 1);
  ASSERT_TRUE(until([&] { return iconOf(19) && iconOf(38) && iconOf(47); }, 10.0, 1.0 / 24));
  selectHero::heroIcon* dead = iconOf(19);
  EXPECT_TRUE(dead->isDead());
  ASSERT_TRUE(dead->deadLabel());
  EXPECT_TRUE(dead->deadLabel()->isVisible());
  EXPECT_FALSE(dead->uiMap().hp);
  EXPECT_NEAR(barShare(iconOf(38)->uiMap().hp.get()), 900.0 / 3600, 1e-6);
  EXPECT_NEAR(barShare(iconOf(47)->uiMap().hp.get()), 1.0, 1e-6);
  EXPECT_FALSE(iconOf(38)->isDead());
  EXPECT_GT(shots.keep("lineup-tower-bars.png", engine::Rect(60, 40, 580, 520)), 30u);
  EXPECT_GT(shots.keep("lineup-tower-bars.png", engine::Rect(710, 100, 350, 440)), 30u);

  // A tap on the fallen hero is refused with its message.
  tapNode(*dead);
  waitGridAtRest();
  EXPECT_EQ(inModel(), saved);
  EXPECT_EQ(shown(), saved);
  EXPECT_FALSE(dead->isSelect());
  ASSERT_EQ(count(LINEUP_SHOW_MES), 1);
  EXPECT_EQ(posted.back().second.value("type", 0), selectHero::heroIcon::kShowDead);

  // A hurt hero joins with its bar; back keeps the run's line-up.
  tapNode(*iconOf(38));
  waitGridAtRest();
  const Slots edited = inModel();
  ASSERT_EQ(edited.size(), 4u);
  EXPECT_EQ(shown(), edited);
  for (const auto& [k, hero] : edited)
    if (hero == 38) {
      EXPECT_NEAR(barShare(grid()->figureAt(k)->hpBar()), 900.0 / 3600, 1e-6);
    }
  EXPECT_TRUE(iconOf(38)->isSelect());
  std::optional<MsgData> ack;
  NetworkM->regExtCB(MsgID::msgid_P_FMT_ACK, [&](MsgData& a) { ack = a; });
  ASSERT_TRUE(c->backButton());
  tapNode(*c->backButton());
  ASSERT_TRUE(until([&] { return ack.has_value() && !isOpen(); }, 30.0, 1.0 / 24));
  EXPECT_EQ(ack->value("ErrCode", -1), 0);
  EXPECT_EQ(ack->value("FmtType", -1), FMT_CLIMB_INS);
  EXPECT_EQ(serverLineUp(FMT_CLIMB_INS), edited);
  EXPECT_EQ(heroesOf(FmtM->getClimb()), edited);
  EXPECT_EQ(count(ARENA_FMT_CHANGE), 0);
}

}  // namespace
}  // namespace orv::app::lineup_road_modes
