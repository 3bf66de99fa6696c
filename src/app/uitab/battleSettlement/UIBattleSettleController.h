#pragma once
// The battle-over router. One exists per battle screen: it binds the server
// answers that end a battle of the screen's kind (owned by the screen's
// wrapper, taking their errors, but for the escort answer), reports PvE
// fights and sparring with the request of their mode, applies each answer
// to the feature models and opens the mode's result screen on the battle
// screen's layer, handing it the battle's damage statistics.
//
// Result screens are made through makers registered by class name. A kind
// whose screen is not registered falls back to a short form: it posts
// BATTLE_SUCCESS or BATTLE_FAILURE as the answer says and closes the battle
// screen kCloseDelay later.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/battle/BattleEndRecords.h"
#include "app/uitab/uiBattle/UIBDps.h"
#include "base/LifeToken.h"

namespace orv::engine {
class Node;
}

namespace orv::app {

class LineUp;
class UIControl;
class UIController;

// The battle's statistics with the two sides' names (the replay and series
// paths write them).
struct SettleDps {
  DpsData data;
  std::string nickname1, nickname2;
};

// What a replay share carries.
struct SettleReplayInfo {
  int64_t BLIdx = 0;
  int pvpType = 0;
  std::string opponentName;
  nlohmann::json extra;  // null when none
};

// One result screen as the router asks for it.
struct SettleScreenRequest {
  std::string className;                 // "UIChapterSettlementController", ...
  std::string screenName;                // "uiBattleSettlement", "Ladder", "Arena", ...
  nlohmann::json data;                   // the answer or the router's own record
  std::shared_ptr<const LineUp> lineUp;  // the fight's line-up; none for the kinds without one
  std::vector<int> heroIds;              // the ladder's side, by hero id
  std::optional<SettleDps> dps;          // the single record; none for the world boss from outside
  std::vector<SettleDps> moreDps;        // a series' records
  std::optional<SettleReplayInfo> replay;
  // Whether leaving it counts as a passed record (the short form's event).
  bool passed = false;
};

class UIBattleSettleController {
 public:
  static constexpr double kCloseDelay = 1.0;
  // The series' mid panel shows after 1 s and the next step runs 2 s later.
  static constexpr double kSeriesWait = 3.0;
  static constexpr double kSeriesShowDelay = 1.0;
  // A series has at most three fights: it ends after fight 3 whatever the
  // stream told, and earlier once the fight count it told (above 3 counts
  // as 3) is reached. A count not yet told (0, or nonsense below 0) lets
  // the series go on to fight 3.
  static constexpr int64_t kMaxSeriesFights = 3;
  static bool seriesOver(int64_t battleIdx, int64_t maxBattleNum) {
    if (battleIdx >= kMaxSeriesFights) return true;
    return maxBattleNum > 0 && std::min(maxBattleNum, kMaxSeriesFights) <= battleIdx;
  }
  static constexpr const char* kSettleLayout = "res/uitab/uiBattleSettlement/uiBattleSettlement.json";

  using ScreenMaker = std::function<std::shared_ptr<UIController>(const SettleScreenRequest&)>;
  // Registers the screen of a class name (a later registration replaces it).
  static void registerResultScreen(const std::string& className, ScreenMaker maker);
  static void clearResultScreens();
  // A dialog of the world-boss end, added to the battle layer (tests record it).
  using WorldBossDialogHook = std::function<void(int kind, std::function<void()> onClose)>;
  static void setWorldBossDialogHook(WorldBossDialogHook hook);

  UIBattleSettleController(std::weak_ptr<UIControl> uiC, int pvpType);
  ~UIBattleSettleController();
  UIBattleSettleController(const UIBattleSettleController&) = delete;
  UIBattleSettleController& operator=(const UIBattleSettleController&) = delete;

  // Keeps the record; a series kind also appends it to its model's list.
  void setDpsData(DpsData dps);
  const std::optional<SettleDps>& dpsData() const { return dpsData_; }
  int pvpFlag() const { return pvpFlag_; }

  // A battle ended from outside (the world boss's end).
  void onBattleTerminalExtern(battle::InsKey ins, int pvpType);
  // A PvE fight or sparring ended.
  void onPveBattleOver(battle::InsKey ins, int ret, int star, const battle::HpMpInfo& info, int boxes, int speBossDead);
  // A half-PvP fight ended and the battle screen reported it; the answer decides.
  void onHalfPvpReported(int ret, int star);
  // A fight of a series played from the server's log, or a stored replay, ended.
  void onPveBattleOver4BLogView(int64_t bsid, int pvpType, int64_t battleIdx, int ret, int star,
                                const std::string& nickname1, const std::string& nickname2, int64_t maxBattleNum);
  void onPveBattleOver4Replay(int ret, int star, const std::string& nickname1, const std::string& nickname2);

  // The common failure step: no code is the fatal form (exit the game),
  // a code the error prompt whose confirmation closes the battle screen.
  void doBattleOverAckErrCode(std::optional<int64_t> errCode);

  // What the router did last, as its log line said it.
  const std::string& lastResult() const { return lastResult_; }
  // The message ids it bound.
  const std::vector<int>& boundIds() const { return boundIds_; }

 private:
  void bind();
  void bindOne(int msgId, void (UIBattleSettleController::*fn)(const nlohmann::json&), bool takesErrors = true);
  void note(std::string line);
  // True (after the failure step) when the answer carries a non-zero ErrCode.
  bool failed(const nlohmann::json& answer);
  void saveBLog(const nlohmann::json& answer);
  void open(SettleScreenRequest req);
  void closeBattle();
  void closeBattleLater();
  std::shared_ptr<const LineUp> fightLineUp() const;

  void onInsAck(const nlohmann::json& answer);
  void onTowerAck(const nlohmann::json& answer);
  void onWorldBossAck(const nlohmann::json& answer);
  void onLadderOver(const nlohmann::json& answer);
  void onArenaOver(const nlohmann::json& answer);
  void onEscortOver(const nlohmann::json& answer);
  void onMineOver(const nlohmann::json& answer);
  void onMshopAck(const nlohmann::json& answer);
  void onMshopPlayerOver(const nlohmann::json& data);
  void shopStep(const nlohmann::json& answer);
  void onEvilOver(const nlohmann::json& answer);
  void onUnionOver(const nlohmann::json& answer);
  void seriesStep(int64_t bsid, int pvpType, int64_t battleIdx, int ret, int star, bool over, int64_t next);

  std::weak_ptr<UIControl> uiC_;
  int pvpFlag_ = 0;
  std::optional<SettleDps> dpsData_;
  std::optional<nlohmann::json> climbBattleData_;
  std::optional<battle::HpMpInfo> climbHpMpInfo_;
  std::string lastResult_;
  std::vector<int> boundIds_;
  std::string listenerKey_;  // this router's bus subscription
  std::weak_ptr<engine::Node> midPanel_;  // the series' panel between fights
  LifeToken token_;
};

}  // namespace orv::app
