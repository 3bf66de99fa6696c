#pragma once
// The mine screen's widgets over the mine model, on the virtual clock with a
// scripted loopback server: the mine screen's controller (as registered) on
// its layout, frames with the session polled, the toast shown and a tap on
// the middle of a node. The build speaks Chinese unless a test says else.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/ScenesM.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/config/BuildConfig.h"
#include "app/mine/MineFixture.h"
#include "app/uitab/mine/UIMineController.h"

namespace orv::app::mine_widgets {

class MineWidgetsHost : public models_test::MineFixture {
 protected:
  MineWidgetsHost() {
    connect();
    mineM->init(block());
    screen = ScenesM->addCCSUI(std::make_shared<mineUi::UIMineController>(), mineUi::UIMineController::kLayout,
                               "mineWidgetsHost");
  }
  ~MineWidgetsHost() override {
    if (screen && ScenesM) ScenesM->destroyCCSUI(screen->getRealName());
  }

  static BuildConfig chinese() {
    BuildConfig c = config();
    c.ORVANE_LANGUAGE = "cn";
    return c;
  }

  engine::Node& layer() { return *screen->getLayer(); }
  std::optional<std::string> toast() { return models_test::ready::toastTextOn(layer()); }
  void dropToasts() {
    while (engine::Node* t = layer().getChildByName(kToastName)) t->removeFromParent();
  }
  template <class T>
  T* firstOn(engine::Node& parent) {
    for (const auto& c : parent.getChildren())
      if (auto* d = dynamic_cast<T*>(c.get())) return d;
    return nullptr;
  }
  // Removes every pop-up and toast the layer holds of that kind.
  template <class T>
  void dropAll(engine::Node& parent) {
    while (auto* d = firstOn<T>(parent)) d->removeFromParent();
  }
  // The mine block with a rob target owned by player 7001 (an unpaid or a
  // running rob, as the flags say).
  nlohmann::json blockWithTarget(int64_t startedAgo = 100) const {
    nlohmann::json b = block();
    b["StartBtT"] = serverNow(-startedAgo);
    b["MineInfo"] = mineInfo(1, {position(0, 7001, serverNow(-600)), position(1, 7002, serverNow(-600))});
    return b;
  }

  ScopedBuildConfig language{chinese()};
  UIControlPtr screen;
};

}  // namespace orv::app::mine_widgets
