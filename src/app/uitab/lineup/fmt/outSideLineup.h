#pragma once
// The fight launcher of a mode's saved line-up, over the line-up model: the
// screens that fight with a saved line-up (the pre-battle screens, the
// tower's and the mine's opponent panels, the shop, the escort) make one
// per attempt, and the line-up screen's editing model builds on it.
//
// numWaring() (the model's check): with no hero lined up, a dialog offers
// the line-up screen; with free places, a dialog shows the line-up and
// fights on OK; otherwise it fights at once. Fighting sets the fight
// line-up and runs the mode's fight start:
// - the campaign and the special trials launch the stage: an elite or
//   special stage without a try left today stops with a toast, too little
//   stamina with the stamina dialog; else msgid_P_INSTP_REQ goes out, and
//   its reply starts the battle, runs the caller's callback and closes the
//   caller's screen (only that screen with rmCCSself);
// - the arena defence and the ladder hand over to the caller's
//   continuation, the escort defence to the caller's escort start;
// - the shop attack fights the guarding player through its loading layer,
//   or the shop's monsters at once;
// - the climb tower confirms a hired hero once per run (its record fetched
//   from the union, its price in coins) and sends the tower's start; its
//   reply starts the battle with the tower's health records;
// - the escort robbery, the mine robbery, a demon invasion's stage and a
//   union instance put their loading layer on the screen, which asks the
//   game server for the fight (each refused first when the stage is taken,
//   the chapter has no try or is busy, the energy is short or the
//   robbery's time is over);
// - the world boss tells its screen to fight.
// Every reply is taken under the caller's screen, so a screen closed
// meanwhile starts nothing.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/UIControl.h"
#include "app/models/FmtM.h"
#include "app/uitab/battlePrepare/basePvpLoading.h"
#include "app/uitab/lineup/fmt/heroFmt.h"
#include "app/uitab/lineup/selectHero/sortHeroLst.h"

namespace orv::app {

struct OutSideLineupParams {
  std::weak_ptr<UIControl> uiC;
  int fmtTyp = 0;
  LineupLimit limitData;
  std::function<void()> netCallBack;
  bool rmCCSself = false;
  // The arena defence's continuation (the arena's challenge loading).
  std::function<void()> runEvent;
  // The ladder's continuation.
  std::function<void()> sureEvent;
  // The escort defence: ESCORT_TYP_MYSELF starts the caller's escort
  // (escortEvent), ESCORT_TYP_OTHER robs the target of limitData.
  std::optional<int> escortTyp;
  std::function<void()> escortEvent;
  // The invasion's and the union instance's start data (else the data the
  // pre-battle screen stored).
  std::optional<PvpLoadingData> loadingData;
};

class outSideLineup : public heroFmt {
 public:
  static constexpr int kDialogZ = 999;
  static constexpr const char* kFightSound = "fight";
  static constexpr int kLoadingZ = 999999;

  static std::shared_ptr<outSideLineup> create(OutSideLineupParams params);
  explicit outSideLineup(OutSideLineupParams params);

  // The heroes of a line-up, in slot order.
  static std::vector<SlotRecord> heroesOf(const LineUp& lineUp);
  // The hired heroes of the working line-up, in slot order.
  std::vector<SlotRecord> getLiniupMcryLst() const;
  // The coins the hired hero of that record costs (half its Power, rounded up).
  static int64_t hireCost(const nlohmann::json& heroIf);
  // Whether the mode's fight is a stage of the instance table.
  bool isStageMode() const;
  // The loading layer the last co-operative fight put up, while it lives.
  basePvpLoading* loadingLayer() const { return lastLoading_.get(); }

 protected:
  std::shared_ptr<outSideLineup> self() { return std::static_pointer_cast<outSideLineup>(shared_from_this()); }
  // The mode's fight start, run once the fight line-up is set.
  void fightStart();

  OutSideLineupParams p_;

 private:
  void stageLaunch();
  void evilLaunch();
  void unionLaunch();
  void guardFight();
  void escortRobLoading(const std::weak_ptr<UIControl>& on);
  void mineRobLaunch();
  void towerLaunch();
  void onMercenaryInfo(const SlotRecord& hired, const nlohmann::json& reply);
  void towerHireDialog(const SlotRecord& hired, const nlohmann::json& heroIf);
  void onTowerHireConfirmed(int64_t cost);
  void towerRequest();
  // The tower reply, under the screen that asked; the line-up fought is the
  // fight line-up, so no launcher is needed.
  static void registerTowerReply(const std::weak_ptr<UIControl>& uiC);
  static void onTowerReply(const std::weak_ptr<UIControl>& uiC, nlohmann::json& ack);
  // Puts a loading layer on `screen`'s layer.
  bool addLoading(const std::shared_ptr<UIControl>& screen, std::shared_ptr<basePvpLoading> loading, const char* what);
  // The mode's loading layer, sending its start request.
  std::shared_ptr<basePvpLoading> lastLoading_;
  // The hired hero's record answered; later answers change nothing.
  bool mcryAnswered_ = false;
  void onStageReply(nlohmann::json& ack);
};

}  // namespace orv::app
