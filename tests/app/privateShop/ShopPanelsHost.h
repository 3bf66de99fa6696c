#pragma once
// The shop's panels over a plain host screen, on the mystery shop's models
// and a loopback game server: the host's layer takes the panels, replies are
// let in frame by frame on the virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ScenesM.h"
#include "app/UIControl.h"
#include "app/privateShop/PrivateShopFixture.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

namespace orv::app::shop_panels_host {

class ShopPanelsHostScreen : public UIController {
 public:
  const char* className() const override { return "ShopPanelsHostScreen"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

class ShopPanelsFixture : public models_test::PrivateShopFixture {
 protected:
  ShopPanelsFixture() {
    files.write("res/uitab/test/shopPanelsHost.json", R"({"version": 1, "root": {"type": "Layout", "name": "root",
        "anchor": [0, 0], "size": [1136, 640], "children": []}})");
    host = ScenesM->addCCSUI(std::make_shared<ShopPanelsHostScreen>(), "res/uitab/test/shopPanelsHost.json",
                             "shopPanelsHost");
  }
  engine::Node& layer() { return *host->getLayer(); }
  void settle(double seconds) { ScreenFixture::settle(seconds, 0.05); }
  // Waits for the server to have seen `count` requests of that name, then lets the replies in.
  void served(const std::string& request, size_t count = 1) {
    ASSERT_TRUE(until([&] { return peer.framesNamed(request).size() >= count; })) << request;
    settle(0.3);
  }
  static void scrollToBottom(engine::ui::ListView& lst) {
    lst.jumpToTop();
    lst.jumpToBottom();
  }
  template <class T>
  T* firstOn(engine::Node& parent) {
    for (const auto& c : parent.getChildren())
      if (auto* d = dynamic_cast<T*>(c.get())) return d;
    return nullptr;
  }

  UIControlPtr host;
};

}  // namespace orv::app::shop_panels_host
