#pragma once
// A fresh event bus, bag and relation table installed under their global
// names, links to a test's own player level, coin and roster, and a headless
// director with a running scene for the power pop-up.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/models/Artifact.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroLinks.h"
#include "app/models/RelaM.h"
#include "app/models/Skill.h"
#include "app/props/attrkindprop.h"
#include "app/uitab/common/powerUp.h"
#include "support/EngineFixture.h"

namespace orv::app::test {

// Code inside orv::app names the shared helpers of orv::test as test::X; where
// this namespace is in sight that name is looked up here, so it takes in
// the shared ones.
using namespace ::orv::test;

using json = nlohmann::json;

inline json heroBlock(int id, int colour, int star, int lvl) {
  return json{{"ID", id}, {"Color", colour}, {"Star", star}, {"Lvl", lvl}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}};
}

// Four grid records, all unlocked with partners at `star` and artifact level `artLvl`.
inline json grids(int star, int artLvl, int unlocked = 4) {
  json g = json::array();
  for (int i = 0; i < 4; ++i) g.push_back({{"UnlockFlag", i < unlocked ? 1 : 0}, {"Star", star}, {"ArtLvl", artLvl}});
  return g;
}

inline double num(const AttrTable& t, int id) { return t.number(id); }

// Power that the value group is worth by the attribute-kind weights.
inline double powerOfValues(const AttrTable& value) {
  double p = 0;
  value.forEach([&](int id, Decimal v) {
    if (AttrTable::isPrimary(id) || id == 16 || id == 17) return;
    if (const auto* k = props::attrkindprop().getProp(id)) p += k->ToPowerConvFactor * v.toDouble();
  });
  return p;
}

class HeroFixture : public orv::test::EngineFixture {
 protected:
  HeroFixture() {
    ObjNotificationM.install(&bus);
    listenForPowerGains(bus);
    BagM.install(&bag);
    RelaM.install(&rela);
  }
  ~HeroFixture() override {
    roster.clear();
    RelaM.uninstall(&rela);
    BagM.uninstall(&bag);
    ObjNotificationM.uninstall(&bus);
  }

  std::unique_ptr<Hero> make(const json& block, HeroOptions options = {}) {
    auto h = Hero::create(block, options);
    EXPECT_NE(h, nullptr);
    return h;
  }
  // Builds a hero into the roster (the own heroes the artifacts look up).
  Hero& own(const json& block) {
    auto h = make(block);
    Hero& ref = *h;
    roster[h->getId()] = std::move(h);
    return ref;
  }

  // powerUp panels standing on the running scene, in the order added.
  std::vector<int64_t> popups() const {
    std::vector<int64_t> out;
    for (const auto& child : scene->getChildren())
      if (auto* p = dynamic_cast<powerUp*>(child.get())) out.push_back(p->getPowerValue());
    return out;
  }

  HeroLinks makeLinks() {
    HeroLinks l;
    l.playerLevel = [this] { return playerLevel; };
    l.setPlayerCoin = [this](int64_t coin, bool notify) { coins.emplace_back(coin, notify); };
    l.ownHero = [this](int id) -> Hero* {
      auto it = roster.find(id);
      return it == roster.end() ? nullptr : it->second.get();
    };
    // Two stones of 26001 per strengthening level, for the return checks.
    l.strenSubItems = [](int, int level) { return std::map<int, int64_t>{{26001, 2 * level}}; };
    return l;
  }

  ObjNotification bus;
  Bag bag;
  Rela rela;
  int playerLevel = 90;
  std::map<int, std::unique_ptr<Hero>> roster;
  std::vector<std::pair<int64_t, bool>> coins;
  ScopedHeroLinks links{makeLinks()};
};

}  // namespace orv::app::test
