#pragma once
// The leaderboard screen opened on a started client against a loopback game
// server, for the boards' tests: requests answered as scripted, board rows
// of our own players, and a look at the board of a key and class.
#include "app/battlem/BattleFixture.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/models/rank/RankM.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "app/uitab/rankList/UIRankListController.h"
#include "app/uitab/rankList/hpTop10/HpTopList.h"

namespace orv::app::boards_fixture {

using Json = nlohmann::json;

// A player summary of a board row (ids of our own players are 30001 up).
inline Json boardPlayer(int64_t id, int64_t unionId = 0, int64_t vip = 2) {
  return {{"PlayerID", id},
          {"MID", 2},
          {"Lvl", 30},
          {"VipLvl", vip},
          {"Nickname", "P" + std::to_string(id)},
          {"UnionID", unionId},
          {"UnionNi", unionId ? "U" + std::to_string(unionId) : ""}};
}

// A player row with `field` = `value`.
inline Json boardRow(int64_t id, const char* field, Json value) {
  return {{"PlayerIf", boardPlayer(id)}, {field, std::move(value)}};
}

// `n` player rows 30001.. with `field` falling from 1000 by 10.
inline Json boardRows(int n, const char* field) {
  Json lst = Json::array();
  for (int k = 0; k < n; ++k) lst.push_back(boardRow(30001 + k, field, 1000 - 10 * k));
  return lst;
}

class BoardsFixture : public battlem_test::BattleFixture {
 protected:
  BoardsFixture() {
    connect();
    me = Player->getID();
    PanelShowPlayerInfo::lastOpened().reset();
  }
  ~BoardsFixture() override {
    if (ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
  }

  // Opens the leaderboard in a mode; the arena board that categories mode
  // opens on is answered with an empty ranking unless the test scripted its own.
  UIRankListController& openBoards(bool fromUnion = false, std::optional<int64_t> chapter = std::nullopt,
                                   int rtype = UIRankListController::kCategories, bool emptyArena = true) {
    if (emptyArena) peer.answer("msgid_P_GETRANKLST_REQ", "msgid_P_GETRANKLST_ACK", R"({"ErrCode": 0, "RankLst": []})");
    ctrl = std::make_shared<UIRankListController>(fromUnion, chapter, rtype);
    ui = ScenesM->addCCSUI(ctrl, UIRankListController::kLayout, UIRankListController::kName);
    EXPECT_TRUE(ui);
    pumpReplies();
    return *ctrl;
  }
  void pumpReplies() {
    for (int i = 0; i < 10; ++i) pump();
  }
  // Scripts the answer of `request`, runs `act` and waits until the request went out and its answer came.
  void answered(const std::string& request, const std::string& reply, const Json& body,
                const std::function<void()>& act) {
    peer.answer(request, reply, body.dump());
    const size_t before = peer.framesNamed(request).size();
    act();
    ASSERT_TRUE(orv::test::pollUntil([&] { return peer.framesNamed(request).size() > before; }, [&] { pump(); }))
        << request << " never went out";
    pumpReplies();
  }
  // The request bodies of `request` so far.
  std::vector<Json> bodiesOf(const std::string& request) const {
    std::vector<Json> out;
    for (const auto& f : peer.framesNamed(request)) out.push_back(Json::parse(f.body));
    return out;
  }
  template <class Board>
  Board* boardAs(int key, int classId) const {
    return ctrl ? dynamic_cast<Board*>(ctrl->board(key, classId)) : nullptr;
  }
  static Json reply(const char* field, Json rows) { return {{"ErrCode", 0}, {field, std::move(rows)}}; }
  // The ranks shown by a board's rows, from the top.
  static std::vector<std::string> ranksShown(const HpTopList& b) {
    std::vector<std::string> out;
    for (const auto& row : b.rankPanel()) out.push_back(row->rankLab()->getString());
    return out;
  }
  // A completed tap on the middle of a row shown in its list.
  void tapRow(engine::ui::Widget& row) {
    tapNode(row);
    pumpReplies();
  }

  std::shared_ptr<UIRankListController> ctrl;
  UIControlPtr ui;
  int64_t me = 0;
};

}  // namespace orv::app::boards_fixture
