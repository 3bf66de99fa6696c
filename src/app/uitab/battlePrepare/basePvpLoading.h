#pragma once
// The versus layer and the start handshake of the battles the game server
// starts. A mode's loading layer fills a PvpLoadingData and makes the layer
// on top of the screen that starts the fight; myLoadingLayout then asks for
// the battle (801). The answer (802) carries both sides and starts the
// battle under the layer; both players' loading moves the two bars (the
// battle manager's relay in the half-PvP modes, the duel server's 804 in the
// ladder), and the layer goes once both bars have been full for 0.3 s. The
// co-operative kinds (devil invasion, union instance) close the pre-battle
// screen on the answer instead. The battle manager shows the plain layer,
// made from two battle sides, while a replay or a watched battle loads.
//
// Deferred work never reaches a layer that is gone: the bars' full notices
// carry the layer's own id and only that layer counts them; an answer, a
// progress report or the answer wait after the layer was removed changes
// nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BattleViews.h"
#include "app/MsgOwner.h"
#include "app/NetworkM.h"
#include "app/UIControl.h"
#include "app/battle/BattleEndRecords.h"
#include "app/battle/BattleRecords.h"
#include "app/uitab/battlePrepare/pvpLoadingParts.h"
#include "base/LifeToken.h"
#include "engine/ui/Layout.h"

namespace orv::app {

// What a mode hands the layer: who is shown, and what the start request and
// the battle need.
struct PvpLoadingData {
  PvpLoadingPlayer myData, tagerData;
  std::vector<PvpLoadingHero> myHeroLst, tagerHeroLst;
  // Sent as EnemyID; the player's own id sends no request (the invited side
  // of a free duel).
  int64_t loadingID = 0;
  // The devil invasion and the union instance: the instance fought.
  int ID = 0, SID = 0;
  // The devil invasion: its discoverer; the union instance: the player.
  int64_t PlayeID = 0;
  int ChapterID = 0;
  // The devil invasion: the stage's line-up type.
  std::optional<int> fmtTyp;
  // Set only for the union instance.
  int PvpType = 0;

  // The mine robbery, read from the mine model by its loading layer.
  struct MineRob {
    int64_t ownMineId = 0;  // the player's id in the mine record
    int64_t targetId = 0;   // the defender's PlayerID
    int64_t mineIdx = 0;
    int insId = 0;  // the gold or the reputation mine's battlefield
    std::vector<battle::UnitHpMp> defenderHPMP, myHPMP;
  };
  std::optional<MineRob> mine;

  // The union instance, from the union model by its pre-battle screen.
  struct UnionIns {
    battle::MsgData damageSoFar;       // the battle's p1
    battle::HalfPvpEndHook endHook;    // hands the result to the union model
    std::function<void()> onBattle;    // records the chapter fought
  };
  std::optional<UnionIns> unionIns;
};

class basePvpLoading : public engine::ui::Layout, public MsgOwner {
 public:
  static constexpr int kMaxCards = 5;
  static constexpr int kFirstNonHeroId = 1000;
  static constexpr float kCentreWidth = 960;
  static constexpr double kAnswerWaitSecs = 15;
  static constexpr const char* kAnswerLateText = "发送网络消息超时";

  // The mode form: `uiC` is the screen's wrapper that owns the layer's
  // message handlers (none: the layer owns them itself).
  basePvpLoading(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data);
  // The replay form: both sides from two battle sides.
  basePvpLoading(const battle::SideBattleData& mySide, const battle::SideBattleData& enemySide);
  ~basePvpLoading() override;
  basePvpLoading(const basePvpLoading&) = delete;
  basePvpLoading& operator=(const basePvpLoading&) = delete;
  static std::shared_ptr<basePvpLoading> create(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data);
  static std::shared_ptr<basePvpLoading> create(const battle::SideBattleData& mySide,
                                                const battle::SideBattleData& enemySide);
  const char* typeName() const override { return "basePvpLoading"; }

  void registerMsg(int msgID) override { ownMsgs_.push_back(msgID); }

  // Display data of a battle side: the heroes (ids below 1000) in order.
  static std::pair<PvpLoadingPlayer, std::vector<PvpLoadingHero>> getLoadData(const battle::SideBattleData& side);
  // The first five of the list, in reverse order (the first stands nearest
  // the centre of the screen).
  static std::vector<PvpLoadingHero> cardsOf(const std::vector<PvpLoadingHero>& heroes);

  // A progress record {PlayerID1, PerCent1, PlayerID2, PerCent2}.
  void onPercent(const battle::MsgData& record);
  // The start answer (802).
  void onAnswer(battle::MsgData& answer);
  // Sends a start request with the busy spinner; 15 s without an answer
  // close the layer with the time-out prompt and start nothing.
  void sendStartReq(const battle::MsgData& body);
  // The side that sends no request (the invited side of a free duel) waits
  // as long for the server's battle data, and leaves the same way: a server
  // that never starts the duel leaves no player on the layer for good.
  static constexpr double kInvitedWaitSecs = 30;
  void awaitStart(double secs);

  const PvpLoadingData& data() const { return data_; }
  uint64_t layerId() const { return layerId_; }
  int deviceOkNum() const { return deviceOkNum_; }
  bool disVisible() const { return disVisible_; }
  bool removed() const { return removed_; }
  int64_t GoestID() const { return data_.myData.id; }
  int64_t HostID() const { return data_.tagerData.id; }
  myNumLodingBar* goestLoad() const { return goestLoad_.get(); }
  myNumLodingBar* hostLoad() const { return hostLoad_.get(); }
  heroIconLayout* goestCards() const { return goestCards_.get(); }
  heroIconLayout* hostCards() const { return hostCards_.get(); }
  playerLayout* goestPlate() const { return goestPlate_.get(); }
  playerLayout* hostPlate() const { return hostPlate_.get(); }
  bool waitingForAnswer() const { return answerWaiting_; }
  // Versus layers that wait for the server's start answer now (a tool that
  // waits for the client to settle counts them as a loading).
  static int waitingLayers();
  // Versus layers on a screen now, waiting for the start answer or for both
  // sides to load.
  static int openLayers();

  // Stops listening, leaves the screen and drops every later report.
  void removeLayer();

 protected:
  MsgOwner* msgOwner();
  // The layer went without starting a battle: the start answer refused or
  // did not read, or none came in time. Called once, after the removal.
  virtual void onStartRefused() {}
  std::weak_ptr<UIControl> uiC_;
  PvpLoadingData data_;

 private:
  void build();
  void initBg();
  void initHost();
  void initGoest();
  void initPlayer_(bool target);
  void listenPer();
  void listenFunc();
  void stopListenFunc();
  void onBarFull(uint64_t layerId);
  void closeOnCoop();
  void onAnswerLate(double waited);

  uint64_t layerId_;
  int deviceOkNum_ = 0;
  bool disVisible_ = true;
  bool removed_ = false;
  bool listening_ = false;
  bool answerWaiting_ = false;
  uint64_t answerWaitArm_ = 0;
  std::shared_ptr<engine::ui::Layout> centre_;
  std::shared_ptr<myNumLodingBar> goestLoad_, hostLoad_;
  std::shared_ptr<heroIconLayout> goestCards_, hostCards_;
  std::shared_ptr<playerLayout> goestPlate_, hostPlate_;
  std::vector<int> ownMsgs_;
  LifeToken token_;
};

// The layer of the modes whose start request it sends itself.
class myLoadingLayout : public basePvpLoading {
 public:
  myLoadingLayout(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data, int pvpType);
  static std::shared_ptr<myLoadingLayout> create(const std::shared_ptr<UIControl>& uiC, PvpLoadingData data,
                                                 int pvpType);
  const char* typeName() const override { return "myLoadingLayout"; }
  // The start request of the kind, or none when nothing is sent.
  static std::optional<battle::MsgData> startBody(const PvpLoadingData& data, int pvpType, int64_t playerId);
};

// The battle manager's hold on the replay layer: the layer leaves the
// screen with it.
class PvpLoadingHolder : public PvpLoadingLayer {
 public:
  explicit PvpLoadingHolder(std::shared_ptr<basePvpLoading> layer) : layer_(std::move(layer)) {}
  ~PvpLoadingHolder() override;
  basePvpLoading* layer() const { return layer_.get(); }

 private:
  std::shared_ptr<basePvpLoading> layer_;
};

}  // namespace orv::app
