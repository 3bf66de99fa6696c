// The battle screen with a fixture's units that lack skill rows: a unit
// with text rows but no mechanics rows gets its skill views (skill 1 read
// from the first skill level) with a reach of 200 and plays its phases
// without an area, its battle unit deals physical
// damage and each missing row is told once; a unit of a model neither table
// knows gets no skill view and keeps the reach it was made with.
#include "BattleFixture.h"

#include <algorithm>
#include <string>

#include "app/battle/hero/BHero.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "app/uitab/uiBattle/skill/BSkillView.h"
#include "support/CheckoutPaths.h"

namespace orv::app::battlem_test {
namespace {

// The model whose mechanics rows the fixture leaves out, and one with no rows.
constexpr int kTextOnlyModel = 10002, kRowlessModel = 10011;

class RowlessUnitView : public BattleFixture {
 protected:
  // The skirmish fixture's tables without the mechanics rows of one model.
  void useTablesWithoutMechanicsOf(int model) {
    std::ifstream in(orv::test::battleSkirmishFixture());
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json skills = nlohmann::json::parse(text.str())["skills"];
    nlohmann::json& data = skills["skilldataprop"];
    std::size_t heroCol = 0;
    for (std::size_t i = 0; i < data["columns"].size(); ++i)
      if (data["columns"][i]["name"] == "HeroID") heroCol = i;
    nlohmann::json kept = nlohmann::json::array();
    for (const auto& row : data["rows"])
      if (row[heroCol] != model) kept.push_back(row);
    data["rows"] = kept;
    FieldReader r("rowless fixture");
    auto tables = readBattleSkillTables(skills, r);
    ASSERT_TRUE(tables) << r.fault();
    BattleM->setSkillTables(tables);
  }
  std::shared_ptr<UIBHero> enemyAt(int fmt) {
    const auto& lst = screen()->player2()->heroLst();
    auto it = lst.find(fmt);
    return it == lst.end() ? nullptr : it->second;
  }
  int linesWith(const std::string& part) const {
    const auto& lines = logs.lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
};

TEST_F(RowlessUnitView, UnitsWithoutMechanicsRowsReach200PlayTheirPhasesAndAreToldOncePerKey) {
  ASSERT_NO_FATAL_FAILURE(connect());
  ASSERT_NO_FATAL_FAILURE(useTablesWithoutMechanicsOf(kTextOnlyModel));
  SideBattleData enemies = enemySide({1, 2});
  enemies.HeroIf[1].SkillLv[0] = 1;  // 10002 with its skill 1 open
  UnitBattleData bare = monster(kRowlessModel, 3);
  bare.SkillLv[0] = 1;
  enemies.HeroIf.push_back(bare);
  BattleM->battle(mySide({1}), enemies, paramsOf(EPVP_PVEIns), {});
  load();
  ASSERT_TRUE(BattleM->session().running());
  BattleM->unscheduleCliRun();
  runFor(0.2);

  // The battle side: one line for each text row without its mechanics row,
  // one for the unit without any rows; both strike as physical attackers.
  EXPECT_EQ(linesWith("hero 10002 skill 0 has a text row but no mechanics row"), 1);
  EXPECT_EQ(linesWith("hero 10002 skill 1 has a text row but no mechanics row"), 1);
  EXPECT_EQ(linesWith("hero 10011 has no skill rows"), 1);
  for (int fmt : {2, 3}) {
    const BHero* u = BattleM->session().getHero(0, fmt);
    ASSERT_NE(u, nullptr) << fmt;
    EXPECT_EQ(u->normalAPMType(), 1) << fmt;
  }

  // The views: the model with rows takes its normal attack's reach.
  auto withRows = enemyAt(1);
  ASSERT_TRUE(withRows);
  ASSERT_TRUE(withRows->skillVLst().count(0));
  ASSERT_NE(withRows->skillVLst().at(0)->skillD(), nullptr);
  EXPECT_EQ(withRows->aRang(), withRows->skillVLst().at(0)->skillD()->ARang);

  auto textOnly = enemyAt(2);
  ASSERT_TRUE(textOnly);
  ASSERT_TRUE(textOnly->skillVLst().count(0));
  EXPECT_EQ(textOnly->skillVLst().at(0)->skillD(), nullptr);
  ASSERT_TRUE(textOnly->skillVLst().count(1));  // skill 1, from the first of the skill levels
  EXPECT_EQ(textOnly->skillVLst().at(1)->skillD(), nullptr);
  EXPECT_EQ(textOnly->aRang(), UIBHero::kDefaultARang);

  auto rowless = enemyAt(3);
  ASSERT_TRUE(rowless);
  EXPECT_TRUE(rowless->skillVLst().empty());
  EXPECT_TRUE(rowless->skillPreAViewLst().empty());
  EXPECT_EQ(rowless->aRang(), UIBHero::kStartARang);

  // Each phase of each skill reaches the views without a row behind them.
  for (const auto& unit : {textOnly, rowless})
    for (int sid : {0, 1}) {
      SCOPED_TRACE(unit->getFIdx() * 10 + sid);
      NPreAttack pre;
      pre.PID = unit->getPID();
      pre.ID = unit->getFIdx();
      pre.TID = 1;
      pre.SID = sid;
      pre.Dir = -1;
      pre.Pos = {600, 150};
      pre.MPos = BPos{700, 150};
      screen()->net()->deal(pre);
      runFor(0.1);
      NMidAttack mid;
      mid.PID = unit->getPID();
      mid.ID = unit->getFIdx();
      mid.SID = sid;
      mid.Dir = -1;
      mid.Pos = {600, 150};
      screen()->net()->deal(mid);
      runFor(0.1);
      NLastAttack last;
      last.PID = unit->getPID();
      last.ID = unit->getFIdx();
      last.TID = 1;
      last.SID = sid;
      last.Dir = -1;
      last.Pos = {700, 150};
      screen()->net()->deal(last);
      runFor(0.2);
    }
  EXPECT_EQ(enemyAt(2), textOnly);
  EXPECT_EQ(enemyAt(3), rowless);
}

}  // namespace
}  // namespace orv::app::battlem_test
