#pragma once
// The line-up screen's editing model: the editing operations, the screen's
// reactions to the check before a save or a fight, and the save itself.
// The screen makes one per opening and keeps it in the open screen's record.
//
// Leaving the screen (back or OK) runs the check; a passed check saves:
// the climb tower without a hero left to fight just closes; OK of a
// fighting mode first confirms the hire of a union member's hero (its
// price in whole coins, which the player's coins must cover); a changed
// line-up is sent (msgid_P_FMT_REQ), an unchanged one is not, and both go
// on alike: the hired heroes' records are fetched one after another, the
// line-up is stored locally under the mode it was sent for, and the screen
// closes, sends the mine defence's one mine message, challenges the
// mystery shop's guard or starts the mode's fight. A refused save leaves
// the screen open and stores nothing.
//
// Every deferred callback (replies, listeners, the shop wait) checks the
// model's owner token; listeners are keyed to the model and tied to the
// screen, so they end with either.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/uitab/lineup/fmt/inSideBaseLineup.h"
#include "base/LifeToken.h"
#include "engine/core/Node.h"

namespace orv::app {

class inSideLineup : public inSideBaseLineup {
 public:
  static constexpr int kHireDialogZ = 999;
  static constexpr int kChallengersDialogZ = 999;
  // How long the mystery-shop challenge waits for the challenger count.
  static constexpr float kChallengerWaitSecs = 1.0f;
  static constexpr const char* kArenaAttackFight = "ON_FMT_ARENA_ATTACK_FIGHT";

  static std::shared_ptr<inSideLineup> create(OutSideLineupParams params);
  explicit inSideLineup(OutSideLineupParams params);
  ~inSideLineup() override;

  // BTN_TYP_BACK or BTN_TYP_NEXT: how the screen is being left.
  void setBtnTyp(int kind) { btnTyp = kind; }
  // OK_BTN_TYP_FIGHT or OK_BTN_TYP_SAVE: what the screen's OK does.
  void setLineupOkBtnType(int kind) { lineupOkBtnType = kind; }

  // The save, run after a passed check (the event map's `next`).
  void sendSaveFmtMsg_();
  // Whether a slot differs from the line-up as loaded.
  bool changed() const;
  // The formation type the mode's line-up is saved as.
  static int savedFormationType(int mode);
  // Whether the mode's OK starts a fight (the screen's OK kind when set).
  bool okFights() const;
  // The save reply handler is registered.
  bool isListenNet() const { return isListenNet_; }
  // A save request is out and its reply not yet in.
  bool savePending() const { return pendingSave_.has_value(); }
  // The mystery-shop challenge is waiting for the challenger count.
  bool waitingForChallengers() const { return challengeWait_.has_value(); }

 private:
  // The editing reactions of the check.
  void editNotFull();
  void editZero();
  // The mode's fight start after a save by OK.
  void fightAfterSave();
  void friendFight();

  void confirmHire();
  void saveStep();
  void onSaveReply(const nlohmann::json& ack);
  void friendContinuation();
  void escortContinuation();
  // What follows a save with the reply (or the reply standing in for it).
  void continueAfterSave(int fmtType);
  void fetchHired(std::vector<SlotRecord> hired, size_t next, int fmtType);
  void finishSave(int fmtType);
  void storeGuard();
  void storeLocally();
  void sendMineMessage();
  void challengeGuard();
  // The count came (false) or the second passed (true).
  void endChallengeWait(bool byDelay);
  void closeScreen();

  bool isListenNet_ = false;
  // The formation type of the request out, until its reply.
  std::optional<int> pendingSave_;
  // The 1 s delay of the mystery-shop challenge, while it runs.
  std::optional<engine::ActionHandle> challengeWait_;
  LifeToken alive_;
};

}  // namespace orv::app
