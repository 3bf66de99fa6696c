#pragma once
// The core services and the game models, with a player entered at a chosen
// level, hero blocks to build the roster from, and the stand-ins of the
// screens (recruitable heroes, slot states) put back after each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/ModelsFixture.h"
#include "app/models/FmtM.h"
#include "app/models/Hero.h"
#include "app/models/HeroLinks.h"
#include "app/models/HeroM.h"
#include "app/models/EquipSelectorVO.h"
#include "app/models/HeroScreenStandIns.h"
#include "app/models/heroData.h"
#include "app/models/Player.h"
#include "app/models/talentM.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/heroprop.h"
#include "platform/FileSystem.h"

namespace orv::app::roster_test {

using json = nlohmann::json;

inline constexpr int64_t kOwnId = 10001;
inline constexpr int64_t kFriendId = 5001;

// A hero block: `levels` of the four skill slots.
inline json heroBlock(int id, int colour, int star, int lvl, json levels = {1, 0, 0, 0}) {
  return json{{"ID", id}, {"Color", colour}, {"Star", star}, {"Lvl", lvl}, {"Exp", 0}, {"SkillLvl", std::move(levels)}};
}

// Four resonance grid records, the first `unlocked` of them unlocked.
inline json resGrids(int star, int artLvl, int unlocked = 4) {
  json g = json::array();
  for (int i = 0; i < 4; ++i) g.push_back({{"UnlockFlag", i < unlocked ? 1 : 0}, {"Star", star}, {"ArtLvl", artLvl}});
  return g;
}

inline json withArtifact(json block, int artLvl, json grids) {
  block["ArtifactLvl"] = artLvl;
  block["ResHeroInfo"] = std::move(grids);
  return block;
}

// One changed or added row of the hero table: a copy of hero `from`'s row
// under `id`, with some columns set.
struct HeroRowEdit {
  int id = 0;
  int from = 1;
  json columns = json::object();
};

// The shipped hero table with the edits made; a new row gets shard item
// 30000 + id, as every hero's shards are numbered. Nothing when it fails to load.
inline std::optional<props::HeroProp> heroTableWith(const std::vector<HeroRowEdit>& edits) {
  json doc = json::parse(*orv::fs::readResource(props::tableFileName("heroprop")));
  std::vector<std::string> names;
  for (const auto& c : doc["columns"]) names.push_back(c["name"].get<std::string>());
  auto column = [&names](const std::string& name) {
    return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
  };
  for (const HeroRowEdit& e : edits) {
    json row;
    for (const auto& r : doc["rows"])
      if (r[0] == e.from) row = r;
    row[column("ID")] = e.id;
    row[column("ClipItemID")] = 30000 + e.id;
    for (const auto& [name, value] : e.columns.items()) row[column(name)] = value;
    bool replaced = false;
    for (auto& r : doc["rows"])
      if (r[0] == e.id) {
        r = row;
        replaced = true;
      }
    if (!replaced) doc["rows"].push_back(row);
  }
  auto loaded = props::HeroProp::load(doc.dump(), "test heroprop");
  for (const auto& e : loaded.errors) ADD_FAILURE() << e.describe();
  return std::move(loaded.table);
}

// On the models alone (RosterFixture), or on a fixture that adds to them
// (the roster screen's, over the screen fixture).
template <class Base>
class RosterFixtureOn : public Base {
 protected:
  RosterFixtureOn() { enter(30); }

  // The player record of a player at `level` with VIP level `vip`.
  void enter(int level, int vip = 0, int64_t id = kOwnId) {
    Player->init({{"ID", id}, {"Nickname", "Aster"}, {"Lvl", level}, {"VipLvl", vip}, {"Coin", 1000}});
  }
  Hero& own(const json& block) {
    HeroM->addHero(block);
    Hero* h = HeroM->getHeroById(block["ID"].get<int>());
    EXPECT_NE(h, nullptr);
    return *h;
  }
  static LineUp lineUp(std::initializer_list<std::pair<int, FmtSlot>> slots) {
    LineUp l;
    for (const auto& [k, s] : slots) l.set(k, s);
    return l;
  }
  static FmtSlot mine(int heroId) { return SlotRecord{kOwnId, heroId}; }
  static FmtSlot hired(int heroId, int64_t owner = kFriendId) { return SlotRecord{owner, heroId}; }
};
using RosterFixture = RosterFixtureOn<models_test::ModelsFixture>;

}  // namespace orv::app::roster_test
