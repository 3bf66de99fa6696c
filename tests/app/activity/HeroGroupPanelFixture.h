#pragma once
// What the specific-hero and group-buy panel tests share: a player, a router
// whose screens are recorded instead of built, activity rows in the server's
// form, a loopback game server that hands the activity manager its table,
// and the marker event forwarded to a panel as the activity screen does.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/activity/ActivityPanelFixture.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/ActivityEvents.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/activity/ActivityDataRow.h"
#include "app/models/activity/ActivityM.h"
#include "app/screens/ScreenFixture.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::activity_test {

// A screen the router was asked to open: its entry and arguments.
struct OpenedScreen {
  std::string entry;
  Menu::ScreenArgs args;
  bool operator==(const OpenedScreen&) const = default;
};

inline void PrintTo(const OpenedScreen& o, std::ostream* os) { *os << o.entry << " " << o.args.dump(); }

class HeroGroupPanelFixture : public ActivityPanelFixture {
 protected:
  static constexpr int64_t kHour = 3600, kDay = 86400;
  static constexpr int64_t kActId = 61;

  class Owner : public MsgOwner {
   public:
    void registerMsg(int) override {}
  };

  explicit HeroGroupPanelFixture(engine::HeadlessOptions options = {}) : ActivityPanelFixture(options) {
    setPlayer(60, 0);
    for (const char* path : {"res/uitab/uiShop/uiShop.json", "res/uitab/uiAltar/uiAltar.json",
                             "res/uitab/uiPrivateShop/uiPrivateShop.json", "res/uitab/uiChptSelect/uiChptSelect.json",
                             "res/uitab/uiVip/uiVip.json", "res/uitab/uiRankList/uiRankList.json"})
      files.write(path, screens_test::layoutJson());
    for (const char* entry : {menu_entry::Shop, menu_entry::UnionShop, menu_entry::Altar, menu_entry::PrivateShop,
                              menu_entry::ChapterMap, menu_entry::Vip, menu_entry::RankList}) {
      std::string name = entry;
      MenuM->setController(name, [this, name](const Menu::ScreenArgs& args) {
        opened.push_back({name, args});
        return std::make_shared<screens_test::Probe>(name, nullptr);
      });
    }
    NetworkM->hooks().openErrorPrompt = [this](std::optional<int> code, std::function<void()>) {
      prompts.push_back(code.value_or(-1));
    };
  }

  void setPlayer(int level, int vipLvl) {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", level}, {"VipLvl", vipLvl}});
  }

  // A row of the server's activity table; `p1`/`p2` are Target_P1/Target_P2.
  static nlohmann::json tableRow(int64_t type, int64_t serverIdx, nlohmann::json p1, nlohmann::json p2 = nullptr,
                                 int64_t kind = 0, int64_t startIn = -kHour, int64_t endIn = kDay) {
    nlohmann::json j{
        {"ActID", kActId},
        {"Idx", serverIdx},
        {"ShowOrder", 1},
        {"ActKind", kind},
        {"ActDays", 7},
        {"ActType", type},
        {"DailyFlag", 1},
        {"StartTime", stamp(startIn)},
        {"EndTime", stamp(endIn)},
        {"ActTitle", "Gather"},
        {"ActContent", "Reach the marks."},
        {"Target_P1", std::move(p1)},
        {"EncIf", {{"EncInfo", nlohmann::json::array({{{"ID", ERK_Coin}, {"Param1", 500}, {"Param2", 0}}})}}}};
    if (!p2.is_null()) j["Target_P2"] = std::move(p2);
    return j;
  }

  // The rows of a data object kept outside the manager: client indices from
  // 1, server indices from 3.
  static std::vector<ActivityDataRow> dataRows(const std::vector<nlohmann::json>& table) {
    std::vector<ActivityDataRow> out;
    for (const nlohmann::json& j : table) {
      ServerFieldReader r("test row");
      auto d = readActivityRow(r, j);
      EXPECT_TRUE(d) << r.faults();
      if (!d) continue;
      d->Idx = static_cast<int64_t>(out.size()) + 1;
      d->IdxDis = 2;
      d->PropIdx = d->Idx + 2;
      out.push_back(*d);
    }
    return out;
  }

  // ---- the loopback game server ----
  void pump() { models_test::pumpWith(peer); }
  bool until(const std::function<bool()>& done) {
    return orv::test::pollUntil(
        done, [&] { pump(); }, 5.0);
  }
  // Connects, then hands the manager this table.
  void serveTable(const nlohmann::json& rows) {
    if (!connected) {
      ASSERT_TRUE(connectTo(peer, [&] { pump(); }));
      ActivityM->init(nlohmann::json::object());
      ActivityM->addNetWorkListener(&owner);
      connected = true;
    }
    peer.answer("msgid_P_GET_ACT_PROP_REQ", "msgid_P_GET_ACT_PROP_ACK",
                nlohmann::json{{"ErrCode", 0}, {"SerVerNum", ++version}, {"ActLst", rows}}.dump());
    ASSERT_TRUE(ActivityM->doGetActPropFromSer(ActivityModel::kFetchFromMenu));
    const int before = ActivityM->markerUpdates();
    ASSERT_TRUE(until([&] { return ActivityM->markerUpdates() > before; }));
  }
  // Pushes a server message and waits for the recount it causes.
  void push(const std::string& name, const nlohmann::json& body) {
    const int before = ActivityM->markerUpdates();
    peer.push(name, body.dump());
    EXPECT_TRUE(until([&] { return ActivityM->markerUpdates() > before; })) << name;
  }
  std::vector<nlohmann::json> claims() const {
    std::vector<nlohmann::json> out;
    for (const auto& f : peer.framesNamed("msgid_P_RCV_ACTIVITY_ENC_REQ")) out.push_back(nlohmann::json::parse(f.body));
    return out;
  }

  // The marker event reaches the panel as the activity screen passes it on.
  template <typename P>
  void forwardMarkers(const std::shared_ptr<P>& panel) {
    std::weak_ptr<P> weak = panel;
    ObjNotificationM->addEventListener(
        ACTIVITY_MARKER_UPDATE,
        [weak](EventData* payload) {
          if (auto p = weak.lock()) p->doUpdateMarker(payload ? *payload : EventData::object());
        },
        "heroGroupPanelTest");
  }

  std::vector<OpenedScreen> opened;
  std::vector<int> prompts;
  orv::test::ScriptedTcpPeer peer;
  Owner owner;
  bool connected = false;
  int version = 0;
};

}  // namespace orv::app::activity_test
