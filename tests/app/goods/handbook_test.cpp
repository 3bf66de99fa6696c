// The catalogue's classification: which key lists which equipment and gems,
// the order of a list, and the hero models of owned and not-owned heroes.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/BagM.h"
#include "app/props/equipprop.h"
#include "app/props/gemprop.h"
#include "app/props/goodsprop.h"
#include "app/props/herostarprop.h"
#include "app/props/skillprop.h"
#include "app/roster/RosterFixture.h"
#include "app/uitab/handbook/HandBookProp.h"
#include "app/uitab/handbook/heroDetail/HeroDetailParts.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::roster_test {
namespace {

using ColumnOf = std::function<size_t(const char*)>;
using RowEdit = std::function<void(json& rows, const ColumnOf& column)>;

// The shipped table `name` with its rows edited; nothing when it fails to load.
template <class T>
std::optional<T> handbookTableWith(const char* name, const RowEdit& edit) {
  // A table is a JSON document with a list of column descriptions and a list of rows, each row an
  // array of cells in column order. Edits therefore need a column's position, not its name.
  json doc = json::parse(*orv::fs::readResource(props::tableFileName(name)));
  std::vector<std::string> names;
  for (const auto& c : doc["columns"]) names.push_back(c["name"].get<std::string>());
  // Turns a column name into its cell position. A name that is not in the table gives the position
  // just past the last column, so it must be spelled exactly as in the document.
  edit(doc["rows"], [&names](const char* col) {
    return static_cast<size_t>(std::find(names.begin(), names.end(), col) - names.begin());
  });
  // The edited document goes through the table's own loader as text, so added rows must satisfy
  // the same checks as shipped ones. Load errors are reported as failures without stopping the
  // test, so callers still have to assert that a table came back.
  auto loaded = T::load(doc.dump(), std::string("test ") + name);
  for (const auto& e : loaded.errors) ADD_FAILURE() << e.describe();
  return std::move(loaded.table);
}

// Finds a row by its first cell and returns a copy, so the caller can change it and append to the
// same array without touching the original. An unknown id gives a null value.
json copyOfRow(const json& rows, int id) {
  for (const auto& r : rows)
    if (r[0] == id) return r;
  return json();
}

// The computed lists are static and outlive a test. They are cleared on both sides, so that a test
// neither starts from lists made under another table nor leaves its own behind.
class HandBook : public RosterFixture {
 protected:
  HandBook() { HandBookProp::clearCachedLists(); }
  ~HandBook() override { HandBookProp::clearCachedLists(); }
};

// The hero card's frame rings its picture, and a skill line's plate fills the
// line while its icon and the icon's frame stand centred one on the other at
// the line's left end.
TEST_F(HandBook, TheCardsFrameAndTheSkillLinesPicturesStandWhereTheyBelong) {
  using orv::test::boxCentre;
  using orv::test::worldBox;
  auto card = HeroIcon::create();
  card->setPosition(300, 300);
  const engine::Vec2 cardAt = boxCentre(worldBox(*card)), frameAt = boxCentre(worldBox(card->frame()));
  EXPECT_NEAR(frameAt.x, cardAt.x - 3, 0.5f);
  EXPECT_NEAR(frameAt.y, cardAt.y - 3, 0.5f);

  auto item = HeroSkillItem::create();
  item->setPosition(300, 300);
  ASSERT_FALSE(props::skillprop().rows().empty());
  item->setData(props::skillprop().rows().front());
  // A picture of zero width would still have a centre and could pass the position checks below, so
  // its size is checked first.
  ASSERT_GT(item->iconFrame().getContentSize().width, 0);
  const engine::Rect line = worldBox(*item);
  ASSERT_FALSE(item->getChildren().empty());
  // The plate is taken to be the first child of the line, so the order in which the item adds its
  // children matters here.
  const engine::Rect plate = worldBox(*item->getChildren().front());
  EXPECT_NEAR(plate.minX(), line.minX(), 0.5f);
  EXPECT_NEAR(plate.minY(), line.minY(), 0.5f);
  for (const engine::Node* part : {static_cast<engine::Node*>(&item->icon()), static_cast<engine::Node*>(&item->iconFrame())}) {
    const engine::Vec2 at = boxCentre(worldBox(*part));
    EXPECT_NEAR(at.x, line.minX() + 60, 0.5f);
    EXPECT_NEAR(at.y, boxCentre(line).y, 0.5f);
  }
}

TEST_F(HandBook, KeyTablesHoldTheirGroupsInOrder) {
  const auto& equip = HandBookProp::getEquipAttrType();
  ASSERT_EQ(equip.size(), 3u);
  EXPECT_EQ(equip[0].size(), 9u);
  EXPECT_EQ(equip[1].size(), 3u);
  EXPECT_EQ(equip[2].size(), 4u);
  EXPECT_EQ(equip[0][8].FitHeroCareerKind, "3");
  EXPECT_EQ(equip[2][3].Key_CN, getLangTxt("特殊饰品"));
  const auto& gems = HandBookProp::getGemAttrType();
  ASSERT_EQ(gems.size(), 3u);
  EXPECT_EQ(gems[0].size(), 7u);
  EXPECT_EQ(gems[1].size(), 6u);
  EXPECT_EQ(gems[2].size(), 9u);
  EXPECT_EQ(gems[2][8].AddAttrID, Attr_DecCritHurt);
  const auto& heroes = HandBookProp::getHeroAttrType();
  ASSERT_EQ(heroes.size(), 3u);
  for (const auto& g : heroes) {
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[1].Key_CN, getLangTxt("敏 捷"));
  }
  // Key numbers start at 1 within their group while the vectors start at 0. The list lookups take
  // the number, so group g and key k sit at [g - 1][k - 1].
  for (const auto& group : equip)
    for (size_t i = 0; i < group.size(); ++i) EXPECT_EQ(group[i].KeyID, static_cast<int>(i) + 1);
}

// A language switch after the first request relabels the keys: the labels
// are not frozen in the language of whoever asked first.
TEST_F(HandBook, KeyLabelsFollowALanguageSwitch) {
  // Going back to the first language at the end shows that labels are renewed on each switch, and
  // not just once.
  for (const char* language : {"cn", "en", "cn"}) {
    SCOPED_TRACE(language);
    // Starts from the configuration in force so that only the language differs. The scoped
    // override ends with each pass of the loop.
    BuildConfig lang = config();
    lang.ORVANE_LANGUAGE = language;
    ScopedBuildConfig use(lang);
    EXPECT_EQ(HandBookProp::getHeroAttrType()[0][1].Key_CN, getLangTxt("敏 捷"));
    EXPECT_EQ(HandBookProp::getGemAttrType()[2][8].Key_CN, getLangTxt("抵抗暴伤"));
    EXPECT_EQ(HandBookProp::getEquipAttrType()[2][3].Key_CN, getLangTxt("特殊饰品"));
  }
  EXPECT_NE(getLangTxt("敏 捷"), "敏 捷");  // the default language of the tests is English
}

TEST_F(HandBook, EveryShippedEquipmentKeyListsItemsAndEveryItemHasOneKey) {
  std::map<int, int> keysOf;
  const auto& t = HandBookProp::getEquipAttrType();
  for (int g = 1; g <= 3; ++g) {
    for (int k = 1; k <= static_cast<int>(t[static_cast<size_t>(g - 1)].size()); ++k) {
      const auto& l = HandBookProp::getEquipLstByKeyID(g, k);
      EXPECT_FALSE(l.empty()) << "group " << g << " key " << k;
      for (int id : l) ++keysOf[id];
    }
  }
  // The index operator creates a zero for an item that no key listed, so this one comparison
  // catches both a missing item and one listed twice.
  for (const props::EquipRow& row : props::equipprop().rows()) EXPECT_EQ(keysOf[row.ID], 1) << row.ID;
}

TEST_F(HandBook, EquipmentKeysMatchSubKindAndTheExactCareerText) {
  // Copies of item 1 as accessories and armour with career texts of their own.
  const auto table = handbookTableWith<props::EquipProp>("equipprop", [](json& rows, const ColumnOf& column) {
    const json base = copyOfRow(rows, 1);
    struct Added {
      int id, subKind;
      const char* fit;
    };
    // The subkind picks the group and the career text picks the key within it. The text is matched
    // character by character: "2,1,3,7" names the same careers as "1,2,3,7" but finds no key, and
    // neither does "1, 2,3,7" with its blank.
    for (Added a : {Added{9101, 1, "1,2,3,7"}, Added{9102, 1, "0"}, Added{9103, 3, "2,1,3,7"},
                    Added{9104, 3, "1, 2,3,7"}, Added{9105, 3, "1,2,3,7"}}) {
      json r = base;
      r[column("ID")] = a.id;
      r[column("SubKind")] = a.subKind;
      r[column("FitHeroCareerKind")] = a.fit;
      rows.push_back(r);
    }
  });
  ASSERT_TRUE(table);
  props::ScopedTableStandIn<props::EquipProp> standIn(*table);

  // Walks through all keys of the three groups and collects each pair that lists the item. An
  // empty answer thus means that the item is on no list at all.
  auto keysListing = [](int id) {
    std::vector<std::pair<int, int>> at;
    const auto& t = HandBookProp::getEquipAttrType();
    for (int g = 1; g <= 3; ++g)
      for (int k = 1; k <= static_cast<int>(t[static_cast<size_t>(g - 1)].size()); ++k) {
        const auto& l = HandBookProp::getEquipLstByKeyID(g, k);
        if (std::find(l.begin(), l.end(), id) != l.end()) at.emplace_back(g, k);
      }
    return at;
  };
  using Keys = std::vector<std::pair<int, int>>;
  struct Case {
    const char* what;
    int id;
    Keys keys;
  };
  for (const Case& c : std::vector<Case>{
           {"a tank accessory", 9101, {{3, 1}}},
           {"an accessory for every career", 9102, {{3, 4}}},
           {"armour with the numbers in another order", 9103, {}},
           {"armour with a blank", 9104, {}},
           {"tank plate", 9105, {{2, 1}}},
           {"a physical tank weapon", 1, {{1, 1}}},
       }) {
    EXPECT_EQ(keysListing(c.id), c.keys) << c.what;
  }
  // Out of the table: empty, and no crash.
  for (auto [g, k] : Keys{{0, 1}, {4, 1}, {1, 0}, {1, 10}, {2, 4}}) {
    // The pairs lie just outside the valid range: groups run from 1 to 3, group 1 has nine keys
    // and group 2 has three. 0 must not wrap round when it is turned into an index.
    EXPECT_TRUE(HandBookProp::getEquipLstByKeyID(g, k).empty()) << g << "," << k;
  }
}

TEST_F(HandBook, ListsAreComputedOnceAndAgainForNewTables) {
  const std::vector<int>& first = HandBookProp::getEquipLstByKeyID(1, 1);
  EXPECT_FALSE(first.empty());
  // Comparing addresses shows that the second request returns the stored list itself. Comparing
  // contents would also pass if the list were computed again.
  EXPECT_EQ(&HandBookProp::getEquipLstByKeyID(1, 1), &first);
  const auto table = handbookTableWith<props::EquipProp>("equipprop", [](json& rows, const ColumnOf& column) {
    json r = copyOfRow(rows, 1);
    r[column("ID")] = 9101;
    rows.push_back(r);
  });
  ASSERT_TRUE(table);
  {
    props::ScopedTableStandIn<props::EquipProp> standIn(*table);
    const auto& l = HandBookProp::getEquipLstByKeyID(1, 1);
    EXPECT_NE(std::find(l.begin(), l.end(), 9101), l.end());
  }
  const auto& back = HandBookProp::getEquipLstByKeyID(1, 1);
  EXPECT_EQ(std::find(back.begin(), back.end(), 9101), back.end());
  // A key no row matches keeps its empty list like any other.
  const auto none = handbookTableWith<props::EquipProp>("equipprop", [](json& rows, const ColumnOf&) { rows = json::array(); });
  ASSERT_TRUE(none);
  props::ScopedTableStandIn<props::EquipProp> empty(*none);
  EXPECT_TRUE(HandBookProp::getEquipLstByKeyID(1, 5).empty());
  // The optional tells a list that was computed and came out empty from one that was not computed
  // yet. Without it, a key with no matches would be searched again at each request.
  EXPECT_TRUE(HandBookProp::getEquipAttrType()[0][4].Lst.has_value());
}

TEST_F(HandBook, GemKeysListGemsOfTheirAttributeInOrder) {
  const auto& attack = HandBookProp::getGemLstByKeyID(1, 1);
  ASSERT_FALSE(attack.empty());
  for (int id : attack) EXPECT_EQ(props::gemprop().getProp(id)->AddAttrID, Attr_PAttack) << id;
  // The loop above shows that the listed gems carry the right attribute; counting the table's rows
  // shows that none was left out.
  int count = 0;
  for (const props::GemRow& r : props::gemprop().rows()) count += r.AddAttrID == Attr_PAttack;
  EXPECT_EQ(static_cast<int>(attack.size()), count);
  for (size_t i = 1; i < attack.size(); ++i) {
    EXPECT_LE(Gemstone(attack[i - 1]).getUseLvl(), Gemstone(attack[i]).getUseLvl());
  }
}

TEST_F(HandBook, SortByUseLevelThenPowerThenColour) {
  // 9106 and 9107 are item 1 again, of colours 2 and 1.
  const auto goods = handbookTableWith<props::GoodsProp>("goodsprop", [](json& rows, const ColumnOf& column) {
    // The new ids need a row in both tables. The equipment rows are plain copies, so use level and
    // power tie and the colour in the goods row alone decides.
    const json base = copyOfRow(rows, 1);
    for (auto [id, colour] : {std::pair{9106, 2}, std::pair{9107, 1}}) {
      json r = base;
      r[column("ID")] = id;
      r[column("Color")] = colour;
      rows.push_back(r);
    }
  });
  const auto equip = handbookTableWith<props::EquipProp>("equipprop", [](json& rows, const ColumnOf& column) {
    const json base = copyOfRow(rows, 1);
    for (int id : {9106, 9107}) {
      json r = base;
      r[column("ID")] = id;
      rows.push_back(r);
    }
  });
  ASSERT_TRUE(goods && equip);
  props::ScopedTableStandIn<props::GoodsProp> goodsIn(*goods);
  props::ScopedTableStandIn<props::EquipProp> equipIn(*equip);
  // The expected orders rest on these shipped use levels, so a change in the data fails here with
  // a clear cause before the sort is blamed.
  ASSERT_EQ(Equip(3).getUseLvl(), 20);
  ASSERT_EQ(Equip(2).getUseLvl(), 10);
  struct Case {
    std::vector<int> in;
    bool ascending;
    std::vector<int> out;
  };
  for (const Case& c : std::vector<Case>{
           {{3, 2}, true, {2, 3}},         // use level 20 after 10
           {{2, 3}, false, {3, 2}},
           {{9106, 9107}, true, {9107, 9106}},  // equal level and power: lower colour first
           {{9107, 9106}, false, {9106, 9107}},
           {{2, 1}, true, {1, 2}},
           {{}, true, {}},
       }) {
    std::vector<int> ids = c.in;
    HandBookProp::sort(ids, c.ascending);
    EXPECT_EQ(ids, c.out);
  }
  // Gems by their own record: the higher gem of a line after the lower.
  std::vector<int> gems = {10002, 10001};
  // Gems need the item class spelled out, because the sort has to build the right kind of record
  // from a bare id. The equipment cases above rely on the default.
  HandBookProp::sort(gems, true, HandBookItemClass::Gemstone);
  EXPECT_EQ(gems, (std::vector<int>{10001, 10002}));
}

class HandBookHeroes : public HandBook {
 protected:
  HandBookHeroes() {
    heroes = heroTableWith({{1, 1, {{"Star", 3}}}, {2, 1, {{"OpenFlag", 0}, {"Star", 3}}}});
    stars = handbookTableWith<props::HeroStarProp>("herostarprop", [](json& rows, const ColumnOf& column) {
      for (auto& r : rows) {
        // Stars 1, 2 and 3 are given costs of 10, 20 and 50, indexed by star less one. A hero that
        // starts at star 3 then costs 10 + 20 + 50 = 80 stones to summon.
        if (r[0] == 2 && r[column("Star")] <= 3) r[column("ClipNum")] = json{10, 20, 50}[r[column("Star")].get<int>() - 1];
      }
    });
    EXPECT_TRUE(heroes && stars);
    heroesIn.emplace(*heroes);
    starsIn.emplace(*stars);
  }
  std::optional<props::HeroProp> heroes;
  std::optional<props::HeroStarProp> stars;
  std::optional<props::ScopedTableStandIn<props::HeroProp>> heroesIn;
  std::optional<props::ScopedTableStandIn<props::HeroStarProp>> starsIn;
};

TEST_F(HandBookHeroes, NotOwnedHeroesCountTheSummonCost) {
  ASSERT_EQ(props::herostarprop().getProp(1, 3)->ClipNum, 50);
  const int chips = props::heroprop().getProp(1)->ClipItemID;
  struct Case {
    int hero;
    int64_t held;
    bool canCall;
    std::optional<bool> active;
  };
  // 79 is one stone short of the cost. Hero 2 holds more than enough and still cannot be called,
  // and its active flag is false, whereas an open hero has no flag at all.
  for (const Case& c : std::vector<Case>{
           {1, 80, true, std::nullopt},   // 10 + 20 + 50
           {1, 79, false, std::nullopt},
           {2, 200, false, false},        // not yet opened
       }) {
    // The stones are put in the bag before the model is built, since the model carries the count
    // as a plain number.
    BagM->setGoodsNumByID(props::heroprop().getProp(c.hero)->ClipItemID, c.held, false);
    const HeroModel m = HandBookProp::buildHeroModel(c.hero);
    EXPECT_EQ(m.needChipNum, 80) << c.hero;
    EXPECT_EQ(m.haveChipNum, c.held);
    EXPECT_EQ(m.canCall, c.canCall) << c.hero << " " << c.held;
    EXPECT_EQ(m.active, c.active);
    EXPECT_FALSE(m.have);
    EXPECT_EQ(m.color, 10);
    EXPECT_EQ(m.star, 3);
    EXPECT_FALSE(m.lvl);
  }
  EXPECT_EQ(HandBookProp::buildHeroModel(1).clipItemID, chips);
  EXPECT_EQ(HandBookProp::buildHeroModel(1).name, props::heroprop().getProp(1)->Name.pick());
}

TEST_F(HandBookHeroes, OwnedHeroesNeedTheNextStarCappedAtFive) {
  struct Case {
    int star;
    int64_t held;
    int need;
    bool canCall;
  };
  // An owned hero needs only the stones of its next star, not a running sum: at star 2 that is 50,
  // not 80. From star 5 on the next star would pass the cap, so star 7 still reads the star-5 row.
  for (const Case& c : std::vector<Case>{
           {2, 40, 50, false},                                           // the star-3 row
           {2, 50, 50, true},
           {4, 0, props::herostarprop().getProp(1, 5)->ClipNum, false},  // the star-5 row
           {7, 0, props::herostarprop().getProp(1, 5)->ClipNum, false},  // awakened: still star 5
       }) {
    // Hero 1 is owned anew in each case, so the hero from the case before is removed first.
    HeroM->clear();
    own(heroBlock(1, 4, c.star, 25));
    BagM->setGoodsNumByID(props::heroprop().getProp(1)->ClipItemID, c.held, false);
    const HeroModel m = HandBookProp::buildHeroModel(1);
    EXPECT_TRUE(m.have);
    EXPECT_EQ(m.star, c.star);
    EXPECT_EQ(m.lvl, 25);
    EXPECT_EQ(m.color, 4);
    EXPECT_EQ(m.needChipNum, c.need) << c.star;
    EXPECT_EQ(m.canCall, c.canCall) << c.star;
    EXPECT_FALSE(m.active);
  }
  // Built from its row, an owned hero shows as not owned.
  const HeroModel row = HandBookProp::buildNohaveHeroModel(*props::heroprop().getProp(1));
  EXPECT_FALSE(row.have);
  // Hero 1 is still owned at star 7 from the last case, yet this builder looks at the row alone
  // and gives the full summon cost of 80.
  EXPECT_EQ(row.needChipNum, 80);
}

std::vector<int> idsOf(const std::vector<HeroModel>& l) {
  std::vector<int> out;
  for (const HeroModel& m : l) out.push_back(m.id);
  return out;
}

// The expected list comes straight from the table in force and is sorted here, so it depends
// neither on the order of the rows nor on the code under test.
std::vector<int> heroesOfCareer(int career) {
  std::vector<int> out;
  for (const props::HeroRow& r : props::heroprop().rows())
    if (r.CareerID == career) out.push_back(r.ID);
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(HandBookHeroes, HeroListsByCareerAndTabInAscendingId) {
  // Nothing owned: the owned tab is empty and all equals not owned.
  for (int key : {1, 2, 3}) {
    // The second argument is the tab: 1 for all heroes, 2 for owned ones, 3 for those not owned.
    EXPECT_TRUE(HandBookProp::getHeroLstByKeyID(key, 2).empty());
    EXPECT_EQ(idsOf(HandBookProp::getHeroLstByKeyID(key, 1)), idsOf(HandBookProp::getHeroLstByKeyID(key, 3)));
  }
  EXPECT_EQ(idsOf(HandBookProp::getHeroLstByKeyID(1, 1)), heroesOfCareer(Attr_Forza));
  EXPECT_EQ(idsOf(HandBookProp::getHeroLstByKeyID(2, 1)), heroesOfCareer(Attr_Agility));
  EXPECT_EQ(idsOf(HandBookProp::getHeroLstByKeyID(3, 1)), heroesOfCareer(Attr_Wit));
  // A key outside 1 to 3 is not an error: 9 gives the same heroes as key 3.
  EXPECT_EQ(idsOf(HandBookProp::getHeroLstByKeyID(9, 1)), heroesOfCareer(Attr_Wit));

  // Owned in another order than their ids.
  for (int id : {19, 4, 10}) own(heroBlock(id, 2, 2, 5));
  EXPECT_EQ(idsOf(HandBookProp::getHeroLstByKeyID(1, 2)), (std::vector<int>{4, 10, 19}));
  const std::vector<HeroModel> all = HandBookProp::getHeroLstByKeyID(1, 1);
  EXPECT_EQ(idsOf(all), heroesOfCareer(Attr_Forza));
  for (const HeroModel& m : all) {
    EXPECT_EQ(m.have, m.id == 4 || m.id == 10 || m.id == 19) << m.id;
  }
  const std::vector<int> notOwned = idsOf(HandBookProp::getHeroLstByKeyID(1, 3));
  // The two tabs must split the full list between them: the three owned heroes and the rest add up
  // to all, with none lost or shown twice.
  EXPECT_EQ(notOwned.size() + 3, all.size());
  EXPECT_TRUE(std::is_sorted(notOwned.begin(), notOwned.end()));
  EXPECT_EQ(std::find(notOwned.begin(), notOwned.end(), 10), notOwned.end());
}

TEST_F(HandBookHeroes, EveryHerosSoulStoneNameStaysOnItsPanelInBothLanguages) {
  // The checks below measure boxes that depend on the width of the text, so the text service is
  // set before a panel is created.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    auto panel = HeroChipPanel::create([](std::optional<int>) {});
    scene->addChild(panel);
    // 45, "Mountain King (Soul stone)", is the longest English name.
    for (int hero : {1, 45}) {
      SCOPED_TRACE(hero);
      panel->setData(HandBookProp::buildHeroModel(hero));
      frame();
      const engine::Rect box = orv::test::worldBox(panel->nameLab()), within = orv::test::worldBox(*panel);
      EXPECT_LE(box.maxX(), within.maxX() + 1) << panel->nameLab().getString();
    }
    // Each language gets a panel of its own, so no label is left over from the one before.
    panel->removeFromParent();
  });
}

// The held-of-needed count reads whole beside the sources button, whatever
// its length: a panel's count ran under the button's face.
TEST_F(HandBookHeroes, TheOwnedCountEndsBeforeTheSourcesButtonInBothLanguages) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  // Hero 2 is not open yet: however many stones are held, the need shows.
  const std::pair<int, int64_t> cases[] = {{1, 0}, {1, 9}, {1, 79}, {1, 9999999}, {2, 99999}, {2, 9999999}};
  orv::test::inEachLanguage([&] {
    auto panel = HeroChipPanel::create([](std::optional<int>) {});
    scene->addChild(panel);
    for (const auto& [hero, held] : cases) {
      SCOPED_TRACE(std::to_string(hero) + " holding " + std::to_string(held));
      BagM->setGoodsNumByID(props::heroprop().getProp(hero)->ClipItemID, held, false);
      panel->setData(HandBookProp::buildHeroModel(hero));
      frame();
      const engine::Rect face = orv::test::worldBox(*panel->button().getTarget());
      const engine::Rect within = orv::test::worldBox(*panel);
      std::vector<const engine::ui::Text*> line{&panel->chipNumLab()};
      // The same panel serves all cases, and the total is hidden in some of them. A hidden label
      // takes no room on screen, so its box counts only while it shows.
      if (panel->totalNumLab().isVisible()) line.push_back(&panel->totalNumLab());
      for (const engine::ui::Text* t : line) {
        const engine::Rect box = orv::test::worldBox(*t);
        EXPECT_LE(box.maxX(), face.minX()) << t->getString();
        EXPECT_GE(box.minX(), within.minX()) << t->getString();
      }
      EXPECT_LE(face.maxX(), within.maxX()) << "the button in its panel";
      const auto* plate = panel->getChildByName("chipPlate");
      ASSERT_NE(plate, nullptr);
      const engine::Rect under = orv::test::worldBox(*plate);
      // Each box lying within the other means that the plate covers the panel exactly, neither
      // falling short nor sticking out.
      EXPECT_TRUE(orv::test::boxWithin(under, within) && orv::test::boxWithin(within, under)) << "the plate under the panel";
      ASSERT_NE(panel->button().outlineLab(), nullptr);
      EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*panel->button().outlineLab()), face))
          << panel->button().outlineLab()->getString();
    }
    panel->removeFromParent();
  });
}

}  // namespace
}  // namespace orv::app::roster_test
