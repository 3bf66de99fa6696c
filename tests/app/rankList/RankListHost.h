#pragma once
// The leaderboard screen on the core services and a fresh set of models,
// connected to a scripted loopback game server: opening it in a mode with a
// chosen board registry, running frames on the virtual clock, scrolling a
// list to its bottom and boards that only record what the screen calls.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ScenesM.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "support/ScreenFixture.h"
#include "app/uitab/rankList/RankBoardRegistry.h"
#include "app/uitab/rankList/UIRankListController.h"
#include "engine/ui/ListView.h"

namespace orv::app::ranklist_host {

// A board that records the screen's calls and answers when told.
class RecordingBoard : public RankBoard {
 public:
  RecordingBoard(RankBoardKind kind, std::vector<std::string>& log) : kind(kind), log_(log) {}
  void init(UIRankListController& controller, Callback cb) override {
    owner = &controller;
    callback = std::move(cb);
    note("init");
  }
  void sendMsg(std::optional<int64_t> chapterID) override {
    note("send" + (chapterID ? " " + std::to_string(*chapterID) : std::string()));
  }
  void setPanelData() override { note("panel"); }
  void setVisible(bool flag) override {
    visible = flag;
    note(flag ? "show" : "hide");
  }
  void onExit() override { note("exit"); }
  void removeAllItems() override { note("remove"); }
  // The board's reply is in.
  void reply() {
    if (callback) callback(*this);
  }

  RankBoardKind kind;
  UIRankListController* owner = nullptr;
  Callback callback;
  bool visible = false;

 private:
  void note(const std::string& what) { log_.push_back(std::string(rankBoardKindName(kind)) + " " + what); }
  std::vector<std::string>& log_;
};

class RankListFixture : public models_test::ScreenFixture {
 protected:
  RankListFixture() {
    models_test::ready::readyRoster({1, 2, 3});
    connect();
  }
  ~RankListFixture() override {
    if (ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
  }

  // A registry whose every kind makes a recording board.
  RankBoardRegistry& recordingRegistry() {
    for (size_t k = 0; k < kRankBoardKinds; ++k) {
      const auto kind = static_cast<RankBoardKind>(k);
      registry.set(kind, [this, kind] {
        auto b = std::make_unique<RecordingBoard>(kind, calls);
        made[kind] = b.get();
        return b;
      });
    }
    return registry;
  }

  UIRankListController& open(bool fromUnion = false, std::optional<int64_t> chapter = std::nullopt,
                             int rtype = UIRankListController::kCategories, const RankBoardRegistry* boards = nullptr,
                             const RankTextTable* texts = nullptr) {
    screen = std::make_shared<UIRankListController>(fromUnion, chapter, rtype, boards, texts);
    ui = ScenesM->addCCSUI(screen, UIRankListController::kLayout, UIRankListController::kName);
    EXPECT_TRUE(ui);
    settle(0.1);
    return *screen;
  }
  // Waits for the server to have seen `count` requests of that name, then lets the replies in.
  void served(const std::string& request, size_t count = 1) {
    ASSERT_TRUE(until([&] { return peer.framesNamed(request).size() >= count; })) << request;
    settle(0.3);
  }
  static void scrollToBottom(engine::ui::ListView& lst) {
    lst.jumpToTop();
    lst.jumpToBottom();
  }
  std::vector<std::string> takeCalls() {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
  }

  RankBoardRegistry registry;
  std::map<RankBoardKind, RecordingBoard*> made;
  std::vector<std::string> calls;
  std::shared_ptr<UIRankListController> screen;
  UIControlPtr ui;
};

}  // namespace orv::app::ranklist_host
