// The talent model: the allowances and the hint marker, the reset prices,
// the own battle data, the learn-or-upgrade update, the lock texts, talents
// not learned, the reputation level, and sections that cannot be read.
#include <gtest/gtest.h>

#include "app/common/LangM.h"
#include "app/common/events/TalentEvents.h"
#include "app/models/evil/EvilM.h"
#include "app/roster/RosterFixture.h"
#include "support/LogCapture.h"

namespace orv::app::roster_test {
namespace {

using Talents = RosterFixture;

json bagOf(std::initializer_list<std::pair<int, int>> entries) {
  json bag = json::array();
  for (auto [id, lvl] : entries) bag.push_back({{"ID", id}, {"Lvl", lvl}});
  return bag;
}

constexpr int64_t kToday = 1767225600;

TEST_F(Talents, TheMarkerLightsWhileFewerAreSelectedThanAllowedAndLearned) {
  struct Case {
    int level;
    std::vector<int> selection;
    json bag;
    int allowed;
    bool light;
  };
  const json threeLearned = bagOf({{10, 3}, {12, 1}, {13, 2}});
  const Case cases[] = {
      {1, {}, threeLearned, 0, false},
      {10, {0, 0}, threeLearned, 0, false},
      {10, {10}, threeLearned, 0, true},  // more selected than allowed, fewer than learned
      {11, {0}, threeLearned, 1, true},
      {29, {10}, threeLearned, 1, false},
      {30, {10}, threeLearned, 2, true},
      {34, {10, 12}, threeLearned, 2, false},
      {30, {10}, bagOf({{10, 3}}), 2, false},                    // one learned
      {34, {10}, bagOf({{10, 3}, {12, 0}, {13, 0}}), 2, false},  // level 0 is not learned
      {35, {10, 12}, threeLearned, 3, true},
  };
  record({TALENT_BAG_DONATE_LIGHT});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.selection.size() << " slots");
    enter(c.level);
    talentM->init({{"TltSklBag", c.bag}, {"Num", c.bag.size()}, {"SelTltSkls", c.selection}});
    posted.clear();
    int selected = 0;
    for (int id : c.selection) selected += id != 0;
    EXPECT_EQ(talentM->skillRedLightTest(), std::make_pair(selected, c.allowed));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].payload.value("isLight", json()), c.light);
  }
  // Before the first fill and after a clear: nothing, and no post.
  posted.clear();
  talentM->clear();
  EXPECT_EQ(talentM->skillRedLightTest(), std::nullopt);
  EXPECT_TRUE(posted.empty());
}

TEST_F(Talents, TheResetPriceFollowsTheResetsOfTheServerDay) {
  struct Case {
    const char* label;
    json section;
    int64_t resetsToday;
    int64_t nextPrice;
  };
  const Case cases[] = {
      {"never reset", json::object(), 0, 20000},
      {"five on an earlier day", {{"ReTime", kToday - 2 * 86400}, {"ResetTltPNum", 5}}, 0, 20000},
      {"two today", {{"ReTime", kToday}, {"ResetTltPNum", 2}}, 2, 20000},
      {"three today", {{"ReTime", kToday}, {"ResetTltPNum", 3}}, 3, 30000},
      {"six today", {{"ReTime", kToday}, {"ResetTltPNum", 6}}, 6, 50000},
      {"a count without a time", {{"ResetTltPNum", 4}}, 0, 20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    talentM->init(c.section);
    EXPECT_EQ(talentM->getResetNum(), c.resetsToday);
    EXPECT_EQ(talentM->getNextResetCost(), c.nextPrice);
  }
  // A reset stores its fields and the selection and rebuilds the learned list.
  talentM->init({{"TltSklBag", bagOf({{10, 3}})}, {"Num", 1}, {"SelTltSkls", {10}}});
  talentM->resetTalent({{"CurTltP", 9}, {"Num", 1}, {"TltSklBag", bagOf({{4, 1}})}, {"ReTime", kToday},
                        {"ResetTltPNum", 1}, {"SelTltSkls", {0, 0}}});
  EXPECT_EQ(talentM->getTalPoint(), 9);
  EXPECT_EQ(talentM->getResetNum(), 1);
  EXPECT_EQ(talentM->getSeltal(), (std::vector<int>{0, 0}));
  EXPECT_EQ(talentM->getTalentList().size(), 1u);
  EXPECT_TRUE(talentM->getTalentList().count(4));
}

TEST_F(Talents, TheOwnBattleDataCountsEverySlotAndListsTheLearnedSelection) {
  EXPECT_EQ(talentM->getBattleData(), TalentBattleData{});  // before the first fill
  struct Case {
    const char* label;
    std::vector<int> selection;
    json bag;
    TalentBattleData data;
  };
  const Case cases[] = {
      {"six slots, the third filled", {0, 0, 7, 0, 0, 0}, bagOf({{7, 4}}), {6, {{7, 4}}}},
      {"a selected id not learned", {7, 12}, bagOf({{7, 4}}), {2, {{7, 4}}}},
      {"slot order, not bag order", {12, 7}, bagOf({{7, 4}, {12, 1}}), {2, {{12, 1}, {7, 4}}}},
      {"no selection", {}, bagOf({{7, 4}}), {0, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    talentM->init({{"TltSklBag", c.bag}, {"Num", c.bag.size()}, {"SelTltSkls", c.selection}});
    EXPECT_EQ(talentM->getBattleData(), c.data);
  }
  std::vector<SelectedTalent> sel = talentM->getSelTltSkls();
  EXPECT_TRUE(sel.empty());
  talentM->changeTalent({{"SelTltSkls", {0, 7, 99}}});
  EXPECT_EQ(talentM->getSelTltSkls(),
            (std::vector<SelectedTalent>{{0, std::nullopt}, {7, 4}, {99, std::nullopt}}));
  // Another player's bag keeps the entries with both an id and a level.
  const TalentBattleData other = talentM->getBattleData(bagOf({{0, 0}, {9, 0}, {10, 3}}));
  EXPECT_EQ(other, (TalentBattleData{1, {{10, 3}}}));
  talentM->clear();
  EXPECT_EQ(talentM->getBattleData(), TalentBattleData{});
}

TEST_F(Talents, LearningAddsNewTalentsOnlyWhenTheCountChangesAndRaisingFollowsTheBag) {
  talentM->init({{"TltP", 3}, {"Num", 0}, {"TltSklBag", json::array()}, {"SelTltSkls", {7, 0}}});
  EXPECT_EQ(talentM->getCanSelNum(), 0);
  // The first talent ever learned.
  talentM->initTalent({{"TltP", 2}, {"Num", 1}, {"AtkTltP", 1}, {"TltSklBag", bagOf({{7, 1}})}});
  EXPECT_EQ(talentM->getTalentList().size(), 1u);
  EXPECT_EQ(talentM->getTempTal(), std::set<int>{7});
  EXPECT_EQ(talentM->getTalPoint(), 2);
  EXPECT_EQ(talentM->getAtkTalPoint(), 1);
  EXPECT_EQ(talentM->getCanSelNum(), 1);
  // Raising it: the count stays, the level follows the bag.
  talentM->initTalent({{"TltP", 1}, {"Num", 1}, {"AtkTltP", 2}, {"TltSklBag", bagOf({{7, 2}})}});
  EXPECT_EQ(talentM->getTalentObjByIdx(7)->getLvl(), 2);
  EXPECT_EQ(talentM->getSelTltSkls()[0], (SelectedTalent{7, 2}));
  EXPECT_EQ(talentM->getBattleData(), (TalentBattleData{2, {{7, 2}}}));
  // A bag with a further entry but the count unchanged adds no object.
  talentM->initTalent({{"Num", 1}, {"TltSklBag", bagOf({{7, 2}, {4, 1}})}});
  EXPECT_EQ(talentM->getTalentList().size(), 1u);
  EXPECT_EQ(talentM->getTalSklInfo().size(), 2u);
  // The count changes: the entry not yet known is added and marked new.
  talentM->initTalent({{"Num", 2}, {"TltSklBag", bagOf({{7, 2}, {4, 1}})}});
  EXPECT_EQ(talentM->getTalentList().size(), 2u);
  EXPECT_EQ(talentM->getTempTal(), (std::set<int>{4, 7}));
  EXPECT_EQ(talentM->getSeltal(), (std::vector<int>{7, 0}));  // the selection is left alone
  // Grouped by kind: 4 and 7 both attack talents.
  EXPECT_EQ(talentM->getTalentType()[0].size(), 2u);
  EXPECT_TRUE(talentM->getTalentType()[1].empty());
}

TEST_F(Talents, TheDisplayRecordShowsTheLevelOrWhatUnlocksTheTalent) {
  talentM->init({{"TltSklBag", bagOf({{7, 4}})}, {"Num", 1}});
  using props::Segment;
  struct Case {
    int id;
    std::vector<Segment> cur;  // for a talent not learned
    std::string lvl;
  };
  // The fixed texts in the player's language, and talent names from the table.
  auto text = [](const char* cn) { return std::string(getLangTxt(cn)); };
  auto name = [](int id) { return props::talentskillprop().getProp(id)->Name.pick(); };
  const std::string attack = text("攻击天赋点数投入超过");
  const Case cases[] = {
      // 5 points and talent 4 at level 3: a space after the one-digit number.
      {6, {{attack, 5.0}, {text("点") + " " + name(4)}, {text("需要"), 3.0}, {text("级")}}, "(0/5)"},
      // 25 points: no space.
      {10, {{attack, 25.0}, {text("点") + name(8)}, {text("需要"), 5.0}, {text("级")}}, "(0/8)"},
      {11, {{attack, 25.0}, {text("点")}}, "(0/8)"},  // no prerequisite
      {53, {{text("防御天赋点数投入超过"), 5.0}, {text("点") + " " + name(51)}, {text("需要"), 3.0}, {text("级")}},
       "(0/5)"},
      {106, {{text("通用天赋点数投入超过"), 25.0}, {text("点") + name(104)}, {text("需要"), 5.0}, {text("级")}},
       "(0/8)"},
      {999, {}, "(0/0)"},  // no row: no kind, no lock text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::shared_ptr<Talent> t = talentM->getTalentObjByIdx(c.id);
    EXPECT_EQ(t->getLvl(), std::nullopt);
    const TalentInfo& info = t->getInfo();
    EXPECT_FALSE(info.open);
    EXPECT_EQ(info.cur, c.cur);
    EXPECT_EQ(info.lvl, c.lvl);
    EXPECT_FALSE(t->isOpen());
  }
  EXPECT_EQ(talentM->getTalentList().size(), 1u);  // objects of talents not learned are not kept
  EXPECT_FALSE(talentM->getTalentObjByIdx(999)->hasRow());

  const TalentInfo& learned = talentM->getTalentObjByIdx(7)->getInfo();
  EXPECT_TRUE(learned.open);
  EXPECT_EQ(learned.lvl, "(4/5)");
  EXPECT_EQ(learned.UpLvl, 5);
  EXPECT_EQ(learned.name, name(7));
  EXPECT_FALSE(learned.name.empty());
  EXPECT_FALSE(learned.cur.empty());
  // Another player's talent counts as learned without the model.
  Talent theirs(6, 2, true);
  EXPECT_TRUE(theirs.getInfo().open);
  EXPECT_EQ(theirs.getInfo().lvl, "(2/5)");
}

TEST_F(Talents, ARisingReputationLevelMakesTheInvasionReadItsLimitAgain) {
  talentM->init({{"ReptLvl", 19}, {"ReptVal", 10}});
  EXPECT_EQ(talentM->getReputationProp().ReptLvl, 19);
  EvilM->init();
  EXPECT_EQ(EvilM->getMaxHBNumPerDay(), 5);
  struct Step {
    int level;
    int limit;  // after the step; a falling level is not read again
  };
  for (const Step& s : {Step{20, 6}, Step{20, 6}, Step{19, 6}, Step{40, 7}}) {
    SCOPED_TRACE(s.level);
    talentM->setReptLv(s.level);
    EXPECT_EQ(talentM->getReptLv(), s.level);
    EXPECT_EQ(talentM->getReputationProp().ReptLvl, s.level);
    EXPECT_EQ(EvilM->getMaxHBNumPerDay(), s.limit);
  }
  EXPECT_GT(talentM->nextLvlNeedVal(), 0);
  // A level without a row: the neutral row and nothing to reach.
  talentM->setReptLv(0);
  EXPECT_EQ(talentM->getReputationProp().Name_CN, getLangTxt("中立"));
  EXPECT_EQ(talentM->nextLvlNeedVal(), 0);
  talentM->setReptVal(40);
  talentM->setExtReptVal(-5);
  talentM->setCurTltP(7);
  EXPECT_EQ(talentM->getReptVal(), 40);
  EXPECT_EQ(talentM->getExtReptVal(), -5);
  EXPECT_EQ(talentM->getTalPoint(), 7);
}

TEST_F(Talents, ASectionThatCannotBeReadKeepsWhatCanBe) {
  struct Case {
    const char* label;
    json section;
    std::size_t learned;
    const char* log;
  };
  const Case cases[] = {
      {"a bag that is not a list", {{"ReptLvl", 3}, {"TltSklBag", {{"ID", 7}, {"Lvl", 1}}}}, 0, "TltSklBag"},
      {"an entry without a level", {{"ReptLvl", 3}, {"TltSklBag", {{{"ID", 7}}, {{"ID", 4}, {"Lvl", 1}}}}}, 1,
       "entry without a readable ID and Lvl"},
      {"an entry that is no record", {{"ReptLvl", 3}, {"TltSklBag", {"7", {{"ID", 4}, {"Lvl", 1}}}}}, 1,
       "entry not a record"},
      {"a level as a text", {{"ReptLvl", "3"}, {"TltSklBag", bagOf({{4, 1}})}}, 1, "ReptLvl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    orv::test::LogCapture logs;
    talentM->init(c.section);
    EXPECT_EQ(talentM->getTalentList().size(), c.learned);
    EXPECT_TRUE(logs.contains(c.log));
    ASSERT_NE(talentM->getData(), nullptr);
  }
  // An over-long selection is refused whole; the rest of the record stays.
  json slots = json::array();
  for (int i = 0; i < 17; ++i) slots.push_back(0);
  talentM->init({{"ReptLvl", 4}, {"SelTltSkls", slots}});
  EXPECT_EQ(talentM->getReptLv(), 4);
  EXPECT_TRUE(talentM->getSeltal().empty());
}

}  // namespace
}  // namespace orv::app::roster_test
