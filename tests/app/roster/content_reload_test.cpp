// A table-set reload while own heroes are in the roster: the heroes, their
// worn items, skills, artifact and the talents read the set in force after
// the reload, never a row of the set it replaced (released one frame later);
// a row the new set no longer has is logged and stood in for.
#include <gtest/gtest.h>

#include "app/common/ClientConstants.h"
#include "app/common/ContentReload.h"
#include "app/common/events/EquipEvents.h"
#include "app/models/Artifact.h"
#include "app/models/Skill.h"
#include "app/props/core/TableSet.h"
#include "app/roster/RosterFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace orv::app::roster_test {
namespace {

// Hero 1 at colour 41 (all four skill slots open, slot 4 a passive on
// attribute 11), star 5, level 30, six items strengthened to level 5 (two
// with gems) and an artifact at level 35, awakened by its four partners at
// star 5 (their own artifacts at level 0), who are in the roster too.
json wornHero() {
  json b = withArtifact(heroBlock(1, 41, 5, 30, {5, 3, 2, 2}), 35, resGrids(5, 0));
  json items = json::array();
  for (int pos = 1; pos <= 6; ++pos) {
    json gems = pos <= 2 ? json{10001, 10002, 0, 0} : json{0, 0, 0, 0};
    items.push_back({{"ID", pos}, {"Pos", pos}, {"Lvl", 5}, {"InlayGem", gems}});
  }
  b["EquipIf"] = items;
  return b;
}

json talentBag(std::initializer_list<std::pair<int, int>> entries) {
  json bag = json::array();
  for (auto [id, lvl] : entries) bag.push_back({{"ID", id}, {"Lvl", lvl}});
  return bag;
}

// A shipped table file as a document, to change before staging it.
json tableDoc(const std::string& table) { return json::parse(*orv::fs::readResource(props::tableFileName(table))); }

std::size_t column(const json& doc, const std::string& name) {
  for (std::size_t i = 0; i < doc["columns"].size(); ++i)
    if (doc["columns"][i]["name"] == name) return i;
  ADD_FAILURE() << "no column " << name;
  return 0;
}

// Drops the rows whose key columns hold `keys` (in key order).
void dropRow(json& doc, const std::vector<int>& keys) {
  std::vector<std::size_t> cols;
  for (const auto& k : doc["keys"]) cols.push_back(column(doc, k.get<std::string>()));
  auto& rows = doc["rows"];
  const std::size_t before = rows.size();
  for (std::size_t r = rows.size(); r-- > 0;) {
    bool match = true;
    for (std::size_t i = 0; i < cols.size(); ++i) match = match && rows[r][cols[i]] == keys[i];
    if (match) rows.erase(r);
  }
  EXPECT_EQ(rows.size(), before - 1) << doc["table"];
}

// What a screen shows of the hero, read afresh.
struct Shown {
  int64_t power = 0;
  HeroAttr attr;
  std::string name;
  int sex = 0, shards = 0;
  std::optional<StarNeed> nextStar;
  bool upstar = false, awaken = false, fits = false;
  battle::UnitBattleData battle;
  std::vector<props::AttrAmounts> stren, gems;
  std::vector<int> itemIds;
  std::vector<double> skillVal, skillUpVal, skillPower;
  std::array<Decimal, 4> artifact{};
  std::string artifactName;
  int finalAttr = 0;
};

void expectSame(const Shown& a, const Shown& b) {
  EXPECT_EQ(a.power, b.power);
  EXPECT_TRUE(a.attr == b.attr);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.sex, b.sex);
  EXPECT_EQ(a.shards, b.shards);
  EXPECT_EQ(a.nextStar ? a.nextStar->id : -1, b.nextStar ? b.nextStar->id : -1);
  EXPECT_EQ(a.upstar, b.upstar);
  EXPECT_EQ(a.awaken, b.awaken);
  EXPECT_EQ(a.fits, b.fits);
  EXPECT_TRUE(a.battle.Attr1 == b.battle.Attr1 && a.battle.Attr2 == b.battle.Attr2 && a.battle.Attr3 == b.battle.Attr3);
  EXPECT_EQ(a.battle.MPSkill, b.battle.MPSkill);
  EXPECT_EQ(a.battle.Artifact, b.battle.Artifact);
  EXPECT_EQ(a.stren, b.stren);
  EXPECT_EQ(a.gems, b.gems);
  EXPECT_EQ(a.itemIds, b.itemIds);
  EXPECT_EQ(a.skillVal, b.skillVal);
  EXPECT_EQ(a.skillUpVal, b.skillUpVal);
  EXPECT_EQ(a.skillPower, b.skillPower);
  EXPECT_EQ(a.artifact, b.artifact);
  EXPECT_EQ(a.artifactName, b.artifactName);
  EXPECT_EQ(a.finalAttr, b.finalAttr);
}

class ContentReload : public RosterFixture {
 protected:
  ~ContentReload() override { props::resetTableSets(); }

  // Stages a set read from the installed files with `staged`'s table files
  // over them, puts it in force at the next frame, and lets one more frame
  // begin so that the replaced set is released.
  void reloadFrom(const orv::test::TempDir& staged) {
    std::vector<props::LoadError> faults;
    auto set = props::buildTableSet(props::TableSource{staged.path()}, faults);
    for (const auto& f : faults) ADD_FAILURE() << f.describe();
    ASSERT_NE(set, nullptr);
    stageContentReload(std::move(set));
    ASSERT_TRUE(applyStagedContent());
    ASSERT_FALSE(applyStagedContent());
  }
  void reloadSameFiles() { reloadFrom(orv::test::TempDir{}); }

  Hero& ownWithPartners() {
    for (int id : {9, 24, 29, 5}) own(withArtifact(heroBlock(id, 10, 5, 30), 0, resGrids(0, 0, 0)));
    Hero& h = own(wornHero());
    EXPECT_TRUE(h.getArtifactObj() && h.getArtifactObj()->isAwakeningApplied());
    return h;
  }

  static Shown show(Hero& h) {
    Shown s;
    s.power = h.getPower();
    s.attr = h.getAttr();
    s.name = h.getName();
    s.sex = h.getSex();
    s.shards = h.getStarID();
    s.nextStar = h.getNextStarNeedItem();
    s.upstar = h.isCanUpstar();
    s.awaken = h.getNextAwakenEnable();
    s.fits = h.checkEquipIsFitCareerID(1);
    s.battle = h.getBattleData();
    for (const auto& item : h.getEquipLst()) {
      if (!item) continue;
      s.stren.push_back(item->getStrenAttrVal());
      s.gems.push_back(item->getGemAttrVal());
      s.itemIds.push_back(item->getId());
      const props::EquipRow* row = item->getProp();
      s.itemIds.push_back(row ? row->ID : 0);
    }
    for (Skill* sk : h.skills()) {
      s.skillVal.push_back(sk->getInfo().val);
      s.skillUpVal.push_back(sk->getUpInfo().val);
      s.skillPower.push_back(sk->getInfo().power);
    }
    if (Artifact* a = h.getArtifactObj()) {
      s.artifact = a->getValue();
      s.artifactName = a->getData().name;
      s.finalAttr = a->getFinalAttrID();
    }
    return s;
  }

  // Changes that read rows again, each undone: a strengthening gain, an item
  // taken off and put back, a skill raised and lowered, the artifact raised
  // and lowered. The power after each step.
  static std::vector<int64_t> exercise(Hero& h) {
    std::vector<int64_t> powers;
    EventData gain = {{"attr", {{"12", 40}}}};
    ObjNotificationM->postEvent(EQUIP_STREN, &gain, ListenerKey(1));
    powers.push_back(h.getPower());
    EventData loss = {{"attr", {{"12", -40}}}};
    ObjNotificationM->postEvent(EQUIP_STREN, &loss, ListenerKey(1));
    powers.push_back(h.getPower());

    const HeroEquip* first = h.getEquipByDressPos(1);
    const std::array<int, 4> gems = first->getInlayGemLst();
    const int lvl = first->getLvl();
    h.rmvEquipOperate(1, true, UndressMode::ByReplace);
    powers.push_back(h.getPower());
    h.replaceEquipOperate(1, 1, lvl, gems, UndressMode::ByReplace);
    powers.push_back(h.getPower());

    Skill* passive = h.getSkillObjByIdx(4);
    passive->getData().lvl = 3;
    passive->setUpLv();
    powers.push_back(h.getPower());
    passive->getData().lvl = 2;
    passive->setUpLv();
    powers.push_back(h.getPower());

    Artifact* art = h.getArtifactObj();
    art->setLvl(36);
    art->afAddAttr();
    powers.push_back(h.getPower());
    art->setLvl(35);
    art->afAddAttr();
    powers.push_back(h.getPower());
    return powers;
  }
};

TEST_F(ContentReload, AReloadOfTheSameFilesLeavesEveryHeroValueAsItWas) {
  Hero& h = ownWithPartners();
  talentM->init({{"TltSklBag", talentBag({{10, 3}, {12, 1}})}, {"Num", 2}, {"SelTltSkls", {10, 12}}});
  // The hero screen's stand-ins are open on the hero.
  EquipSelectorVO selector;
  selector.reset(1);
  heroData recruits;
  ASSERT_EQ(selector.getState().size(), 6u);
  const auto slotsBefore = selector.getState();
  const bool newGoodsBefore = HeroM->useNewGoods();
  const int64_t rosterPowerBefore = HeroM->getOwnerHeroAllPower();
  const Shown before = show(h);
  ASSERT_GT(before.power, 0);
  ASSERT_EQ(before.stren.size(), 6u);
  ASSERT_EQ(before.skillVal.size(), 4u);
  ASSERT_NE(before.finalAttr, 0);
  const std::string talentName = talentM->getTalentObjByIdx(10)->getInfo().name;
  const TalentBattleData talentsBefore = talentM->getBattleData();

  reloadSameFiles();

  const Shown after = show(h);
  expectSame(after, before);
  selector.reset(1);
  ASSERT_EQ(selector.getState().size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(selector.getState()[i].state, slotsBefore[i].state);
    EXPECT_EQ(selector.getState()[i].marker, slotsBefore[i].marker);
  }
  EXPECT_EQ(HeroM->useNewGoods(), newGoodsBefore);
  EXPECT_EQ(HeroM->getOwnerHeroAllPower(), rosterPowerBefore);
  EXPECT_EQ(talentM->getTalentObjByIdx(10)->getInfo().name, talentName);
  EXPECT_EQ(talentM->getBattleData(), talentsBefore);

  // Every change that reads rows again lands where it did before the reload
  // and undoes exactly.
  const std::vector<int64_t> steps = exercise(h);
  ASSERT_EQ(steps.size(), 8u);
  EXPECT_GT(steps[0], before.power);
  for (std::size_t i : {1u, 3u, 5u, 7u}) EXPECT_EQ(steps[i], before.power) << "step " << i;
  EXPECT_GT(steps[4], before.power);
  EXPECT_GT(steps[6], before.power);
  expectSame(show(h), before);

  // A record built now from the same block agrees with the one that lived
  // through the reload.
  auto fresh = Hero::create(wornHero(), HeroOptions{.readOnly = false, .listens = false});
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->getPower(), before.power);
  EXPECT_TRUE(fresh->getAttr() == before.attr);
}

TEST_F(ContentReload, AChangedRowIsReadAfterTheReloadAndTheTotalsStayUntilTheRecordIsBuiltAgain) {
  Hero& h = ownWithPartners();
  const double oldHp = h.getProp().HP;
  const Shown before = show(h);
  json heroes = tableDoc("heroprop");
  const std::size_t hp = column(heroes, "HP");
  for (auto& row : heroes["rows"])
    if (row[0] == 1) row[hp] = oldHp + 1000;
  orv::test::TempDir staged;
  staged.write("res/props/heroprop.json", heroes.dump());

  reloadFrom(staged);

  // The record reads its row from the set in force...
  EXPECT_EQ(h.getProp().HP, oldHp + 1000);
  // ...but its totals are kept incrementally from construction on, so the
  // new definition value shows in the next record built for the hero.
  expectSame(show(h), before);
  auto rebuilt = Hero::create(wornHero(), HeroOptions{.readOnly = false, .listens = false});
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->getAttr().base.get(Attr_HP), before.attr.base.get(Attr_HP) + Decimal::fromInt(1000));
  // HP is the artifact's final attribute, which the awakening amplifies.
  const Decimal rate = rebuilt->getArtifactObj()->getAddFinalAttrRate();
  EXPECT_GT(rate, Decimal::fromInt(1));
  EXPECT_EQ(rebuilt->getAttr().value.get(Attr_HP), before.attr.value.get(Attr_HP) + Decimal::fromInt(1000) * rate);
  EXPECT_GT(rebuilt->getPower(), before.power);
}

TEST_F(ContentReload, RowsTheNewSetNoLongerHasAreLoggedAndStoodIn) {
  Hero& h = ownWithPartners();
  talentM->init({{"TltSklBag", talentBag({{10, 3}})}, {"Num", 1}, {"SelTltSkls", {10}}});
  const Shown before = show(h);
  orv::test::TempDir staged;
  const std::pair<const char*, std::vector<int>> gone[] = {
      {"heroprop", {1}}, {"equipprop", {1}}, {"skillprop", {1, 4}}, {"artifactprop", {1}}, {"talentskillprop", {10}}};
  for (const auto& [table, keys] : gone) {
    json doc = tableDoc(table);
    dropRow(doc, keys);
    staged.write("res/props/" + std::string(table) + ".json", doc.dump());
  }

  reloadFrom(staged);

  orv::test::LogCapture log;
  // The hero stands on the default row of an id without one; what it was
  // given stays.
  EXPECT_EQ(h.getName(), "ID1");
  EXPECT_EQ(h.getName(), "ID1");
  EXPECT_EQ(h.getStarID(), 0);
  EXPECT_EQ(h.getPower(), before.power);
  EXPECT_TRUE(h.getAttr() == before.attr);
  EXPECT_TRUE(log.contains("hero 1 has no definition row in the tables in force; a default row is used"));
  int heroLines = 0;
  for (const auto& l : log.lines()) heroLines += l.find("hero 1 has no definition row") != std::string::npos;
  EXPECT_EQ(heroLines, 1);  // once, not on every read

  // The item without a row still comes off whole.
  const HeroEquip* item = h.getEquipByDressPos(1);
  EXPECT_EQ(item->getProp(), nullptr);
  EXPECT_EQ(item->getId(), 1);
  const int64_t withItem = h.getPower();
  h.rmvEquipOperate(1, true, UndressMode::ByReplace);
  EXPECT_LT(h.getPower(), withItem);
  EXPECT_EQ(h.getEquipByDressPos(1), nullptr);

  // The skill without a row shows nothing and keeps the power it added.
  Skill* passive = h.getSkillObjByIdx(4);
  EXPECT_EQ(passive->getProp(), nullptr);
  EXPECT_EQ(passive->getInfo().val, 0);
  const int64_t withSkill = h.getPower();
  passive->getData().lvl = 3;
  passive->setUpLv();
  EXPECT_EQ(h.getPower(), withSkill);
  EXPECT_TRUE(log.contains("skill 4 of hero 1 has no skill row in the tables in force"));

  // The artifact without a row keeps its final attribute; its level amounts
  // are 0 from the next change on.
  Artifact* art = h.getArtifactObj();
  EXPECT_EQ(art->getFinalAttrID(), before.finalAttr);
  art->setLvl(36);
  art->afAddAttr();
  EXPECT_TRUE(log.contains("artifact 1 has no artifact row in the tables in force"));
  for (const Decimal& v : art->getData().base) EXPECT_TRUE(v.isZero());

  // The talent stands on an empty row.
  auto talent = talentM->getTalentObjByIdx(10);
  EXPECT_FALSE(talent->hasRow());
  EXPECT_EQ(talent->getInfo().name, "");
  EXPECT_TRUE(log.contains("talent 10 has no row in the tables in force"));
}

}  // namespace
}  // namespace orv::app::roster_test
