#pragma once
// The line-up of an agreed hall duel: the player's free-duel line-up with a
// 10 s countdown. Confirming, or the countdown running out, fills the empty
// places at random from the player's other heroes (the client's random
// sequence), saves the line-up when it changed and then opens the
// free-duel loading on the opener's layer; the duel runs as a free duel.
//
// The screen counts its seconds from its own ticks; the save's reply
// handler ends with the screen and is guarded by its life token.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "app/models/FmtM.h"
#include "app/uitab/lineup/pvp/pvpFight.h"
#include "base/LifeToken.h"
#include "base/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace orv::app {

class fmtIcon;

class pvpLineupController : public UIController {
 public:
  static constexpr const char* kScreenName = "pvpuiLineup";
  static constexpr const char* kLayout = screen_layout::Lineup;
  static constexpr int kCountdownSeconds = 10;
  // The duel's line-up holds at most this many heroes.
  static constexpr int kMaxHeroes = 5;

  // `opener` is the screen whose layer takes the loading (none: the main
  // city's wrapper on the running scene).
  pvpLineupController(pvpFight fight, std::weak_ptr<UIControl> opener);
  ~pvpLineupController() override;
  const char* className() const override { return "pvpLineupController"; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double dt) override;

  // The confirm button and the countdown's end; later calls do nothing.
  void onConfirm();

  // The line-up with its empty places (up to `maxHeroes` heroes in all)
  // filled at random from `heroIds` not yet in it, in free slots from 1.
  static LineUp fillAtRandom(LineUp lineUp, std::vector<int> heroIds, int maxHeroes, Random& random);
  // The most heroes the duel takes: the free-duel mode's own limit, never above kMaxHeroes.
  static int maxHeroes();

  const pvpFight& fight() const { return fight_; }
  int secondsLeft() const { return secondsLeft_; }
  bool confirmed() const { return confirmed_; }
  // The line-up shown (after the confirmation: the one fought with).
  const LineUp& lineUp() const { return lineUp_; }
  engine::ui::Button* okButton() const { return okBtn_.lock().get(); }
  engine::ui::Text* countdownLab() const { return countLab_.get(); }

 private:
  void build();
  void showLineUp();
  void showCountdown();
  void save(const LineUp& filled);
  void onSaveReply(const nlohmann::json& ack);
  void startDuel();

  pvpFight fight_;
  std::weak_ptr<UIControl> opener_;
  LineUp lineUp_, pending_;
  int secondsLeft_ = kCountdownSeconds;
  double tick_ = 0;
  bool built_ = false, confirmed_ = false, saving_ = false, started_ = false;
  std::weak_ptr<engine::ui::Button> okBtn_;
  std::shared_ptr<engine::ui::Text> countLab_, titleLab_;
  std::shared_ptr<fmtIcon> fmt_;
  LifeToken alive_;
};

// Opens the duel's line-up screen for the room of `hostId` against
// `opponent`; `opener` takes the loading afterwards. The screen's controller,
// or none (with a log line) when no screen can be opened.
std::shared_ptr<pvpLineupController> openPvpLineup(int64_t hostId, const PvpOpponentIf& opponent,
                                                   std::weak_ptr<UIControl> opener = {});

}  // namespace orv::app
