#pragma once
// The discount shop over a fresh set of models, with the activity model on a
// scripted loopback game server: sales served as the server's activity
// table, bought counts as its progress rows, the shop opened through the
// router, and what the shop put on its layer.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/activity/ActivityLoopback.h"
#include "app/common/ClientConstants.h"
#include "app/config/BuildConfig.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityM.h"
#include "app/uitab/altar/discountShop/UIDiscountShopController.h"
#include "app/uitab/altar/discountShop/discountShopItem.h"
#include "support/ChildrenOf.h"

namespace orv::app::discount_shop_host {

using Json = nlohmann::json;
using discountShop::discountShopItem;
using discountShop::UIDiscountShopController;

inline constexpr int64_t kDay = 86400;
// The server numbers a sale's rows from 11: client row i is server row 10 + i.
inline constexpr int64_t kIdxDis = 10;
inline constexpr int64_t actIdOf(int64_t type) { return 700 + type; }

struct SaleGoods {
  double price = 100, vip = 0, limit = 3;
  std::optional<double> disc = 0.8;
  int64_t goodsId = 12001;
};

struct Sale {
  int64_t type = 50;
  std::vector<SaleGoods> goods;
  int64_t startIn = -3600, endIn = kDay;
};

class DiscountShopHost : public models_test::ModelsFixture {
 protected:
  explicit DiscountShopHost(engine::HeadlessOptions options = {}) : ModelsFixture(options) {
    BuildConfig c;
    c.ORVANE_LANGUAGE = "cn";
    lang = std::make_unique<ScopedBuildConfig>(c);
    player(1000, 5);
    NetworkM->hooks().openErrorPrompt = [this](std::optional<int> code, std::function<void()>) {
      prompts.push_back(code.value_or(-1));
    };
  }
  void SetUp() override {
    ASSERT_TRUE(net.start([this](auto& peer, auto& pump) { return connectTo(peer, pump); }));
  }
  ~DiscountShopHost() override { close(); }

  void player(int64_t gold, int64_t vip) {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"Gold", gold}, {"VipLvl", vip}});
  }
  static int64_t stamp(int64_t secs) { return TimeEventM->getTimes() - TimeEventM->timeZoneDifTime() + secs; }
  static Json row(const Sale& s, int64_t i, const SaleGoods& g) {
    Json r{{"ActID", actIdOf(s.type)},
           {"Idx", i + kIdxDis},
           {"ShowOrder", s.type},
           {"ActKind", 0},
           {"ActDays", 7},
           {"ActType", s.type},
           {"DailyFlag", 0},
           {"StartTime", stamp(s.startIn)},
           {"EndTime", stamp(s.endIn)},
           {"ActTitle", "Sale " + std::to_string(s.type)},
           {"Target_P1", g.price},
           {"Target_P2", g.vip},
           {"Target_P3", g.limit},
           {"EncIf", {{"EncInfo", Json::array({{{"ID", ERK_Item}, {"Param1", 2}, {"Param2", g.goodsId}}})}}}};
    if (g.disc) r["Target_P5"] = *g.disc;
    return r;
  }
  // Serves the sales as the server's activity table.
  void sales(const std::vector<Sale>& list) {
    Json rows = Json::array();
    for (const Sale& s : list)
      for (size_t i = 0; i < s.goods.size(); ++i) rows.push_back(row(s, static_cast<int64_t>(i) + 1, s.goods[i]));
    ASSERT_TRUE(net.loadTable(rows));
  }
  // `n` goods of the same kind in one sale of `type`.
  static Sale saleOf(int64_t type, size_t n, SaleGoods g = {}) { return Sale{type, std::vector<SaleGoods>(n, g)}; }
  // The server's bought counts of a sale {client row, count}.
  static Json progress(int64_t type, const std::vector<std::pair<int64_t, double>>& bought) {
    Json list = Json::array();
    for (const auto& [i, num] : bought) list.push_back({{"Idx", i + kIdxDis}, {"Num", num}});
    return {{"ActType", type}, {"IdxLst", list}};
  }
  void bought(int64_t type, const std::vector<std::pair<int64_t, double>>& list) {
    ActivityM->updateOneActTypeData(progress(type, list));
    ActivityM->doUpdateHasMarker();
  }

  UIDiscountShopController& open() {
    screen = MenuM->clickDiscountShop();
    EXPECT_TRUE(screen);
    shop = screen ? std::dynamic_pointer_cast<UIDiscountShopController>(screen->controllerPtr()) : nullptr;
    EXPECT_TRUE(shop);
    return *shop;
  }
  void close() {
    if (screen && ScenesM && ScenesM->screenOf(screen->getRealName())) ScenesM->destroyCCSUI(screen->getRealName());
    screen.reset();
    shop.reset();
  }
  bool shopOpen() const { return ScenesM && !ScenesM->realNamesOf(UIDiscountShopController::kName).empty(); }

  // Frames of `step` seconds for `seconds`, the session polled between them.
  // Polls its own session between frames, not the screen fixture's scripted peer.
  void settle(double seconds, double step = 1.0 / 24) {
    for (double t = 0; t < seconds - 1e-9; t += step) {
      frame(step);
      net.pump();
    }
  }
  bool settleUntil(const std::function<bool()>& done, double seconds = 3) {
    for (double t = 0; t < seconds; t += 1.0 / 24) {
      if (done()) return true;
      frame(1.0 / 24);
      net.pump();
    }
    return done();
  }
  static void tap(engine::ui::Widget& w) {
    w.simulateTouch(engine::ui::TouchEventType::Began);
    w.simulateTouch(engine::ui::TouchEventType::Ended);
  }
  std::vector<discountShopItem*> cards(int page = 0) const { return shop->cardsOn(page); }

  template <class T>
  size_t countOnLayer() const {
    return orv::test::countChildrenOf<T>(screen ? screen->getLayer().get() : nullptr);
  }
  template <class T>
  T* onLayer() const {
    return orv::test::firstChildOf<T>(screen ? screen->getLayer().get() : nullptr);
  }

  std::unique_ptr<ScopedBuildConfig> lang;
  activity_test::ActivityLoopback net;
  std::vector<int> prompts;
  UIControlPtr screen;
  std::shared_ptr<UIDiscountShopController> shop;
};

}  // namespace orv::app::discount_shop_host
