#pragma once
// The item popups over the core services, a fresh set of models and a
// scripted loopback game server: an owner screen whose layer takes the
// popups, the campaign's instances opened and starred at will, the drop
// lists of items, and the router's screens recorded instead of opened.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "support/ScreenFixture.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/models/instance/InsM.h"
#include "support/CampaignProgress.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/battlePrepare/BattleReadyEntry.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/uiBaseSuper/CenterLayout.h"
#include "app/uitab/sweep/SweepUicStake.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "support/WorldBox.h"

namespace orv::app::goods_popup_test {

using Json = nlohmann::json;

// The screen the popups are opened from.
class OwnerScreen : public UIController {
 public:
  const char* className() const override { return "OwnerScreen"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

// A source row's kind picture (named "kindIcon") stands inside its row,
// left of the row's text.
inline void expectKindIconLeftOfText(engine::Node& row, const engine::Rect& rowBox, const engine::Rect& textBox) {
  auto* icon = row.getChildByName("kindIcon");
  ASSERT_NE(icon, nullptr);
  const engine::Rect pic = orv::test::worldBox(*icon);
  EXPECT_GE(pic.minX(), rowBox.minX());
  EXPECT_LE(pic.maxX(), textBox.minX());
  EXPECT_GE(pic.minY(), rowBox.minY() - 1);
  EXPECT_LE(pic.maxY(), rowBox.maxY() + 1);
}

inline constexpr const char* kOwnerLayout = "res/uitab/test/owner.json";

class GoodsPopupFixture : public models_test::ScreenFixture {
 protected:
  GoodsPopupFixture() {
    files.write(kOwnerLayout, R"({"version": 1, "root": {"type": "Layout", "name": "root", "anchor": [0, 0],
                                  "size": [1136, 640], "children": []}})");
    owner = ScenesM->addCCSUI(std::make_shared<OwnerScreen>(), kOwnerLayout, "owner");
    EXPECT_TRUE(owner);
    setDropInstancesSource([this](int64_t id) {
      auto it = drops.find(id);
      return it == drops.end() ? std::vector<int>{} : it->second;
    });
    // The router's screens are recorded, not opened.
    for (const char* entry : {menu_entry::Shop, menu_entry::PrivateShop, menu_entry::Activity, menu_entry::Altar,
                              menu_entry::UnionShop, menu_entry::AreaShop, menu_entry::ChapterMap, menu_entry::Vip})
      MenuM->setController(entry, [this, e = std::string(entry)](const Menu::ScreenArgs& a) {
        opened.push_back(e + " " + a.dump());
        return UIControllerPtr();
      });
    SWEEP_UIC_STAKE().clear();
    clearBattleReadyRequest();
  }
  ~GoodsPopupFixture() override {
    setDropInstancesSource(nullptr);
    SWEEP_UIC_STAKE().clear();
    clearBattleReadyRequest();
    CenterLayoutBackgroundColorCtrl::reset();
    if (owner) ScenesM->destroyCCSUI(owner->getRealName());
  }

  // The campaign record: main stages 1 up to the highest listed held (the
  // listed with their stars, the others with 3), and elite stages with
  // their stars and fights today (chapter 1 then counts as cleared).
  void campaign(const std::vector<std::pair<int, int>>& normal, const std::vector<Json>& elite = {}) {
    std::map<int, int> stars;
    int last = elite.empty() ? 0 : 7;
    for (auto [id, star] : normal) {
      stars[id] = star;
      last = std::max(last, id);
    }
    Json instIf = orv::test::campaignInstIf(last, 0, 0, stars);
    Json e = Json::array();
    for (Json rec : elite) {
      rec["LPTime"] = orv::test::campaignNow();
      e.push_back(rec);
    }
    instIf["Elite"] = {{"InstNum", e.size()}, {"InstIf", e}};
    InsM->init(instIf);
  }
  // A popup shown on the owner's layer.
  template <class P>
  std::shared_ptr<P> show(std::shared_ptr<P> p) {
    owner->getLayer()->addChild(p, 20);
    frame(0);
    return p;
  }
  // Whether a toast with this text was shown.
  bool toasted(const std::string& text) const { return logs.contains("toast: " + text); }
  size_t toastCount() const {
    size_t n = 0;
    for (const auto& c : owner->getLayer()->getChildren()) n += c->getName() == kToastName;
    return n;
  }
  size_t postsOf(std::string_view name) const {
    size_t n = 0;
    for (const auto& p : posted) n += p.name == name;
    return n;
  }

  orv::test::LogCapture logs;
  UIControlPtr owner;
  std::map<int64_t, std::vector<int>> drops;
  std::vector<std::string> opened;
};

}  // namespace orv::app::goods_popup_test
