#pragma once
// The fight launcher of a mode's saved line-up, over the line-up model: the
// screens that fight with a saved line-up (the pre-battle screens) make one
// per attempt, and the line-up screen's editing model builds on it.
//
// numWaring() (the model's check): with no hero lined up, a dialog offers
// the line-up screen; with free places, a dialog shows the line-up and
// fights on OK; otherwise it fights at once. Fighting sets the fight
// line-up and, for the campaign and the special trials, launches the stage: an elite or special
// stage without a try left today stops with a toast, too little stamina
// with the stamina dialog; else msgid_P_INSTP_REQ goes out, and its reply
// starts the battle, runs the caller's callback and closes the caller's
// screen (only that screen with rmCCSself). The reply is taken under the
// caller's screen, so a screen closed meanwhile starts nothing.
//
// The co-operative fights (a demon invasion's stage, a union instance) come
// with their loading data: a stage another player began meanwhile, or a
// union chapter without a try left today or with another member fighting
// it, stops with a toast; otherwise the mode's loading layer goes on the
// caller's layer (the invasion's invisible) and sends the start request.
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
  // The invasion's and the union instance's start data.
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
  // The mode's loading layer, sending its start request.
  std::shared_ptr<basePvpLoading> lastLoading_;
  void onStageReply(nlohmann::json& ack);
};

}  // namespace orv::app
