#pragma once
// Invitations to a free duel. The push (msgid_P_BT_INVT_NTF) makes the
// inviter the free duel's opponent and shows the invitation dialog on the
// running scene with a 10 s countdown; accepting or refusing (the countdown
// refuses) answers with msgid_P_PROC_INVT_REQ {IsAcpt, ChalID} under the
// spinner; the answer's acknowledgement closes the dialog and, after an
// accept, opens the duel's loading layer.
//
// The dialog shows only while the player looks at the city itself, or at the
// free-duel hall (screenInFront): an invitation that comes while another
// screen, a pop-up or a finger is on them waits, checked every kWaitCheckSecs, and shows once the
// city is in front. Each invitation shows once.
//
// One invitation at a time, waiting or open: another one that comes then is
// refused at once, without a dialog, so the dialog keeps answering its own
// inviter. An invitation without its inviter's BaseIf, or naming the player
// himself, is ignored, and so is the waiting or open one's inviter inviting
// again (a refusal would answer for that dialog).
//
// The server acknowledges the answers in the order they were sent, so each
// acknowledgement is matched to its answer: that of a refusal sent on its
// own does not close the open dialog. An error acknowledgement shows the
// prompt and closes the dialog, whose buttons have been used.
#include <cstdint>
#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/UIControl.h"
#include "base/LifeToken.h"
#include "engine/core/Scheduler.h"

namespace orv::app {

class UIImageMsg;

class MainCityInvitation {
 public:
  static constexpr int kDialogZ = 1000;
  static constexpr int kLoadingZ = 999;
  static constexpr double kWaitCheckSecs = 0.25;
  static constexpr const char* kAcceptSound = "res/common/sounds/effect/button/panel_2_open.mp3";
  static constexpr const char* kRefuseSound = "res/common/sounds/effect/button/panel_back.mp3";

  explicit MainCityInvitation(std::weak_ptr<UIControl> city);
  ~MainCityInvitation();
  MainCityInvitation(const MainCityInvitation&) = delete;
  MainCityInvitation& operator=(const MainCityInvitation&) = delete;

  // Registers the push and the acknowledgement under the city.
  void start();
  // The message bodies (what the registered handlers run).
  void onInvite(const nlohmann::json& body);
  void onAnswerAck(const nlohmann::json& body);
  // Closes the open dialog without an answer (the city exits).
  void close();
  // The dialog's two buttons (the countdown calls refuse).
  void accept();
  void refuse();

  bool dialogOpen() const;
  // An invitation waits for the city to come in front.
  bool waiting() const { return waiting_.has_value(); }
  // The inviter the open dialog answers, when one is open.
  std::optional<int64_t> inviterId() const { return inviter_; }
  // The last answer the dialog sent (1 accept, 0 refuse).
  std::optional<int> lastAnswer() const { return answer_; }
  // Answers sent and not yet acknowledged.
  std::size_t answersOut() const { return pending_.size(); }

 private:
  void answer(int isAccept);
  void openLoading();
  // Shows the waiting invitation when the city is in front; true once shown
  // or dropped.
  bool showWhenInFront();
  bool inFront() const;
  void showDialog(const nlohmann::json& body);
  void stopWaiting();
  // Refuses, without a dialog, an invitation that comes while one is taken.
  void refuseAtOnce(const nlohmann::json& body);

  std::weak_ptr<UIControl> city_;
  std::weak_ptr<UIImageMsg> dialog_;
  nlohmann::json challenge_;
  // The invitation that waits, and its inviter.
  std::optional<nlohmann::json> waiting_;
  std::optional<int64_t> waitingInviter_;
  engine::TimerId waitTimer_ = 0;
  uint64_t waitTimerGeneration_ = 0;
  std::optional<int64_t> inviter_;
  std::optional<int> answer_;
  // Per answer out, oldest first: whether the open dialog sent it.
  std::deque<bool> pending_;
  LifeToken alive_;
};

// Registers the city's invitation handlers again (the last started city's),
// after a screen that took them over has closed: the registry keeps one
// handler per message and does not bring back an earlier one. Without a city
// it does nothing.
void restoreCityInvitations();

}  // namespace orv::app
