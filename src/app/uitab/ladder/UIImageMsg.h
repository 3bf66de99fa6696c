#pragma once
// The live duels' small modal dialog, in three states:
// - answer: another player invites; refuse or accept within 10 s, and the
//   countdown running out refuses;
// - waiting: this player's invitation reached an opponent; a 12 s count
//   until the answer, after which the dialog shows the refusal itself. An
//   owner that can stop waiting gives a withdraw callback: the card then
//   offers "取消", which closes it and runs the callback;
// - refused: the opponent refused, or the wait ran out.
// It sends nothing: its owner answers through the callbacks, listens for the
// replies and closes it. The countdowns run on the engine's global scheduler
// (they go on while the owner's screen is paused) and stop on every way out.
// Accepting stops the answer countdown and disables both buttons until the
// owner closes the dialog, so a time-out never refuses after an acceptance
// and a second tap never answers twice. Closing happens once.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/uiBaseSuper/CenterLayout.h"
#include "app/uitab/ladder/playerPanel.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

// The record the dialog's card shows.
using InviterCard = PlayerCardReady;

class UIImageMsg : public CenterLayout {
 public:
  enum class State { None, Answer, Waiting, Refused };
  static constexpr int kCountdownSecs = 10;  // the answer state
  static constexpr int kWaitSecs = 12;       // the waiting state
  static constexpr const char* kKey = "UIImageMsg";
  static constexpr float kBoardW = 460, kBoardH = 330;
  static constexpr float kFontSize = 24;
  static constexpr const char* kBoard = "res/common/texture/background/bg_name_3.png";
  static constexpr const char* kButton = "res/common/texture/button/btn_1.png";

  UIImageMsg();
  ~UIImageMsg() override;
  // Builds the dialog (card and buttons hidden) and pops the board in.
  static std::shared_ptr<UIImageMsg> create();
  const char* typeName() const override { return "UIImageMsg"; }

  // The answer state with the inviter on the card.
  void initBeFight(const InviterCard& player);
  // The waiting state; the card stays hidden until setToPlayer. With a
  // withdraw callback the way out is shown; without one the wait has none.
  void initFightTo(std::function<void()> withdraw = {});
  // Shows the card with this record; changes nothing else.
  void setToPlayer(const InviterCard& player);
  // The refused state.
  void initBeRefuse();

  void callBcakAccept(std::function<void()> fn) { accept_ = std::move(fn); }
  void callBcakRefuse(std::function<void()> fn) { refuse_ = std::move(fn); }
  const std::function<void()>& getAccept() const { return accept_; }
  const std::function<void()>& getRefuse() const { return refuse_; }

  // Stops the countdown; the board shrinks away and the dialog leaves. Only
  // the first call acts.
  void closeSelf();
  // 2: "拒绝" left and "接受" right; 1: "返回" alone, centred.
  void initButtons(int mode);

  // What a completed tap on each button runs.
  void pressRefuse();
  void pressAccept();

  State state() const { return state_; }
  int secondsLeft() const { return time_; }
  bool counting() const { return sche_ != 0; }
  bool accepted() const { return accepted_; }
  bool closed() const { return closed_; }
  const InviterCard& card() const { return card_; }

  engine::ui::ImageView& board() { return *board_; }
  // Lines 1 to 3 (index 0 to 2).
  engine::ui::Text& label(int index) { return *label_.at(static_cast<size_t>(index)); }
  engine::ui::Text& num() { return *num_; }
  playerPanel& player() { return *player_; }
  engine::ui::Button& cancel() { return *cancel_; }
  engine::ui::Button& sure() { return *sure_; }
  // The captions of cancel and sure (index 0 and 1).
  engine::ui::Text& btnlabel(int index) { return *btnlabel_.at(static_cast<size_t>(index)); }

  void onExit() override;

 private:
  void build();
  void startCount(int seconds);
  void stopCount();
  void tick();
  // The lines and the caption are the code's Chinese texts; they show in
  // the build's language.
  void setLines(const char* l1, const char* l2, bool line2Green);
  void showCountLine(const char* caption);
  void setAnswerButtons(bool usable);
  void onButton(int index, engine::ui::TouchEventType type);

  State state_ = State::None;
  InviterCard card_;
  std::shared_ptr<engine::ui::ImageView> board_;
  std::array<std::shared_ptr<engine::ui::Text>, 3> label_{};
  std::shared_ptr<engine::ui::Text> num_;
  std::shared_ptr<playerPanel> player_;
  std::shared_ptr<engine::ui::Button> cancel_, sure_;
  std::array<std::shared_ptr<engine::ui::Text>, 2> btnlabel_{};
  engine::TimerId sche_ = 0;
  uint64_t schedulerGen_ = 0;  // the scheduler that holds `sche_`
  int time_ = 0;
  std::function<void()> accept_, refuse_, withdraw_;
  bool accepted_ = false;
  bool answered_ = false;  // the answer countdown ran out
  bool closed_ = false;
};

using UIImageMsgPtr = std::shared_ptr<UIImageMsg>;

}  // namespace orv::app
