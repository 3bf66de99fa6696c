#pragma once
// The escort screen over a fresh set of models and a scripted loopback game
// server, on the virtual clock: a player of id 9001 at level 40 and VIP 0,
// an escort VIP table of its own (bonus 3v %, robbery points v, travel time
// 1800 − 60v s at VIP v), the escort model filled from an EscortIf, the
// screen opened through the router with the server answering the caravan
// list, frames with the session polled, the requests the server saw, the
// toast and the dialogs on show and builders of caravan records.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/escort/EscortRecords.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/cost/CostM.h"
#include "app/models/escort/EscortModel.h"
#include "app/uitab/escort/UIEscortController.h"
#include "engine/input/TouchListener.h"
#include "engine/ui/Widget.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::escort_screen_host {

class EscortScreenHost : public models_test::ModelsFixture {
 protected:
  static constexpr int64_t kMe = 9001;
  static constexpr int kPlayerLevel = 40;
  static constexpr const char* kListReq = "msgid_P_GETESCTPLST_REQ";
  static constexpr const char* kListAck = "msgid_P_GETESCTPLST_ACK";

  explicit EscortScreenHost(engine::HeadlessOptions options = {}) : models_test::ModelsFixture(options) {
    Player->init(
        {{"ID", kMe}, {"Nickname", "Aster"}, {"Lvl", kPlayerLevel}, {"Coin", 1000}, {"Gold", 50}, {"VipLvl", 0}});
    EscortM->setVipTable(&vip);
    CostM->create();
    connect();
    NetworkM->hooks().openErrorPrompt = [this](std::optional<int> code, std::function<void()>) {
      prompts.push_back(code.value_or(-1));
    };
    MenuM->hooks().player = []() -> std::optional<PlayerView> { return PlayerView{Player->getLvl(), "Aster", 10}; };
    answerList(nlohmann::json::array());
  }
  ~EscortScreenHost() override {
    if (screen && ScenesM) ScenesM->destroyCCSUI(screen->getRealName());
    if (EscortM) EscortM->setVipTable(nullptr);
  }

  void connect() {
    ASSERT_TRUE(connectTo(peer, [&] { pump(); }));
  }
  void pump() { models_test::pumpWith(peer); }

  // ---- the server's side ----
  static int64_t serverNow(int64_t delta = 0) { return escort_records::escortServerNow(delta); }
  // Moves the server clock on by that many seconds.
  void advance(int64_t secs) { TimeEventM->syncSevTime(serverNow(secs)); }
  // Every later caravan-list request gets this list.
  void answerList(const nlohmann::json& list) {
    peer.answer(kListReq, kListAck, nlohmann::json{{"ErrCode", 0}, {"PlayerLst", list}}.dump());
  }
  static nlohmann::json caravan(int64_t owner, int grade, int64_t ago = 60, int64_t escortT = 1800) {
    return escort_records::escortCaravan(owner, grade, ago, escortT);
  }
  static nlohmann::json caravans(int count, int legendary = 0, int64_t firstOwner = 100) {
    return escort_records::escortCaravans(count, legendary, firstOwner);
  }
  // An EscortIf of today with these counts.
  static nlohmann::json escortIf(int escortNum = 0, int robNum = 0, int refreshNum = 0) {
    return {{"EscortNum", escortNum},
            {"RobNum", robNum},
            {"RefreshNum", refreshNum},
            {"CurKind", 1},
            {"EscortKind", 1},
            {"LstEscortT", serverNow(-60)},
            {"LstRefreshT", serverNow(-60)},
            {"LstRobT", serverNow(-60)}};
  }

  // ---- the screen ----
  // Opens the screen through the router and lets the first list arrive.
  escortUi::UIEscortController& open() {
    screen = MenuM->clickLadder();
    EXPECT_TRUE(screen);
    controller = screen ? escortUi::escortScreenOf(screen.get()) : nullptr;
    EXPECT_TRUE(controller);
    settleUntil([&] { return requests(kListReq) >= 1; });
    settle(0.2);
    return *controller;
  }
  void close() {
    if (screen && ScenesM) ScenesM->destroyCCSUI(screen->getRealName());
    screen.reset();
    controller.reset();
    settle(0.1);
  }
  // Frames of `step` seconds of virtual time for `seconds`, the server clock
  // moving with them and the session polled between them.
  // The screen fixture's settle leaves the server clock where it is.
  void settle(double seconds, double step = 1.0 / 24) {
    for (double t = 0; t < seconds - 1e-9; t += step) {
      frame(step);
      carried_ += step;
      while (carried_ >= 1.0 - 1e-9) {
        carried_ -= 1.0;
        advance(1);
      }
      pump();
    }
  }
  bool settleUntil(const std::function<bool()>& done, double seconds = 5) {
    for (double t = 0; t < seconds; t += 1.0 / 24) {
      if (done()) return true;
      settle(1.0 / 24);
    }
    return done();
  }
  size_t requests(const std::string& name) const { return peer.framesNamed(name).size(); }
  std::vector<nlohmann::json> bodies(const std::string& name) const {
    std::vector<nlohmann::json> out;
    for (const auto& f : peer.framesNamed(name)) out.push_back(nlohmann::json::parse(f.body));
    return out;
  }
  // A finger down and up on the middle of a widget, then a few frames.
  void tap(engine::ui::Widget* w) {
    ASSERT_TRUE(w);
    const engine::Size s = w->getContentSize();
    const engine::Vec2 at = w->convertToWorldSpace({s.width / 2, s.height / 2});
    touch(engine::TouchPhase::Began, at.x, at.y);
    touch(engine::TouchPhase::Ended, at.x, at.y);
    settle(0.2);
  }
  // The activity table the server answers: the escort double reward from an
  // hour ago to `endIn` seconds from now, or none.
  void escortDoubleFor(std::optional<int64_t> endIn) {
    nlohmann::json rows = nlohmann::json::array();
    if (endIn)
      rows.push_back({{"ActID", 1},
                      {"Idx", 1},
                      {"ShowOrder", 1},
                      {"ActKind", 0},
                      {"ActDays", 7},
                      {"ActType", luaDefine::ACT_Escort_Double},
                      {"DailyFlag", 1},
                      {"StartTime", serverNow(-3600)},
                      {"EndTime", serverNow(*endIn)},
                      {"ActTitle", "A"},
                      {"EncIf", {{"EncInfo", nlohmann::json::array()}}}});
    peer.answer("msgid_P_GET_ACT_PROP_REQ", "msgid_P_GET_ACT_PROP_ACK",
                nlohmann::json{{"ErrCode", 0}, {"SerVerNum", ++actVersion_}, {"ActLst", rows}}.dump());
    const int before = ActivityM->markerUpdates();
    ASSERT_TRUE(ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu));
    ASSERT_TRUE(settleUntil([&] { return ActivityM->markerUpdates() > before; }));
  }
  // The first node of that type name on the screen's layer, if any.
  engine::Node* onLayer(std::string_view type) const {
    return screen && screen->getLayer() ? nodeOfType(*screen->getLayer(), type) : nullptr;
  }
  static engine::Node* nodeOfType(engine::Node& root, std::string_view type) {
    if (type == root.typeName()) return &root;
    for (const auto& c : root.getChildren())
      if (auto* n = nodeOfType(*c, type)) return n;
    return nullptr;
  }
  std::optional<std::string> toast() {
    return screen && screen->getLayer() ? models_test::ready::toastTextOn(*screen->getLayer()) : std::nullopt;
  }

  props::VipNumProp vip = escort_records::escortVipTable(3, 1, 1800, 60);
  orv::test::ScriptedTcpPeer peer;
  std::vector<int> prompts;
  std::shared_ptr<escortUi::UIEscortController> controller;
  UIControlPtr screen;

 private:
  double carried_ = 0;
  int actVersion_ = 0;
};

}  // namespace orv::app::escort_screen_host
