// The guide conditions against the models they read: ids without a
// condition hold, the recruitable hero the player can pay for, the
// services' open states, the artifact a hero can refine, the campaign past
// the elite mode's stage, the walk for a gem hole, and targets that stay
// after their condition has turned false.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/common/ClientConstants.h"
#include "app/guide/GuidCondIDM.h"
#include "app/models/Artifact.h"
#include "app/models/BagM.h"
#include "app/models/HeroEquip.h"
#include "app/models/blackShop/BlackShopM.h"
#include "app/models/evil/EvilM.h"
#include "app/models/privateShop/priShopM.h"
#include "app/models/union/UnionM.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/props/artifactupgradeprop.h"
#include "app/props/buildopenprop.h"
#include "app/props/core/ShippedTable.h"
#include "app/roster/RosterFixture.h"
#include "platform/FileSystem.h"
#include "support/CampaignProgress.h"
#include "support/LogCapture.h"

namespace orv::app::guide_test {
namespace {

using roster_test::heroBlock;
using roster_test::json;
using roster_test::kOwnId;
using roster_test::resGrids;
using roster_test::withArtifact;

// Checks the guide conditions by putting the player, bag, hero and service models into a known
// state, calling ckCond with a condition id, and comparing the answer and the remembered target.
// Three conditions store a target on success: a hero to recruit, a hero whose artifact can be
// refined, and a gem hole to fill. A failed check leaves the stored target as it was, so tests set
// or clear it before a check whose target they read. The gem walk is tested twice, first with hole
// states supplied by a callback and then with the real selector.
class GuideConditions : public roster_test::RosterFixture {
 protected:
  GuidCond& cond() { return *GuidCondIDM; }
  // A hero block wearing `items` as {item id, position, gems}.
  static json wearing(json block, const std::vector<std::tuple<int, int, std::vector<int>>>& items) {
    // The block is taken by value, so a shared base hero can be dressed differently in several
    // cases. An item without gems gets no InlayGem entry at all, which is not the same as a list
    // of zeros.
    json list = json::array();
    for (const auto& [id, pos, gems] : items) {
      json entry{{"ID", id}, {"Pos", pos}, {"Lvl", 0}};
      if (!gems.empty()) entry["InlayGem"] = gems;
      list.push_back(entry);
    }
    block["EquipIf"] = list;
    return block;
  }
  // Puts exactly the summon cost of the hero in the bag, under goods id 30000 plus the hero id, so
  // hero 9 uses goods 30009. The hero must exist in the hero table, because its row is
  // dereferenced.
  void recruitable(int heroId) {
    BagM->setGoodsNumByID(30000 + heroId, heroData::summonCost(*props::heroprop().getProp(heroId)), false);
  }
  orv::test::LogCapture logs;
};

// Shipped items: 1001/1002 accessories (sub-kind 1), 1/2 weapons (2),
// 501/502 armour (3); the second of each has one gem hole.
constexpr int kRing = 1001, kRingHoled = 1002, kSword = 1, kSwordHoled = 2, kArmour = 501, kArmourHoled = 502;
constexpr int kGem = 10001, kArmourGem = 10021;

TEST_F(GuideConditions, IdsWithoutAConditionHoldAndEveryCheckIsLogged) {
  // Ids below, between and far beyond the real conditions must all hold, the integer limits
  // included.
  for (int id : {1, 2, 3, 4, 0, -1, 14, 99999, INT_MIN, INT_MAX}) {
    // Emptied for each id, so that a line logged for an earlier id cannot satisfy the check: the
    // text for 1 is also the start of the text for 14.
    logs.clear();
    EXPECT_TRUE(cond().ckCond(id)) << id;
    EXPECT_TRUE(logs.contains("condID: " + std::to_string(id))) << id;
  }
}

TEST_F(GuideConditions, WithoutTheModelsEveryConditionFailsQuietly) {
  // The models have to go before the conditions object is used, since the checks must cope with
  // finding none of them.
  models.reset();
  GuidCond bare;
  // Walks the ids as one unbroken range, so a condition added outside these two ends is not
  // covered here.
  for (int id = kCondCanCallHero; id <= kCondWorldBossOpen; ++id) EXPECT_FALSE(bare.ckCond(id)) << id;
  // Id 4 lies outside the conditions and reads no model, so it still holds.
  EXPECT_TRUE(bare.ckCond(4));
  EXPECT_EQ(bare.getCanCallHeroID(), std::nullopt);
  EXPECT_EQ(bare.getCanRefineHeroID(), std::nullopt);
  EXPECT_EQ(bare.getCanInlayObj(), std::nullopt);
}

TEST_F(GuideConditions, TheRecruitPriceIsTheSettingsCoinsForTheHerosTableStar) {
  // Star 9 costs the same 3000000 as star 5: a star beyond the last price takes the highest one.
  for (const auto& [star, coins] : std::vector<std::pair<int, int64_t>>{
           {1, 1000}, {2, 30000}, {3, 120000}, {4, 500000}, {5, 3000000}, {9, 3000000}})
    EXPECT_EQ(heroData::recruitCoin(star), coins) << star;
}

// The recruitable list runs against the walk (ascending id), so its last
// hero is the lowest id: heroes 9 and 3 cost 1000 coins (star 1), 5 costs
// 30000 (star 2), 12 costs 120000 (star 3).
TEST_F(GuideConditions, TheLastAffordableRecruitableHeroIsRemembered) {
  struct Case {
    const char* name;
    std::vector<int> heroes;
    int64_t coins;
    std::optional<int> expected;
  };
  // With heroes 9 and 12 and 120000 coins both can be paid for; the list runs 12, 9, so 9 is
  // taken. With 5 and 9 and 1000 coins the list runs 9, 5; hero 5 costs 30000, so the search falls
  // back to 9.
  const Case cases[] = {
      {"several affordable: the last of the list", {9, 12}, 120000, 9},
      {"the last too dear: an earlier one", {5, 9}, 1000, 9},
      {"price exactly met", {5, 12}, 30000, 5},
      {"one coin short", {5, 12}, 29999, std::nullopt},
      {"no hero recruitable", {}, 3000000, std::nullopt},
      {"the list read from its end", {3, 9, 12}, 3000000, 3},
  };
  const std::set<int> used{3, 5, 9, 12};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes away the pieces left by the previous case for all four heroes, or they would still be
    // recruitable.
    for (int id : used) BagM->setGoodsNumByID(30000 + id, 0, false);
    for (int id : c.heroes) recruitable(id);
    Player->setCoin(c.coins, false);
    cond().setCanCallHeroID(77);  // an earlier check's hero
    logs.clear();

    EXPECT_EQ(cond().ckCond(kCondCanCallHero), c.expected.has_value());
    // 77 is no hero of these cases, so reading it back shows that a failed check did not touch the
    // stored id.
    EXPECT_EQ(cond().getCanCallHeroID(), c.expected.value_or(77));
    EXPECT_EQ(logs.contains("不足够召唤新英雄"), !c.expected);
  }
}

TEST_F(GuideConditions, TheServiceConditionsFollowTheirModels) {
  struct Case {
    const char* name;
    int condID;
    std::function<void()> arrange;
    bool expected;
  };
  // Read from the model instead of written as a number, so the two boss cases sit exactly on the
  // limit and one below it.
  const int bossLvl = WorldBossM->openLvl();
  // The cases share the models and depend on their order. "own invasion ended" deletes what the
  // case before it added, and "only another's invasion" needs the player's own one gone.
  const Case cases[] = {
      {"merchant here", kCondPriShopHere, [] { priShopM->shopIsOpen = true; }, true},
      {"merchant gone", kCondPriShopHere, [] { priShopM->shopIsOpen = false; }, false},
      {"merchant never told", kCondPriShopHere, [] { priShopM->shopIsOpen.reset(); }, false},
      {"own invasion", kCondHaveMyEvil,
       [] {
         EvilInIf e;
         // An invasion counts as the player's own by this id; the later case with 77 differs in
         // nothing else.
         e.TriPID = kOwnId;
         EvilM->addEvil(e);
       },
       true},
      {"own invasion ended", kCondHaveMyEvil, [] { EvilM->delEvil(kOwnId); }, false},
      {"only another's invasion", kCondHaveMyEvil,
       [] {
         EvilInIf e;
         e.TriPID = 77;
         EvilM->addEvil(e);
       },
       false},
      {"black market open", kCondBlackShopOpen, [] { BlackShopM->setShopIsOpen(true); }, true},
      {"black market shut", kCondBlackShopOpen, [] { BlackShopM->setShopIsOpen(false); }, false},
      {"in a union", kCondInUnion,
       [] {
         UnionM->setPerIf({{"UnionID", 8}});
       },
       true},
      {"union id 0", kCondInUnion,
       [] {
         // A membership record that is present but carries union id 0 counts as not being in a
         // union.
         UnionM->setPerIf({{"UnionID", 0}});
       },
       false},
      {"no membership", kCondInUnion, [] { UnionM->setPerIf(json()); }, false},
      {"boss open at its level", kCondWorldBossOpen, [&] { WorldBossM->setIsOpen(bossLvl); }, true},
      {"boss one level short", kCondWorldBossOpen, [&] { WorldBossM->setIsOpen(bossLvl - 1); }, false},
      {"boss level unknown", kCondWorldBossOpen, [] { WorldBossM->setIsOpen(std::nullopt); }, false},
  };
  for (const Case& c : cases) {
    c.arrange();
    EXPECT_EQ(cond().ckCond(c.condID), c.expected) << c.name;
  }
}

// The artifact opens at level 30 (buildopenprop).
TEST_F(GuideConditions, AnArtifactQualifiesBelowItsHerosLevelAndItsTopWithTheStonesForItsNextLevel) {
  ASSERT_EQ(props::buildopenprop().getProp(ARTIFACT_OPEN)->OpenLevel, 30);
  // stonesOverNeed is relative to the price of the next level: 0 is exactly enough and -1 is one
  // short. This keeps the cases valid whatever the table charges.
  struct Case {
    const char* name;
    int heroLvl, artLvl;
    std::optional<int64_t> stonesOverNeed;  // none: the record holds no stones
    bool expected;
    bool fortyLevels = false;
  };
  // Three limits are each tried from both sides. An artifact at 39 on a level 40 hero can rise,
  // but one at 40 cannot, however many stones there are; a level 29 hero fails with a million
  // stones.
  const Case cases[] = {
      {"hero at the unlock level", 30, 29, 0, true},
      {"hero one level short of it", 29, 28, 1000000, false},
      {"artifact at the hero's level, stones plenty", 40, 40, 1000000, false},
      {"artifact one below the hero's level", 40, 39, 0, true},
      {"one stone short", 40, 39, -1, false},
      {"no stones on record", 40, 39, std::nullopt, false},
      {"artifact broken down to 0", 35, 0, 0, true},
      {"artifact at its top", 60, 40, 1000000, false, true},
      {"artifact one below its top", 60, 39, 0, true, true},
  };
  // Heroes stop at level 90 like the shipped artifact table, so the top is
  // tried on a table of 40 levels.
  json doc = json::parse(*orv::fs::readResource(props::tableFileName("artifactupgradeprop")));
  // Keeps the first 40 rows, which makes 40 the top level; the maxLvl check in the loop confirms
  // it.
  doc["rows"].erase(doc["rows"].begin() + 40, doc["rows"].end());
  auto forty = props::ArtifactUpgradeProp::load(doc.dump(), "test artifactupgradeprop");
  ASSERT_TRUE(forty.table);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop so that the replacement table lasts for one case, and put in place
    // before the hero and its artifact are built.
    std::optional<props::ScopedTableStandIn<props::ArtifactUpgradeProp>> top;
    if (c.fortyLevels) top.emplace(*forty.table);
    HeroM->clear();
    // For the level 29 hero the player still enters at 30, so the refusal must come from the
    // hero's level and not from the player's.
    enter(std::max(30, c.heroLvl));  // a hero's level never passes the player's; no stones on record
    Hero& hero = own(withArtifact(heroBlock(3, 10, 1, c.heroLvl), c.artLvl, resGrids(0, 0, 0)));
    // These checks confirm that the hero and artifact really have the levels asked for; otherwise
    // a false answer could come from a wrong setup.
    ASSERT_NE(hero.getArtifactObj(), nullptr);
    ASSERT_EQ(hero.getData().lvl, c.heroLvl);
    ASSERT_EQ(hero.getArtifactObj()->getData().lvl, c.artLvl);
    ASSERT_EQ(hero.getArtifactObj()->getData().maxLvl, c.fortyLevels ? 40 : 90);
    // The price is asked of the built artifact, so this can run only after the hero exists.
    // Without a value nothing is set and the record stays without stones.
    if (c.stonesOverNeed) Player->setMagicStone(hero.getArtifactObj()->getNeedMsToNext() + *c.stonesOverNeed, false);
    // A failed check would leave the hero of the previous case in place, and the comparison with
    // an empty value below would then fail.
    cond().setCanRefineHeroID(std::nullopt);
    EXPECT_EQ(cond().ckCond(kCondCanRefineArtifact), c.expected);
    EXPECT_EQ(cond().getCanRefineHeroID(), c.expected ? std::optional<int>(3) : std::nullopt);
  }
}

TEST_F(GuideConditions, TheFirstQualifyingHeroInRosterOrderIsRememberedAndOutlivesTheCondition) {
  enter(60);
  own(withArtifact(heroBlock(5, 10, 1, 50), 50, resGrids(0, 0, 0)));  // level-capped artifact, first in order
  own(withArtifact(heroBlock(3, 10, 1, 45), 10, resGrids(0, 0, 0)));
  own(withArtifact(heroBlock(9, 10, 1, 40), 10, resGrids(0, 0, 0)));
  std::vector<int> order;
  for (const OwnedHeroEntry& e : heroData().getHave()) order.push_back(e.ID);
  // The order is not by id, so it is confirmed first: the expected answer rests on 5 standing
  // before 3 and 3 before 9.
  ASSERT_EQ(order, (std::vector<int>{5, 3, 9}));
  Player->setMagicStone(1000000, false);

  EXPECT_TRUE(cond().ckCond(kCondCanRefineArtifact));
  // Hero 5 is passed over because its artifact is already at the hero's level of 50. Heroes 3 and
  // 9 both qualify, and 3 comes first.
  EXPECT_EQ(cond().getCanRefineHeroID(), 3);
  Player->setMagicStone(0, false);
  EXPECT_FALSE(cond().ckCond(kCondCanRefineArtifact));
  EXPECT_EQ(cond().getCanRefineHeroID(), 3);  // until a screen clears it
  cond().setCanRefineHeroID(std::nullopt);
  EXPECT_EQ(cond().getCanRefineHeroID(), std::nullopt);
}

// The elite mode waits for normal stage 7 (IID of its unlock row); stage 6
// has sub-stages 1 to 3, stage 112 is the last normal stage.
TEST_F(GuideConditions, TheCampaignMustBePastTheEliteModesStage) {
  ASSERT_EQ(props::buildopenprop().getProp(HEROINST_OPEN)->IID, 7);
  EXPECT_FALSE(cond().ckCond(kCondEliteInsReached));  // the campaign is not loaded yet
  struct Case {
    int cleared, sid;
    bool expected;
  };
  // The comparison is strict: having stage 7 as the next stage is not enough, it must be cleared.
  // After the last stage there is no next one, and that counts as past.
  const Case cases[] = {
      {6, 2, false},   // next: 6-3
      {6, 3, false},   // next: 7, the stage itself
      {7, 0, true},    // next: 8
      {112, 0, true},  // no next stage
  };
  for (const Case& c : cases) {
    orv::test::setCampaign(c.cleared, c.sid);
    EXPECT_EQ(cond().ckCond(kCondEliteInsReached), c.expected) << c.cleared << "-" << c.sid;
  }
}

// The walk for a gem hole, with hole states given by the test: what is
// visited, in which order, and which hole becomes the target.
TEST_F(GuideConditions, TheGemWalkPassesOverWeaponsAndEmptySlotsAndTakesTheFirstFittableHole) {
  using Holes = std::vector<GemHoleState>;
  // A single hole, number 1, that a held gem would fit.
  const Holes fittable{{1, kGemHoleFittable}};
  struct Case {
    const char* name;
    std::vector<json> heroes;
    // A weapon may be given a fittable hole here on purpose: if the walk wrongly asked about it,
    // the extra visit or the wrong target would show.
    std::map<std::pair<int, int>, Holes> holes;  // (hero, slot) -> states; others have none
    std::optional<InlayTarget> earlier;          // a target of an earlier check
    std::vector<std::pair<int, int>> visits;     // (hero, slot)
    std::optional<InlayTarget> expected;
  };
  const json h3 = heroBlock(3, 10, 1, 40), h9 = heroBlock(9, 10, 1, 30);
  // In the second case hole 1 is filled and hole 2 has no fitting gem, so hole 3 wins and 4 is not
  // needed. In the fourth, hero 9 is walked first because the earlier target names it, and its hit
  // ends the walk before hero 3 is visited.
  const Case cases[] = {
      {"weapon and empty slots passed over",
       {wearing(h3, {{kSword, 1, {}}, {kArmour, 5, {}}, {kRing, 6, {}}})},
       {{{3, 1}, fittable}, {{3, 6}, fittable}},
       std::nullopt,
       {{3, 5}, {3, 6}},
       InlayTarget{3, kRing, 6, 1}},
      {"a filled hole does not count",
       {wearing(h3, {{kArmour, 5, {}}})},
       {{{3, 5}, {{1, kGemHoleFilled}, {2, std::nullopt}, {3, kGemHoleFittable}, {4, kGemHoleFittable}}}},
       std::nullopt,
       {{3, 5}},
       InlayTarget{3, kArmour, 5, 3}},
      {"heroes in roster order",
       {wearing(h3, {{kRing, 2, {}}}), wearing(h9, {{kArmour, 5, {}}})},
       {{{9, 5}, fittable}},
       std::nullopt,
       {{3, 2}, {9, 5}},
       InlayTarget{9, kArmour, 5, 1}},
      {"the earlier target's hero walks first",
       {wearing(h3, {{kRing, 2, {}}}), wearing(h9, {{kArmour, 5, {}}})},
       {{{3, 2}, fittable}, {{9, 5}, fittable}},
       InlayTarget{9, 0, 0, 0},
       {{9, 5}},
       InlayTarget{9, kArmour, 5, 1}},
      {"no fittable hole: the earlier target stays",
       {wearing(h3, {{kRing, 1, {}}, {kSword, 3, {}}})},
       {{{3, 3}, fittable}},
       InlayTarget{4, 5, 6, 1},
       {{3, 1}},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeroM->clear();
    for (const json& b : c.heroes) own(b);
    std::vector<std::pair<int, int>> visits;
    // Stands in for the gem selector and notes each visit. It also checks that the slot and
    // sub-kind passed in agree with the item itself.
    cond().setGemHoleRater([&](int slot, const HeroEquip& item, int subKind) {
      EXPECT_EQ(item.getDressPos(), slot);
      EXPECT_EQ(item.getProp()->SubKind, subKind);
      visits.emplace_back(item.getHeroId(), slot);
      auto it = c.holes.find({item.getHeroId(), slot});
      // A slot that the case does not list answers with no holes, so the walk goes on to the next
      // one.
      return it == c.holes.end() ? Holes{} : it->second;
    });
    cond().setCanInlayObj(c.earlier);
    logs.clear();

    EXPECT_EQ(cond().ckCond(kCondCanInlayGem), c.expected.has_value());
    EXPECT_TRUE(logs.contains("判断是否有可镶嵌"));
    EXPECT_EQ(visits, c.visits);
    // An empty expectation means that the check fails, and then the target set before it must
    // still be there.
    EXPECT_EQ(cond().getCanInlayObj(), c.expected ? c.expected : c.earlier);
  }
  // The callback refers to variables of the loop by reference, so it must not stay installed after
  // they are gone.
  cond().setGemHoleRater(nullptr);
}

// The same walk against the gem selector. Each counted slot has its holes
// rated (weapons are skipped); the first empty hole that a held gem fits is
// the target. 10001 is a weapon gem, 10021 an armour gem of any career.
TEST_F(GuideConditions, TheGemConditionRatesEachCountedSlotWithTheGemSelector) {
  struct Case {
    const char* name;
    std::vector<json> heroes;
    std::map<int, int> bag;
    // Counted through the GEM_UPDATE notices, since one rating posts one notice.
    int rated;  // slots whose holes were rated
    std::optional<InlayTarget> expected;
  };
  // The ring's hole is filled, while those of the sword and the armour are empty. The ring and the
  // armour are rated, which gives 2; the sword is not, so the weapon gem in the second case finds
  // no place.
  const std::vector<json> wearer = {wearing(
      heroBlock(3, 10, 1, 40), {{kRingHoled, 2, {kGem, 0, 0, 0}}, {kSwordHoled, 3, {}}, {kArmourHoled, 5, {}}})};
  const Case cases[] = {
      {"filled and empty holes, none fittable", wearer, {}, 2, std::nullopt},
      {"only a weapon gem held: the weapon is not counted", wearer, {{kGem, 2}}, 2, std::nullopt},
      {"an armour gem held: the armour's empty hole", wearer, {{kArmourGem, 1}}, 2, InlayTarget{3, kArmourHoled, 5, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeroM->clear();
    BagM->clear();
    for (const json& b : c.heroes) own(b);
    for (const auto& [id, n] : c.bag) BagM->setGoodsNumByID(id, n, false);
    posted.clear();
    // Listening starts after the hero is dressed and the bag is filled, and the posted list is
    // emptied just before, so only notices from the check are compared.
    record({GEM_UPDATE});
    cond().setCanInlayObj(std::nullopt);
    EXPECT_EQ(cond().ckCond(kCondCanInlayGem), c.expected.has_value());
    EXPECT_EQ(cond().getCanInlayObj(), c.expected);
    EXPECT_EQ(postedNames(), std::vector<std::string>(static_cast<size_t>(c.rated), GEM_UPDATE));
    // Taken off at the end of each pass because record registers for the notice again in the next
    // one.
    ObjNotificationM->removeEventListener(GEM_UPDATE, "models_test");
  }
}

TEST_F(GuideConditions, TheGemSelectorTellsFilledHolesAndHolesAHeldGemFits) {
  struct Case {
    int item;
    std::array<int, 4> gems;
    // A state holds the hole number, its condition and the id of the gem inside. An empty hole
    // that no held gem fits has no condition value.
    std::vector<GemHoleState> expected;
  };
  const Case cases[] = {
      {kRingHoled, {kGem, 0, 0, 0}, {{1, kGemHoleFilled, kGem}}},
      {kArmourHoled, {}, {{1, std::nullopt, 0}}},  // a weapon gem fits no armour
      {kRing, {}, {}},                             // no hole
  };
  BagM->setGoodsNumByID(kGem, 3, false);
  for (const Case& c : cases) {
    const std::unique_ptr<HeroEquip> item = HeroEquip::create({c.item, 2, 0, c.gems});
    ASSERT_NE(item, nullptr);
    GemSelectorVO gems;
    gems.reset(2, *item, item->getProp()->SubKind);
    EXPECT_TRUE(gems.getStateLst().empty());  // before a rating
    // reset only names the item; the list stays empty until this call rates the holes against the
    // bag.
    gems.refreshData();
    EXPECT_EQ(gems.getStateLst(), c.expected) << c.item;
    EXPECT_EQ(gems.getEquipID(), c.item);
  }
  // The bag now holds a gem for armour, so the same empty hole changes from no state to fittable.
  // Its gem id stays 0, because that field tells what is in the hole and not what would fit.
  BagM->setGoodsNumByID(kArmourGem, 1, false);
  const std::unique_ptr<HeroEquip> armour = HeroEquip::create({kArmourHoled, 5, 0, {}});
  ASSERT_NE(armour, nullptr);
  GemSelectorVO gems;
  gems.reset(5, *armour, 3);
  gems.refreshData();
  EXPECT_EQ(gems.getStateLst(), (std::vector<GemHoleState>{{1, kGemHoleFittable, 0}}));
}

TEST_F(GuideConditions, RememberedTargetsStayWhenTheirConditionsTurnFalse) {
  recruitable(9);
  Player->setCoin(1000, false);
  own(withArtifact(wearing(heroBlock(3, 10, 1, 40), {{kArmour, 5, {}}}), 10, resGrids(0, 0, 0)));
  Player->setMagicStone(1000000, false);
  bool fits = true;
  // Reads the flag by reference, so turning it off later changes the answer without installing
  // another callback.
  cond().setGemHoleRater([&](int, const HeroEquip&, int) {
    return fits ? std::vector<GemHoleState>{{1, kGemHoleFittable}} : std::vector<GemHoleState>{};
  });
  ASSERT_TRUE(cond().ckCond(kCondCanCallHero));
  ASSERT_TRUE(cond().ckCond(kCondCanRefineArtifact));
  ASSERT_TRUE(cond().ckCond(kCondCanInlayGem));

  // Takes away what each condition needs: the coins, the stones and the fitting hole. The hero and
  // its equipment stay as they were.
  Player->setCoin(0, false);
  Player->setMagicStone(0, false);
  fits = false;
  EXPECT_FALSE(cond().ckCond(kCondCanCallHero));
  EXPECT_FALSE(cond().ckCond(kCondCanRefineArtifact));
  EXPECT_FALSE(cond().ckCond(kCondCanInlayGem));
  // All three checks have just failed, yet the targets are those of the earlier successful ones.
  // Code that reads a target must therefore not take its presence as proof that the condition
  // still holds.
  EXPECT_EQ(cond().getCanCallHeroID(), 9);
  EXPECT_EQ(cond().getCanRefineHeroID(), 3);
  EXPECT_EQ(cond().getCanInlayObj(), (InlayTarget{3, kArmour, 5, 1}));
}

}  // namespace
}  // namespace orv::app::guide_test
