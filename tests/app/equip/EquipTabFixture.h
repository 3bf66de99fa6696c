#pragma once
// The hero detail screen with its real equipment strip and equipment tab
// over a scripted loopback game server: hero 1 (a physical fighter) wearing
// what a test gives, the bag holding what it gives.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/heroAttr/HeroScreenFixture.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/uitab/common/equip/EquipLinkButton.h"
#include "app/uitab/heroAttr/heroEquip/equipPanel.h"
#include "app/uitab/heroAttr/heroEquipSelector/compare/EquipCompare.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroCurEquip.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLst.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstAll.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstAllSelItem.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstRecomm.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipSelector.h"
#include "engine/ui/Button.h"

namespace orv::app::equip_tab_test {

using hero_screen_test::Json;
using Held = std::vector<std::pair<int, int64_t>>;

inline Json worn(int id, int pos, int lvl = 0, Json gems = Json::array({0, 0, 0, 0})) {
  return Json{{"ID", id}, {"Pos", pos}, {"Lvl", lvl}, {"InlayGem", std::move(gems)}};
}

class EquipTabFixture : public hero_screen_test::HeroScreenFixture {
 protected:
  explicit EquipTabFixture(engine::HeadlessOptions options = {}) : HeroScreenFixture(options) {
    afterEachFrame = [this] { pump(); };
    installEquipCompare();
    Player->setCoin(0);  // no strengthening level is paid for unless a test says so
  }
  ~EquipTabFixture() override { close(); }

  // Hero `heroId` at `heroLvl` wearing `wornItems`, the bag holding `held`; the
  // screen is open (read-only shows a copy of the hero as another player's).
  UIHeroAttrController& openOn(int heroLvl, Json wornItems, const Held& held = {}, bool readOnly = false,
                               int heroId = 1) {
    Json h = hero_screen_test::heroRecord(heroId, 21, 3, heroLvl);
    h["EquipIf"] = std::move(wornItems);
    BagM->clear();
    BagM->init({{"Num", 0}, {"GoodsLst", Json::array()}});
    for (auto [id, n] : held) BagM->setGoodsNumByID(id, n, false);
    std::vector<HeroListEntry> list;
    if (readOnly) {
      stranger = Hero::create(h, HeroOptions{true, false});
      list.push_back(HeroListEntry::of(stranger));
    } else {
      own({h});
      list = ownList({heroId});
    }
    ui = UIHeroAttrController::open(std::move(list), heroId, readOnly, std::nullopt, defaultHeroAttrPartMakers());
    EXPECT_TRUE(ui);
    runFor(0.1);
    return S();
  }
  equipPanel& strip() { return *dynamic_cast<equipPanel*>(S().equipPanel()); }
  heroEquipSelector* tab() { return dynamic_cast<heroEquipSelector*>(S().equipSelectorPanel()); }
  heroEquipSelector& pick(int slot) {
    strip().onSlot(slot);
    heroEquipSelector* t = tab();
    EXPECT_NE(t, nullptr);
    return *t;
  }
  static void tap(engine::ui::Widget* w) {
    ASSERT_NE(w, nullptr);
    w->simulateTouch(engine::ui::TouchEventType::Began);
    w->simulateTouch(engine::ui::TouchEventType::Ended);
  }
  static std::string texture(const engine::ui::Widget* w) {
    auto* b = dynamic_cast<const engine::ui::Button*>(w);
    return b ? b->getNormalTexture().name : std::string();
  }
  Hero& hero() { return *HeroM->getHeroById(1); }

  std::shared_ptr<Hero> stranger;
};

}  // namespace orv::app::equip_tab_test
