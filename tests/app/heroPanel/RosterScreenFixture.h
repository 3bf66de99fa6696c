#pragma once
// The hero roster opened through the router over the screen fixture (models,
// a scripted loopback game server, sound effects on) with the roster's own
// player, on the virtual clock, with helpers to own heroes,
// hold shards, let the grids build and read what the screen shows.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <algorithm>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/models/heroData.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/heroprop.h"
#include "app/roster/RosterFixture.h"
#include "support/ScreenFixture.h"
#include "app/uitab/common/HeroImg.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroPanel/UIHeroPanelController.h"
#include "app/uitab/heroPanel/heroLayoutView/RosterGrid.h"

namespace orv::app::roster_test {

class RosterScreenFixture : public RosterFixtureOn<models_test::ScreenFixture> {
 protected:
  ~RosterScreenFixture() override {
    if (ScenesM) ScenesM->destroyAllUI();
  }

  // Owns heroes of colour 21, star 2, at the levels given (the id when none).
  void ownHeroes(std::initializer_list<int> ids) {
    for (int id : ids) own(heroBlock(id, 21, 2, 10 + id));
  }
  // Holds exactly the shards that recruit hero `id`, or `less` fewer.
  void shardsFor(int id, int64_t less = 0) {
    const props::HeroRow* row = props::heroprop().getProp(id);
    ASSERT_NE(row, nullptr) << id;
    BagM->setGoodsNumByID(row->ClipItemID, heroData::summonCost(*row) - less, false);
  }

  UIHeroPanelController* open(const nlohmann::json& options = nullptr) {
    ui = MenuM->heroPanel(nullptr, options);
    EXPECT_TRUE(ui);
    frame(0);
    return roster();
  }
  UIHeroPanelController* roster() const {
    return ui ? dynamic_cast<UIHeroPanelController*>(ui->getControler()) : nullptr;
  }
  // Long enough for every grid of the table to make all its cards.
  void build() { runFor(1.0); }

  static UIControlPtr screen(const std::string& name) {
    auto names = ScenesM->realNamesOf(name);
    return names.empty() ? nullptr : ScenesM->screenOf(names.back());
  }
  static UIHeroAttrController* detail() {
    UIControlPtr d = screen(UIHeroAttrController::kScreenName);
    return d ? dynamic_cast<UIHeroAttrController*>(d->getControler()) : nullptr;
  }
  static std::vector<int> idsOf(const RosterGrid& g) {
    std::vector<int> out;
    for (const RosterGridEntry& e : g.entries()) out.push_back(e.heroId);
    return out;
  }
  // The cards that hang in the grid, whichever list holds them.
  static size_t cardChildren(const RosterGrid& g) {
    size_t n = 0;
    for (const auto& c : g.getChildren()) n += dynamic_cast<HeroImg*>(c.get()) ? 1 : 0;
    return n;
  }
  std::vector<std::string> toasts() const {
    std::vector<std::string> out;
    collectToasts(*scene, out);
    return out;
  }
  static size_t count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<size_t>(std::count(v.begin(), v.end(), s));
  }

  UIControlPtr ui;

 private:
  static void collectToasts(engine::Node& n, std::vector<std::string>& out) {
    if (auto* t = dynamic_cast<InfoPanel*>(&n)) out.push_back(t->label().getString());
    for (const auto& c : n.getChildren()) collectToasts(*c, out);
  }
};

}  // namespace orv::app::roster_test
