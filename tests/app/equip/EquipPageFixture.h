#pragma once
// A screen of its own on the headless director for the strengthening and
// compose pages: the game models with a player at level 30, hero 1 wearing
// a chosen item in slot 3, a scripted loopback game server, and a host that
// records what the pages ask of it (sounds, notices, popups, take-offs).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameDataM.h"
#include "app/NetworkM.h"
#include "app/ScreenLayer.h"
#include "app/UIControl.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/roster/RosterFixture.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/heroEquip/EquipCultivateOwner.h"
#include "engine/ui/Layout.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::equip_page_test {

using json = nlohmann::json;

class ProbeScreen : public UIController {
 public:
  const char* className() const override { return "EquipPageProbe"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

// What a page asks of its owner, recorded; the take-off steps are kept for
// the test to run.
class RecordingHost : public EquipCultivateOwner {
 public:
  std::weak_ptr<UIControl> ownerUiC() const override { return uiC; }
  void playSound(const std::string& name) override { sounds.push_back(name); }
  void showGoodSource(int64_t id) override { sources.push_back(id); }
  void showLackCoin(const std::string& text) override { lackCoin.push_back(text); }
  void onEquipComSus() override { ++composed; }
  const HeroEquip* getCurEquip() const override { return worn; }
  void rmvRuturnGoods(std::function<void()> next) override { refundSteps.push_back(std::move(next)); }
  void do_rmv(std::function<void()> next) override { takeOffSteps.push_back(std::move(next)); }
  bool offersCompare() const override { return compare; }
  void doCompairEquip(engine::ui::TouchEventType t, int64_t id) override { compares.emplace_back(t, id); }
  std::string getEquipSubKindName() const override { return "weapon"; }
  void onStrenSuccess() override { ++strengthened; }

  std::weak_ptr<UIControl> uiC;
  const HeroEquip* worn = nullptr;
  bool compare = true;
  std::vector<std::string> sounds, lackCoin;
  std::vector<int64_t> sources;
  std::vector<std::function<void()>> refundSteps, takeOffSteps;
  std::vector<std::pair<engine::ui::TouchEventType, int64_t>> compares;
  int composed = 0, strengthened = 0;
};

class EquipPageFixture : public roster_test::RosterFixture {
 protected:
  EquipPageFixture() {
    GameDataM->setState(GAMEDATA_SLOT_PLAYER, 0);
    auto& h = NetworkM->hooks();
    h.openErrorPrompt = [this](std::optional<int> code, std::function<void()>) { prompts.push_back(code.value_or(-1)); };
    EXPECT_TRUE(connectTo(peer, [&] { pump(); }));
    layer = ScreenLayer::create("equipPageTest");
    scene->addChild(layer);
    root = engine::ui::Layout::create();
    root->setContentSize(screenSize());
    layer->addChild(root);
    uiC = UIControl::create(root, std::make_shared<ProbeScreen>(), "equipPageTest", "equipPageTest", layer, true);
    host->uiC = uiC;
  }
  ~EquipPageFixture() override { scene->removeAllChildren(); }

  void pump() { models_test::pumpWith(peer); }
  bool until(const std::function<bool()>& done) { return orv::test::pollUntil(done, [&] { pump(); }, 5.0); }
  // The bodies of the requests of this name the server has seen.
  std::vector<json> sent(const std::string& name) {
    for (int i = 0; i < 5; ++i) pump();
    std::vector<json> out;
    for (const auto& f : peer.framesNamed(name)) out.push_back(json::parse(f.body));
    return out;
  }
  void bag(std::vector<std::pair<int, int64_t>> items) {
    json l = json::array();
    for (auto [id, n] : items) l.push_back({{"ID", id}, {"Num", n}});
    BagM->clear();
    BagM->init({{"Num", l.size()}, {"GoodsLst", l}});
  }
  // Hero 1 at level 30 wearing `id` at `lvl` in slot 3.
  HeroEquip& wear(int id, int lvl) {
    json block = roster_test::heroBlock(1, 10, 1, 30);
    block["EquipIf"] = json::array({{{"ID", id}, {"Pos", 3}, {"Lvl", lvl}, {"InlayGem", {0, 0, 0, 0}}}});
    return *own(block).getEquipObjAt(3);
  }
  // A reply sent by hand, once the client has sent `requests` of `name`.
  void replyAfter(const std::string& name, size_t requests, const std::string& ack, const json& body) {
    ASSERT_TRUE(until([&] { return peer.framesNamed(name).size() >= requests; })) << name;
    peer.sendFrame(orv::test::ScriptedTcpPeer::idOf(ack), 1, body.dump());
  }

  orv::test::ScriptedTcpPeer peer;
  std::vector<int> prompts;
  std::shared_ptr<ScreenLayer> layer;
  engine::ui::LayoutPtr root;
  std::shared_ptr<UIControl> uiC;
  std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
};

}  // namespace orv::app::equip_page_test
