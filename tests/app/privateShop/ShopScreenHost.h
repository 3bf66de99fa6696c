#pragma once
// The merchant's screen over a fresh set of models and a scripted loopback
// game server, on the virtual clock: a shop record to open it on (the
// router's way, by argument), frames to let its timers run, the requests
// the server saw, the toast on show and the error prompts kept.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/battle/BattleEndRecords.h"
#include "app/battle/BattleFiles.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/LangM.h"
#include "app/common/events/ShopEvents.h"
#include "app/models/Player.h"
#include "app/privateShop/PrivateShopFixture.h"
#include "app/uitab/privateShop/uiPrivateShopController.h"

namespace orv::app::shop_screen_host {

class ShopScreenHost : public models_test::PrivateShopFixture {
 protected:
  // The soul branch's unlock level of the shipped table.
  static constexpr int kChipOpenLevel = 22;

  ShopScreenHost() {
    models_test::ready::readyRoster({1, 2, 3});
    connect();
    NetworkM->hooks().openErrorPrompt = [this](std::optional<int> code, std::function<void()> fn) {
      prompts.push_back(code.value_or(-1));
      promptCallbacks.push_back(std::move(fn));
    };
    Player->setLvl(kChipOpenLevel);
    record({PRIVATE_SHOP_EXIT});
  }
  ~ShopScreenHost() override {
    if (screen && ScenesM) ScenesM->destroyCCSUI(screen->getRealName());
  }

  // A present merchant with the guard `gd` (guard(0, 1): the monsters).
  void shopWith(nlohmann::json gd, int64_t stay = 1800) {
    priShopM->init(shop(0, stay, std::move(gd)));
    priShopM->onLoopByOneSecond();
  }
  // Opens the screen through the router with its argument (null: none).
  priShop::uiPrivateShopController& open(const nlohmann::json& routerArg = nullptr) {
    screen = MenuM->clickPrivateShop(routerArg);
    EXPECT_TRUE(screen);
    controller =
        screen ? std::dynamic_pointer_cast<priShop::uiPrivateShopController>(screen->controllerPtr()) : nullptr;
    EXPECT_TRUE(controller);
    settle(0.1);
    return *controller;
  }
  void close() {
    if (screen && ScenesM) ScenesM->destroyCCSUI(screen->getRealName());
    screen.reset();
    controller.reset();
    settle(0.1);
  }
  // The level toast of the soul branch, in the build's language.
  static std::string levelToast() { return getLangTxt("开放的战队等级为") + std::to_string(kChipOpenLevel); }
  size_t requests(const std::string& name) const { return peer.framesNamed(name).size(); }
  std::optional<std::string> toast() {
    return screen && screen->getLayer() ? models_test::ready::toastTextOn(*screen->getLayer()) : std::nullopt;
  }
  // Posts a SHOP_BUY as a goods cell or the buy box would.
  void postBuy(const priShop::ShopBuyPayload& p) {
    EventData data = p.toJson();
    ObjNotificationM->postEvent(SHOP_BUY, data);
  }
  // The first child of the screen's layer of that type name, or null.
  engine::Node* onLayer(std::string_view typeName) const {
    if (!screen || !screen->getLayer()) return nullptr;
    for (const auto& c : screen->getLayer()->getChildren())
      if (std::string_view(c->typeName()) == typeName) return c.get();
    return nullptr;
  }

  std::shared_ptr<priShop::uiPrivateShopController> controller;
  UIControlPtr screen;
  std::vector<std::function<void()>> promptCallbacks;
};

}  // namespace orv::app::shop_screen_host
