// The artifact record: level amounts, resonance from records and from owned
// partners, the awakening, the partners' refresh, the grid marker and costs.
#include "HeroTestSupport.h"
#include "app/common/ClientConstants.h"
#include "app/config/BuildConfig.h"
#include "app/props/artifactprop.h"
#include "app/props/artresonanceheroattrprop.h"
#include "app/props/core/TableSet.h"
#include "app/props/core/ShippedTable.h"
#include "platform/FileSystem.h"
#include "support/LogCapture.h"

namespace orv::app::test {
namespace {

class ArtifactRecord : public HeroFixture {
 protected:
  // Hero 1 (artifact: 11 x 160 from 0, 14 x 6 from 10, 53 x 2.5 from 30, 1 x 8
  // from 60; final attribute 11 at 25 %) at level 40.
  json heroOne(int artifactLvl, json resonance = grids(0, 0, 0)) {
    json b = heroBlock(1, 10, 1, 40);
    b["ArtifactLvl"] = artifactLvl;
    b["ResHeroInfo"] = std::move(resonance);
    return b;
  }
  static std::vector<double> values(const Artifact& a) {
    std::vector<double> v;
    for (Decimal d : a.getValue()) v.push_back(d.toDouble());
    return v;
  }
};

TEST_F(ArtifactRecord, LevelAmountsOfTheWorkedExample) {
  auto h = make(heroOne(35));
  const Artifact& a = *h->getArtifactObj();
  EXPECT_EQ(values(a), (std::vector<double>{5600, 150, 12.5, 0}));
  EXPECT_EQ(a.getData().next[0], "+160");
  EXPECT_EQ(a.getData().next[1], "+6");
  EXPECT_EQ(a.getData().next[2], "+2.5");
  EXPECT_EQ(a.getData().next[3], std::nullopt);
  EXPECT_EQ(a.getLockNum(), 3);
  EXPECT_EQ(a.getData().maxLvl, 90);
  {
    BuildConfig cn;
    cn.ORVANE_LANGUAGE = "cn";
    ScopedBuildConfig language(cn);
    EXPECT_EQ(make(heroOne(35), {.listens = false})->getArtifactObj()->getAttrName()[0], "最大生命");
  }
  {
    BuildConfig en;
    en.ORVANE_LANGUAGE = "en";
    ScopedBuildConfig language(en);
    EXPECT_EQ(make(heroOne(35), {.listens = false})->getArtifactObj()->getAttrName()[0], "Max HP");
  }
  EXPECT_EQ(a.getResArtLst(), (std::vector<int>{12, 14, 19, 27, 38, 40}));  // heroes whose grids name hero 1
  auto none = make(heroOne(0), {.listens = false});
  EXPECT_NEAR(num(h->getAttr().equip, Attr_HP) - num(none->getAttr().equip, Attr_HP), 5600, 1e-9);
  EXPECT_NEAR(num(h->getAttr().equip, Attr_PDeCrit) - num(none->getAttr().equip, Attr_PDeCrit), 12.5, 1e-9);

  // At level 10 the second attribute is unlocked with nothing yet.
  auto ten = make(heroOne(10), {.listens = false});
  EXPECT_EQ(values(*ten->getArtifactObj()), (std::vector<double>{1600, 0, 0, 0}));
  EXPECT_EQ(ten->getArtifactObj()->getData().next[1], "+6");
  EXPECT_EQ(ten->getArtifactObj()->getLockNum(), 2);
}

TEST_F(ArtifactRecord, TheResonanceOfTheWorkedExample) {
  // Hero 1's artifact at level 20 holds 3200 hit points; partner 9 at star 7
  // counts as star 6 under ceiling 1 (18000), its artifact at level 30 adds
  // 30 %: floor(21200 x 1.3).
  json b = heroOne(20, grids(7, 30, 1));
  b["ArtifactStar"] = 1;
  auto h = make(b, {.listens = false});
  EXPECT_EQ(values(*h->getArtifactObj())[0], 27560);
  EXPECT_EQ(h->getArtifactObj()->getResAddRate()[0], Decimal::fromInt(30));
  auto plain = make(heroOne(20), {.listens = false});
  EXPECT_EQ(values(*plain->getArtifactObj())[0], 3200);
  EXPECT_NEAR(num(h->getAttr().value, Attr_HP) - num(plain->getAttr().value, Attr_HP), 24360, 1e-9);
}

TEST_F(ArtifactRecord, ResonanceFromTheRecordsAndFromAnOwnedPartner) {
  // Grid 1's partner, hero 9, at star 4 (10800) with artifact level 20 (+20 %).
  auto recorded = make(heroOne(35, grids(4, 20, 1)), {.listens = false});
  EXPECT_EQ(values(*recorded->getArtifactObj()), (std::vector<double>{19680, 150, 12.5, 0}));
  auto plain = make(heroOne(35), {.listens = false});
  EXPECT_NEAR(num(recorded->getAttr().value, Attr_HP) - num(plain->getAttr().value, Attr_HP), 14080, 1e-9);
  EXPECT_EQ(recorded->getArtifactObj()->getResAddRate()[0], Decimal::fromInt(20));

  // The grid's record names no star; once the partner is owned, a
  // recomputation follows it.
  json b = heroOne(35, grids(0, 0, 1));
  auto live = make(b, {.listens = false});
  EXPECT_EQ(values(*live->getArtifactObj()), (std::vector<double>{5600, 150, 12.5, 0}));
  json nine = heroBlock(9, 10, 4, 30);
  nine["ArtifactLvl"] = 20;
  own(nine);
  live->getArtifactObj()->setResGridAddValue();
  EXPECT_EQ(values(*live->getArtifactObj()), (std::vector<double>{19680, 150, 12.5, 0}));
  const std::string& hpName = live->getArtifactObj()->getAttrName()[0];
  EXPECT_EQ(live->getArtifactObj()->getUpDesc(), (std::vector<std::string>{hpName + "+14080"}));
  EXPECT_EQ(live->getAttr(), recorded->getAttr());
  ASSERT_TRUE(live->getArtifactObj()->getResArtObjByGrid(1));
  EXPECT_EQ(live->getArtifactObj()->getResArtObjByGrid(1)->ArtLvl, 20);
  EXPECT_EQ(live->getArtifactObj()->getResHeroHTStar(), 4);
  EXPECT_EQ(live->getArtifactObj()->getResHeroByGrid(2), nullptr);
}

TEST_F(ArtifactRecord, TheAwakeningAddsItsRateAndLaterAdditionsCountIt) {
  // Read-only: the awakening test keeps reading the grid records.
  auto h = make(heroOne(35, grids(5, 0)), {.readOnly = true, .listens = false});
  Artifact& a = *h->getArtifactObj();
  ASSERT_TRUE(a.isAwakeningApplied());
  a.removeAwakening();
  EXPECT_EQ(a.getAddFinalAttrRate(), Decimal::fromInt(1));
  h->_changeEquipAttrByAttrID(Attr_HP, Decimal::fromInt(40000) - h->getAttr().value.get(Attr_HP));
  ASSERT_EQ(h->getAttr().value.get(Attr_HP), Decimal::fromInt(40000));
  a.setAwakeAttr();
  EXPECT_EQ(h->getAttr().value.get(Attr_HP), Decimal::fromInt(50000));
  EXPECT_EQ(a.getAddFinalAttrRate(), Decimal::fromDouble(1.25));
  h->_changeEquipAttrByAttrID(Attr_HP, Decimal::fromInt(100));
  EXPECT_EQ(h->getAttr().value.get(Attr_HP), Decimal::fromInt(50125));
  EXPECT_EQ(h->getArtifact(), (std::map<int, double>{{Attr_HP, 1.25}}));

  // Taking the awakening away gives back exactly what it added: 2500 of 12500.
  // While awake an outside amount counts 1.25 times: 0.8 of the gap reaches 12500.
  h->_changeEquipAttrByAttrID(Attr_HP, (Decimal::fromInt(12500) - h->getAttr().value.get(Attr_HP)) * Decimal::fromDouble(0.8));
  ASSERT_EQ(h->getAttr().value.get(Attr_HP), Decimal::fromInt(12500));
  a.removeAwakening();
  EXPECT_EQ(h->getAttr().value.get(Attr_HP), Decimal::fromInt(10000));
  a.setAwakeAttr();
  EXPECT_EQ(h->getAttr().value.get(Attr_HP), Decimal::fromInt(12500));
  a.resetAttr();  // a break-down takes the awakening back exactly, too
  EXPECT_FALSE(a.isAwakeningApplied());
  EXPECT_TRUE(h->getArtifact().empty());
}

TEST_F(ArtifactRecord, ARecomputationAfterAPartnerFellLeavesNoAwakeningBehind) {
  for (int id : {9, 24, 29, 5}) {
    json p = heroBlock(id, 10, 5, 30);
    p["ArtifactLvl"] = 0;
    own(p);
  }
  auto h = make(heroOne(35, grids(5, 0)), {.listens = false});
  ASSERT_TRUE(h->getArtifactObj()->isAwakeningApplied());
  roster[24]->getData().star = 4;
  // The caller says the awakening is not applied; it is, and it no longer holds.
  h->getArtifactObj()->setResGridAddValue(false);
  EXPECT_FALSE(h->getArtifactObj()->isAwakeningApplied());
  json asleep = heroOne(35, grids(5, 0));
  asleep["ResHeroInfo"][1]["Star"] = 4;
  auto fresh = make(asleep, {.listens = false});
  EXPECT_EQ(h->getAttr(), fresh->getAttr());
  EXPECT_EQ(h->getExactPower(), fresh->getExactPower());
}

TEST_F(ArtifactRecord, RealStarCostsAndUnlockMarker) {
  json b = heroOne(89);
  b["ArtifactStar"] = 2;
  auto h = make(b, {.listens = false});
  Artifact& a = *h->getArtifactObj();
  struct Case {
    int star, expected;
  };
  for (const Case& c : {Case{4, 4}, Case{5, 5}, Case{6, 6}, Case{7, 7}, Case{8, 7}, Case{12, 7}})
    EXPECT_EQ(a.getRealStar(c.star), c.expected) << c.star;
  auto zero = make(heroOne(0), {.listens = false});
  EXPECT_EQ(zero->getArtifactObj()->getRealStar(7), 5);
  EXPECT_EQ(zero->getArtifactObj()->getNeedMsToNext(), 100);

  EXPECT_EQ(a.getNeedMsToNext(), 8000);
  a.setLvl(90);
  a.setNeedMsToNext();
  EXPECT_EQ(a.getNeedMsToNext(), 0);

  // Grid 1 can be unlocked: hero level at the escort's 30, one item 38001,
  // artifact level 0 or more, partner 9 owned.
  json marker = heroOne(0);
  marker["Lvl"] = 30;
  auto m = make(marker, {.listens = false});
  EXPECT_FALSE(m->getArtifactObj()->getResonateFlag());  // partner not owned
  own(heroBlock(9, 10, 1, 1));
  EXPECT_FALSE(m->getArtifactObj()->getResonateFlag());  // no item
  bag.setGoodsNumByID(38001, 1);
  EXPECT_TRUE(m->getArtifactObj()->getResonateFlag());
  m->getData().lvl = 29;
  EXPECT_FALSE(m->getArtifactObj()->getResonateFlag());
}

TEST_F(ArtifactRecord, PartnersBelowLevelTwentyFiveKeepTheirAmounts) {
  // Hero 19's grid 1 names hero 1; its record holds no star yet.
  for (int lvl : {24, 25}) {
    roster.clear();
    json nineteen = heroBlock(19, 10, 1, lvl);
    nineteen["ArtifactLvl"] = 1;
    nineteen["ResHeroInfo"] = grids(0, 0, 1);
    Hero& partner = own(nineteen);
    const std::vector<double> before = values(*partner.getArtifactObj());
    json one = heroOne(35);
    one["Star"] = 3;
    Hero& h = own(one);
    h.getArtifactObj()->setResArtfactAttrInfo(false);
    if (lvl < Artifact::kPartnerRefreshLevel) {
      EXPECT_EQ(values(*partner.getArtifactObj()), before);
    } else {
      // Hero 19 grid 1: 2 of its own (attribute 55 at level 1), 99 at star 3
      // (base 45), 35 % for hero 1's artifact level: floor(101 x 1.35).
      EXPECT_EQ(before[0], 2);
      EXPECT_EQ(values(*partner.getArtifactObj())[0], 136);
    }
  }
}

TEST_F(ArtifactRecord, APartnersNewLevelIsWrittenIntoTheUnlockedGridsThatNameIt) {
  // Hero 19's grid 1 names hero 1 (unlocked); hero 12 names hero 1 on a
  // locked grid, which keeps its record.
  json nineteen = heroBlock(19, 10, 1, 30);
  nineteen["ArtifactLvl"] = 1;
  nineteen["ResHeroInfo"] = grids(3, 5, 1);
  Hero& holder = own(nineteen);
  json twelve = heroBlock(12, 10, 1, 30);
  twelve["ArtifactLvl"] = 1;
  twelve["ResHeroInfo"] = json::array({json{{"UnlockFlag", 0}, {"Star", 0}, {"ArtLvl", 0}}, json{{"UnlockFlag", 0}},
                                       json{{"UnlockFlag", 0}}, json{{"UnlockFlag", 0}}});
  Hero& locked = own(twelve);
  json one = heroOne(35);
  one["Star"] = 4;
  Hero& partner = own(one);
  partner.getArtifactObj()->setLvl(36);
  partner.getArtifactObj()->afAddAttr();
  EXPECT_EQ(holder.getArtifactObj()->getResGridInfo()[0], (ResGridRecord{1, 4, 36}));
  for (const ResGridRecord& g : locked.getArtifactObj()->getResGridInfo()) EXPECT_EQ(g, ResGridRecord{});
  partner.getArtifactObj()->setLvl(0);
  partner.getArtifactObj()->afAddAttr();  // a break-down
  EXPECT_EQ(holder.getArtifactObj()->getResGridInfo()[0], (ResGridRecord{1, 4, 0}));
}

TEST_F(ArtifactRecord, AReadOnlyGridWithoutAStarAddsNothing) {
  auto h = make(heroOne(35, grids(0, 30)), {.readOnly = true, .listens = false});
  EXPECT_EQ(values(*h->getArtifactObj()), (std::vector<double>{5600, 150, 12.5, 0}));
  own(heroBlock(9, 10, 4, 30));  // owned partners do not count for another player's hero
  h->getArtifactObj()->setResGridAddValue();
  EXPECT_EQ(values(*h->getArtifactObj()), (std::vector<double>{5600, 150, 12.5, 0}));
}

TEST_F(ArtifactRecord, AResonanceWithoutAValueAtTheStarAddsNothingAndSaysSo) {
  auto fixture = props::ArtResonanceHeroAttrProp::load(R"({"table": "artresonanceheroattrprop", "keys": ["HeroID", "ResGrid"],
    "columns": [{"name": "HeroID", "type": "int"}, {"name": "ResGrid", "type": "int"}, {"name": "ResHeroID", "type": "int"},
      {"name": "ResHeroArtLvlAddRate", "type": "number"}, {"name": "ResHeroStarAddValue", "type": "level", "arg": "star"}],
    "rows": [[1, 1, 9, 1, "if star <= 6 then return 100 * star end"]]})",
                                                       "fixture");
  ASSERT_TRUE(fixture.ok());
  props::ScopedTableStandIn<props::ArtResonanceHeroAttrProp> standIn(*fixture.table);
  orv::test::LogCapture logs;
  json b = heroOne(35, grids(8, 10, 1));
  b["ArtifactStar"] = 5;
  auto h = make(b, {.listens = false});
  // Star 8 counts as 8 with the ceiling at 5: no value, so only the 10 % applies.
  EXPECT_EQ(values(*h->getArtifactObj())[0], 6160);
  EXPECT_EQ(logs.errors().size(), 1u);
  EXPECT_TRUE(logs.contains("the resonance of partner 9 has no value at star 8"));
  json six = heroOne(35, grids(6, 0, 1));
  six["ArtifactStar"] = 1;  // star 6 counts as 6
  EXPECT_EQ(values(*make(six, {.listens = false})->getArtifactObj())[0], 6200);
}

TEST_F(ArtifactRecord, AHeroWithoutArtifactRowsGetsNoArtifact) {
  // Every hero of the shipped tables has its artifact: a table without hero
  // 2's row stands in.
  auto shipped = orv::fs::readResource(props::tableFileName(props::ArtifactProp::kName));
  ASSERT_TRUE(shipped);
  json doc = json::parse(*shipped);
  json rows = json::array();
  for (const json& r : doc["rows"])
    if (r[0] != 2) rows.push_back(r);
  doc["rows"] = rows;
  auto without = props::ArtifactProp::load(doc.dump(), "fixture");
  ASSERT_TRUE(without.ok());
  props::ScopedTableStandIn<props::ArtifactProp> standIn(*without.table);
  orv::test::LogCapture logs;
  json b = heroBlock(2, 10, 1, 1);
  b["ArtifactLvl"] = 30;
  auto h = make(b, {.listens = false});
  EXPECT_EQ(h->getArtifactObj(), nullptr);
  EXPECT_TRUE(h->getArtifact().empty());
  EXPECT_EQ(logs.errors().size(), 1u);
  EXPECT_TRUE(logs.contains("hero 2 has no artifact row"));
}

TEST_F(ArtifactRecord, RefiningBreakDownAndAGridUnlock) {
  json nine = heroBlock(9, 10, 4, 30);
  nine["ArtifactLvl"] = 20;
  own(nine);
  Hero& h = own(heroOne(35));
  Artifact& a = *h.getArtifactObj();
  const Decimal hp = h.getAttr().value.get(Attr_HP);

  // A refining reply: one level more.
  a.setLvl(36);
  a.afAddAttr();
  EXPECT_EQ(values(a), (std::vector<double>{5760, 156, 15, 0}));
  EXPECT_EQ(a.getNeedMsToNext(), 1500 + 50 * 6);
  EXPECT_EQ(h.getAttr().value.get(Attr_HP) - hp, Decimal::fromInt(160));

  // A grid-unlock reply: grid 1 now counts, from the owned partner.
  std::array<ResGridRecord, 4> unlocked{};
  unlocked[0] = ResGridRecord{1, 4, 20};
  a.setResGridInfo(unlocked);
  EXPECT_EQ(values(a)[0], std::floor((5760 + 10800) * 1.2));

  // A break-down: level 0, every grid locked, nothing left of the artifact.
  a.setLvl(0);
  a.afAddAttr();
  EXPECT_EQ(values(a), (std::vector<double>{0, 0, 0, 0}));
  EXPECT_EQ(a.getResGridInfo()[0].UnlockFlag, 0);
  EXPECT_EQ(a.getArtifactStar(), 0);
  EXPECT_EQ(a.getData().next[0], "+160");
  EXPECT_EQ(a.getData().next[1], std::nullopt);
  EXPECT_EQ(a.getNeedMsToNext(), 100);
  EXPECT_EQ(h.getAttr().value.get(Attr_HP), hp - Decimal::fromInt(5600));
}

TEST_F(ArtifactRecord, TheUnlockFlagFormStartsFromFlagsWithoutStars) {
  json b = heroBlock(1, 10, 1, 40);
  b["Artifact"] = {{"ArtifactLvl", 35}, {"ResGridInfo", {1, 1, 0, 0}}};
  b["ArtifactStar"] = 3;
  auto h = make(b, {.listens = false});
  const Artifact& a = *h->getArtifactObj();
  EXPECT_EQ(a.getData().lvl, 35);
  EXPECT_EQ(a.getArtifactStar(), 3);
  EXPECT_EQ(a.getResGridInfo()[1], (ResGridRecord{1, 0, 0}));
  EXPECT_EQ(values(a), (std::vector<double>{5600, 150, 12.5, 0}));
}

}  // namespace
}  // namespace orv::app::test
