// The chat: one system broadcast turned into its line (an arena rank with its
// name links and replay, a world-boss kill with its rewards; target: at most
// 20 us each) and a notification of 60 records filed by the chat service; a
// 60-line channel reply decoded, checked and word-filtered (target: at most
// 1 ms); a frame of the chat screen's channel lists over a channel of 500
// lines, drawn by the software renderer (target: at most 4 ms); and a redraw
// of a private conversation of 30 messages (target: at most 1 ms); the
// chat screen reopened with its kept lists to its first frame (at most
// 16 ms) and a tab switch (at most 2 ms); the player card drawing its reply
// (at most 4 ms).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ClientModelsRig.h"
#include "app/NetworkM.h"
#include "app/TimeEventM.h"
#include "app/common/Base64.h"
#include "app/common/ClientConstants.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LuaDefine.h"
#include "app/models/ChatScheduler.h"
#include "app/models/Player.h"
#include "app/models/chat/SysChatContent.h"
#include "app/network/MsgID.h"
#include "app/props/wordfilteren.h"
#include "app/ScenesM.h"
#include "app/uitab/chatPanel/ChatListView.h"
#include "app/uitab/chatPanel/PlayerInfoCard.h"
#include "app/uitab/chatPanel/UIChatController.h"
#include "app/uitab/chatPanel/privateChat/PrivateChatLst.h"
#include "app/uitab/common/recordPanel/ReplayInfo.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

using namespace orv;
using namespace orv::app;

namespace {

constexpr int64_t kChatT0 = 1767225600;

struct BroadcastRig : bench::ClientModelsRig {
  explicit BroadcastRig(const char* folder = "bench-chat-broadcast", engine::HeadlessOptions options = {})
      : ClientModelsRig(folder, options) {
    Player->init(nlohmann::json{{"ID", 1001}, {"Nickname", "Aster"}, {"Lvl", 30}});
    TimeEventM->syncSevTime(kChatT0);
  }
};

// The chat service started for the chat screen, with the shipped word
// filter installed as the client does at start.
struct ChannelRig : BroadcastRig {
  explicit ChannelRig(const char* folder, engine::HeadlessOptions options = {}) : BroadcastRig(folder, options) {
    setSensitiveWordFilter(
        [](std::string text) { return props::wordfilteren().replaceSensitiveWord(std::move(text)); });
    ChatScheduler->doInit();
    // The chat screen's poll kind files world lines into the lists; the
    // benchmark hands the replies in itself, so the timer stops.
    ChatScheduler->createLoop(ChatSchedulerModel::kLoopChatPanel);
    ChatScheduler->stopLoop();
  }
  ~ChannelRig() { setSensitiveWordFilter({}); }
  ChannelRig(const ChannelRig&) = delete;
  ChannelRig& operator=(const ChannelRig&) = delete;

  // A reply of world lines `first` to `last` (sent newest first, as the
  // server sends them), with a replay share every 25th line and a word of
  // the filter every 10th line.
  static nlohmann::json reply(int64_t first, int64_t last) {
    nlohmann::json lines = nlohmann::json::array();
    const ReplayInfo info{"Ann", "Bob", 5, EPVP_Arean, kChatT0 - 3600, std::nullopt};
    for (int64_t i = last; i >= first; --i) {
      const bool share = i % 25 == 0;
      std::string text = share ? channelShareText(info, "what a fight")
                               : "line " + std::to_string(i) + " of the world channel, anyone for the boss?";
      if (!share && i % 10 == 3) text += " 外挂";
      const int64_t player = 9000 + i % 17;
      lines.push_back({{"ChnlID", kChatChannelWorld},
                       {"MsgIdx", i},
                       {"PlayerID", player},
                       {"Name", WmBase64::encode("Player" + std::to_string(player))},
                       {"MsgStr", WmBase64::encode(text)},
                       {"MType", share ? 1 : 0},
                       {"SendT", kChatT0 - 5 * (last - i)},
                       {"UnionID", 0}});
    }
    return {{"ErrCode", 0}, {"CurTime", kChatT0}, {"ChnlID", kChatChannelWorld}, {"MsgIdx", last}, {"MsgLst", lines}};
  }
  static void deliver(nlohmann::json& record) {
    NetworkM->dispatch(0, 0, MsgID::msgid_P_GET_CHATMSG_ACK, &record, nullptr);
  }
};

nlohmann::json arenaRank() {
  return {{"WinNi", "Aster"}, {"WinID", 1001}, {"LoseNi", "Rook"},
          {"LoseID", 9001},   {"WinRank", 3},  {"BLIdx", 1767200000}};
}

void BM_ArenaRankLine(benchmark::State& state) {
  BroadcastRig rig;
  const ChatSysMsg msg{1, arenaRank()};
  SysChatContent builder;
  for (auto _ : state) benchmark::DoNotOptimize(builder.getSysChatContent(msg));
}
BENCHMARK(BM_ArenaRankLine);

void BM_WorldBossKillLine(benchmark::State& state) {
  BroadcastRig rig;
  const ChatSysMsg msg{25, nlohmann::json{{"Nickname", "Vale"}, {"PID", 9002}}};
  SysChatContent builder;
  for (auto _ : state) benchmark::DoNotOptimize(builder.getSysChatContent(msg));
}
BENCHMARK(BM_WorldBossKillLine);

void BM_NotificationOfSixtyRecords(benchmark::State& state) {
  BroadcastRig rig;
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < 60; ++i) list.push_back({{"ChatType", 1}, {"SysChat", arenaRank()}});
  const nlohmann::json body{{"ChatIf", {{"Num", 60}, {"SysChatLst", list}}}};
  for (auto _ : state) {
    ChatScheduler->doInit();
    ChatScheduler->onSysChatNtf(body);
    benchmark::DoNotOptimize(ChatScheduler->sysMsgIdx());
  }
}
BENCHMARK(BM_NotificationOfSixtyRecords);

// One poll's reply of 60 lines of other players: decoded, checked, filtered
// and filed. Lines holding a filtered word are not shown (6 of the 60).
void BM_SixtyLineReplyDecodedAndFiltered(benchmark::State& state) {
  ChannelRig rig("bench-chat-reply");
  nlohmann::json record = ChannelRig::reply(1, 60);
  int64_t newest = 60;
  ChannelRig::deliver(record);
  if (ChatScheduler->lastMsgID != 60 || ChatScheduler->channelList(kChatChannelWorld).size() != 54) {
    state.SkipWithError("the 60-line reply was not filed as 54 shown lines");
    return;
  }
  for (auto _ : state) {
    newest += 60;
    record["MsgIdx"] = newest;  // each reply newer than the last
    ChannelRig::deliver(record);
    benchmark::DoNotOptimize(ChatScheduler->lastMsgID);
  }
  if (ChatScheduler->lastMsgID != newest) state.SkipWithError("a later reply was not taken");
}
BENCHMARK(BM_SixtyLineReplyDecodedAndFiltered)->Unit(benchmark::kMicrosecond);

// The chat screen over a channel of 500 lines: its four tab lists attached,
// the world tab shown with its 30 lines, system lines mixed into the all tab.
struct ChannelScreen : ChannelRig {
  static constexpr int64_t kLines = 500;
  ChannelScreen() : ChannelRig("bench-chat-channel", engine::HeadlessOptions{true}) {
    nlohmann::json sys = nlohmann::json::array();
    for (int i = 0; i < 10; ++i) sys.push_back({{"ChatType", 1}, {"SysChat", arenaRank()}});
    ChatScheduler->onSysChatNtf({{"ChatIf", {{"Num", 10}, {"SysChatLst", sys}}}});
    for (int64_t first = 1; first <= kLines; first += 60) {
      nlohmann::json r = reply(first, std::min(first + 59, kLines));
      deliver(r);
    }
    auto* scene = director.getRunningScene();
    for (int tab : {kChatChannelAll, kChatChannelWorld, kChatChannelUnion, kChatChannelSystem}) {
      auto lv = engine::ui::ListView::create();
      lv->setContentSize({800, 420});
      lv->setPosition({160, 110});
      lv->setVisible(tab == kChatChannelWorld);
      scene->addChild(lv);
      auto list = std::make_shared<ChatListView>();
      list->doInit(lv, tab);
      list->resetItems();
      lists.push_back(list);
    }
    // The first scroll, then the backfill of 5 older lines a second: the
    // service keeps 60 lines, so the lists take ten seconds.
    for (int i = 0; i < 12; ++i) director.stepFrame(1.0);
    director.stepFrame(1.0 / 60);
  }
  ChatListView& world() const { return *lists[1]; }
  bool full() const {
    return ChatScheduler->lastMsgID == kLines && world().lineCount() == ChatListView::kMaxLines &&
           world().queued() == 0u && lists[0]->lineCount() == ChatListView::kMaxLines && lists[0]->queued() == 0u;
  }
  std::vector<std::shared_ptr<ChatListView>> lists;
};

void BM_ChannelOf500LinesFrame(benchmark::State& state) {
  ChannelScreen screen;
  if (!screen.full()) {
    state.SkipWithError("the world tab did not hold the newest 30 of the 500 lines");
    return;
  }
  for (auto _ : state) screen.director.stepFrame(1.0 / 60);
  if (!screen.director.readLastFrame()) state.SkipWithError("the software renderer kept no frame");
}
BENCHMARK(BM_ChannelOf500LinesFrame)->Unit(benchmark::kMillisecond);

// A poll brings one more line: the screen's refresh adds it to the lists,
// which drop their oldest, and the frame draws it.
void BM_ChannelNewLineFrame(benchmark::State& state) {
  ChannelScreen screen;
  if (!screen.full()) {
    state.SkipWithError("the world tab did not hold the newest 30 of the 500 lines");
    return;
  }
  int64_t newest = ChannelScreen::kLines;
  // The service numbers the lines of its lists itself; every line shown
  // moves the world tab's newest number on by one.
  const int64_t shownBefore = screen.world().msgIdx();
  int64_t shown = 0;
  for (auto _ : state) {
    ++newest;
    state.PauseTiming();
    nlohmann::json r = ChannelRig::reply(newest, newest);
    if (newest % 10 != 3) ++shown;  // a line with a filtered word is not shown
    state.ResumeTiming();
    ChannelRig::deliver(r);
    for (const auto& list : screen.lists) list->resetItems();
    screen.director.stepFrame(1.0 / 60);
  }
  if (screen.world().msgIdx() != shownBefore + shown)
    state.SkipWithError("the new lines did not all reach the world tab");
  else if (screen.world().lineCount() != ChatListView::kMaxLines)
    state.SkipWithError("the world tab no longer holds 30 lines");
}
BENCHMARK(BM_ChannelNewLineFrame)->Unit(benchmark::kMillisecond);

// A message template of the private panel with its named parts.
engine::NodePtr conversationTemplate(const std::string& kind) {
  auto panel = engine::ui::Layout::create();
  panel->setName("Panel_private_msg_item_" + kind);
  panel->setContentSize({500, 80});
  auto add = [&](const std::string& base, engine::NodePtr node, engine::Size size, engine::Vec2 pos) {
    node->setName(base + "_" + kind);
    node->setContentSize(size);
    node->setPosition(pos);
    panel->addChild(node);
  };
  add("Panel_pri_msg_head", engine::ui::Layout::create(), {70, 70}, {0, 0});
  add("Panel_pri_msg_time", engine::ui::Layout::create(), {100, 20}, {0, 0});
  add("Image_pri_msg_bg", engine::ui::ImageView::create(), {400, 60}, {80, 10});
  add("Panel_pri_msg_msg", engine::ui::Layout::create(), {380, 60}, {kind == "self" ? -20.0f : 20.0f, 10});
  add("Panel_pri_msg_dialog", engine::ui::Layout::create(), {400, 60}, {0, 0});
  return panel;
}

// A conversation of 30 read messages, both sides, a share among them and
// stamps where 15 minutes passed, redrawn as each poll of the chat screen
// does: the rows exist, so nothing is made.
void BM_ConversationOf30Redraw(benchmark::State& state) {
  BroadcastRig rig("bench-chat-conversation");
  ChatScheduler->doInit();
  constexpr int64_t kPeer = 900100;
  auto panel = engine::ui::Layout::create();
  auto lv = engine::ui::ListView::create();
  lv->setName("ListView_pri_clist");
  lv->setContentSize({600, 500});
  panel->addChild(lv);
  panel->addChild(conversationTemplate("self"));
  panel->addChild(conversationTemplate("other"));
  rig.director.getRunningScene()->addChild(panel);
  ChatPrivatePeer entry;
  entry.FriendFlag = luaDefine::NOT_FRIEND_FLAG;
  entry.NewMsgFlag = luaDefine::NOT_MSG_FLAG;
  entry.OnlineFlag = luaDefine::FRIEND_OFFLINE_FLAG;
  entry.PlayerIf = nlohmann::json{{"PlayerID", kPeer}, {"Nickname", "Wren"}, {"Lvl", 24}, {"MID", 10036}};
  auto& chats = ChatScheduler->privateChats();
  chats.initAddPrivatePlayer(entry);
  auto* peer = chats.getPriFriendDataByID(kPeer);
  if (!peer) {
    state.SkipWithError("the partner was not listed");
    return;
  }
  peer->hasGetSevMsg = true;
  const ReplayInfo info{"Ann", "Bob", 5, EPVP_Arean, kChatT0 - 3600, std::nullopt};
  for (int i = 0; i < 30; ++i) {
    ChatPrivateMsg m;
    const bool fromPeer = i % 2 == 0;
    m.SendPID = fromPeer ? kPeer : 1001;
    m.RecePID = fromPeer ? 1001 : kPeer;
    m.MType = i == 12 ? 1 : 0;
    m.Msg = m.MType == 1 ? privateShareText(info, "look at this one") : "message " + std::to_string(i) + " of ours";
    m.SendT = kChatT0 - 3600 * 3 + i * 400;
    peer->msgArr.push_back(std::move(m));
  }
  PrivateChatLst conversation(*panel);
  conversation.setData(kPeer);
  rig.director.stepFrame(1.0 / 60);
  size_t shown = 0;
  for (const auto& row : conversation.rows()) shown += row->hidden() ? 0 : 1;
  if (conversation.rows().size() != 30 || shown != 30) {
    state.SkipWithError("the conversation did not show its 30 messages");
    return;
  }
  const auto* first = conversation.rows().front().get();
  for (auto _ : state) conversation.doPriChatRefrush();
  if (conversation.rows().size() != 30 || conversation.rows().front().get() != first)
    state.SkipWithError("a redraw made rows");
}
BENCHMARK(BM_ConversationOf30Redraw)->Unit(benchmark::kMicrosecond);

// The chat screen reopened within one login: its six kept lists move back
// onto the new screen instead of being rebuilt, and the first frame is
// drawn (target: at most 16 ms); a tab switch on the open screen: the tabs'
// looks, the indicator and the shown list's refresh (target: at most 2 ms).
struct ChatScreenRig : ChannelRig {
  ChatScreenRig() : ChannelRig("bench-chat-screen", engine::HeadlessOptions{true}) {
    for (int64_t first = 1; first <= 120; first += 60) {
      nlohmann::json r = reply(first, first + 59);
      deliver(r);
    }
    open();
    for (int i = 0; i < 12; ++i) director.stepFrame(1.0);
    close();
  }
  ~ChatScreenRig() { close(); }
  ChatScreenRig(const ChatScreenRig&) = delete;
  ChatScreenRig& operator=(const ChatScreenRig&) = delete;
  UIChatController* open() {
    auto c = std::make_shared<UIChatController>();
    ui = ScenesM->addCCSUI(c, UIChatController::kLayout, UIChatController::kName);
    ChatScheduler->stopLoop();
    return ui ? c.get() : nullptr;
  }
  void close() {
    if (ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
  }
  UIControlPtr ui;
};

void BM_ChatScreenReopenFirstFrame(benchmark::State& state) {
  ChatScreenRig rig;
  for (auto _ : state) {
    auto* screen = rig.open();
    if (!screen || screen->list(kChatChannelAll)->lineCount() == 0) {
      state.SkipWithError("the reopened screen did not show its kept lines");
      return;
    }
    rig.director.stepFrame(1.0 / 60);
    state.PauseTiming();
    rig.close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ChatScreenReopenFirstFrame)->Unit(benchmark::kMillisecond);

void BM_ChatScreenTabSwitch(benchmark::State& state) {
  ChatScreenRig rig;
  auto* screen = rig.open();
  if (!screen) {
    state.SkipWithError("the chat screen did not open");
    return;
  }
  int tab = kChatChannelAll;
  for (auto _ : state) {
    tab = tab == kChatChannelAll ? kChatChannelWorld : kChatChannelAll;
    screen->selectChannel(tab);
    // The drawing is the frame's, timed by the reopening above.
    state.PauseTiming();
    rig.director.stepFrame(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ChatScreenTabSwitch)->Unit(benchmark::kMillisecond);

// The player card drawing its profile reply: head, lines, grade, power,
// the line-up of five and the talents (target: at most 4 ms).
void BM_PlayerCardDrawsItsReply(benchmark::State& state) {
  BroadcastRig rig("bench-chat-card", engine::HeadlessOptions{true});
  nlohmann::json heroes = nlohmann::json::array();
  for (int id : {10036, 10037, 10041, 10048, 10001})
    heroes.push_back({{"HeroID", id}, {"Star", 3}, {"Color", 20}, {"Lvl", 40}});
  const nlohmann::json reply{
      {"ErrCode", 0},
      {"SkySRank", 5},
      {"PlayerIf",
       {{"BaseIf",
         {{"PlayerID", 900100}, {"MID", 10036}, {"Lvl", 40}, {"VipLvl", 3}, {"Nickname", "Wren"},
          {"UnionNi", "Stormhold"}, {"Rank", 42}, {"Score", 900},
          {"SelTltSkls", nlohmann::json::array({{{"ID", 101}, {"Lvl", 2}}, {{"ID", 102}, {"Lvl", 1}}})}}},
        {"DefPower", 12345},
        {"HeroFmt", {{"HeroLst", heroes}}}}}};
  for (auto _ : state) {
    state.PauseTiming();
    auto card = PlayerInfoCard::open(PlayerInfoParams(900100, 190));
    if (!card) {
      state.SkipWithError("the card did not open");
      return;
    }
    state.ResumeTiming();
    nlohmann::json r = reply;
    NetworkM->dispatch(0, 0, MsgID::msgid_P_GET_PLAYER_ACK, &r, nullptr);
    rig.director.stepFrame(1.0 / 60);
    state.PauseTiming();
    if (!card->reply()) state.SkipWithError("the card did not take its reply");
    card->removeNow();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlayerCardDrawsItsReply)->Unit(benchmark::kMillisecond);

}  // namespace
