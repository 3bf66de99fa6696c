#pragma once
// The mine defence-record list over a plain host screen, on the mine model
// with its handlers registered and a loopback game server: the server's
// answers reach the list through the model's events, as in the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ScenesM.h"
#include "app/UIControl.h"
#include "app/common/events/MineEvents.h"
#include "app/mine/MineFixture.h"
#include "app/uitab/mine/mineDefRecord/mineRecordScreen.h"

namespace orv::app::mine_records_host {

class MineRecordsHostScreen : public UIController {
 public:
  const char* className() const override { return "MineRecordsHostScreen"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

class MineRecordsFixture : public models_test::MineFixture {
 protected:
  static constexpr const char* kLogReq = "msgid_P_GET_DEFENSE_MLOG_REQ";
  static constexpr const char* kLogAck = "msgid_P_GET_DEFENSE_MLOG_ACK";
  static constexpr const char* kClaimReq = "msgid_P_RCV_ENERGY_REQ";
  static constexpr const char* kClaimAck = "msgid_P_RCV_ENERGY_ACK";

  MineRecordsFixture() {
    files.write("res/uitab/test/mineRecordsHost.json", R"({"version": 1, "root": {"type": "Layout", "name": "root",
        "anchor": [0, 0], "size": [1136, 640], "children": []}})");
    host = ScenesM->addCCSUI(std::make_shared<MineRecordsHostScreen>(), "res/uitab/test/mineRecordsHost.json",
                             "mineRecordsHost");
    mineM->init(block());
  }

  // Connected, the handlers registered (the first quiet fetch answered with
  // nothing), and the list on the host's layer.
  void open() {
    peer.answer(kLogReq, kLogAck,
                nlohmann::json{{"ErrCode", 0}, {"Num", 0}, {"LogLst", nlohmann::json::array()}}.dump());
    ASSERT_NO_FATAL_FAILURE(connect());
    mineM->setListenNetWork(&owner);
    ASSERT_TRUE(until([&] { return count(MINE_DEF_RECORD) == 1; }));
    list = mineUi::mineRecordScreen::create(host);
    host->getLayer()->addChild(list);
    frame();
  }
  // One opening of the panel answered with these records.
  void fetchWith(const std::vector<nlohmann::json>& logs) {
    const size_t before = count(MINE_DEF_RECORD);
    peer.answer(kLogReq, kLogAck, answerOf(logs).dump());
    list->fetch();
    ASSERT_TRUE(until([&] { return count(MINE_DEF_RECORD) > before; }));
    frame();
  }
  static nlohmann::json answerOf(const std::vector<nlohmann::json>& logs) {
    return {{"ErrCode", 0}, {"Num", logs.size()}, {"LogLst", nlohmann::json(logs)}};
  }
  // A record of robber `robber` `ago` seconds before now.
  nlohmann::json log(int64_t idx, int64_t robber, int64_t ago, int rlt = 0, int got = 0) const {
    return {
        {"Idx", idx},
        {"PlayerID", robber},
        {"ChlgPIf",
         nlohmann::json{{"PlayerID", robber}, {"Nickname", "R" + std::to_string(idx)}, {"MID", 2}, {"Lvl", 41}}.dump()},
        {"ChlgTime", serverNow(-ago)},
        {"ChlgRlt", rlt},
        {"IsGetEnergy", got},
        {"NoteType", 0},
        {"ChlgMsg", "m" + std::to_string(idx)},
        {"ChlgID", robber}};
  }
  // The robbers' nicknames of the rows, top first ("" for an empty row).
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& r : list->rows()) out.push_back(r->empty() ? "" : r->enemyName().getString());
    return out;
  }

  UIControlPtr host;
  std::shared_ptr<mineUi::mineRecordScreen> list;
};

}  // namespace orv::app::mine_records_host
