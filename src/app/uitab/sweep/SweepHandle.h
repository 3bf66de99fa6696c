#pragma once
// The sweep of one instance at three stars from its two buttons: the single
// sweep and the several-times sweep (10 for a normal instance; for an elite
// instance the fights left today, at most 3). A tap sends
// msgid_P_ONHOOK_REQ {InsID, Num}; the main city handles the reply. Before
// sending it checks what the client knows, in the order a player meets it:
//   - three stars (else a toast);
//   - an elite instance with no fight left today offers the day's reset
//     instead (EliteReset); a special line with no play left is a toast;
//   - several sweeps at once below the VIP level that opens them show that
//     level (sweepVip, type 1);
//   - too little stamina opens the stamina dialog;
//   - a special line's level is swept for the VIP level's diamonds a sweep
//     (none from the level where that price ends): the price dialog
//     (costSpeSweepDB) asks first, and too few diamonds open the not-enough
//     dialog;
//   - a campaign stage takes a sweep card a sweep; with too few cards the
//     price dialog (costSweepDB) asks for the diamonds of the sweeps the
//     cards leave, and its OK (INSTANCE_SWEEP_BY_GOLD) sends the whole
//     sweep.
// The several-times title follows the fights left (after a sweep or a
// reset). The buttons are dropped (untouchable, no longer ours) on
// INSTANCE_REMOVE_SWEEP_HANDLE {uiC} for the owner screen's name or "all".
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/uitab/common/ScreenRef.h"
#include "base/LifeToken.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace orv::app {

class UIControl;

class SweepHandle {
 public:
  static constexpr int kManyNormal = 10;
  static constexpr int kEliteDailyFights = 3;

  struct Btn {
    std::weak_ptr<engine::ui::Widget> btn;
    std::weak_ptr<engine::ui::Text> title;
    bool isNum = false;
  };

  // `owner` is the screen whose buttons these are (its name keys the drop).
  SweepHandle(int insId, int64_t needGoodsID, std::weak_ptr<UIControl> owner);
  ~SweepHandle();
  SweepHandle(const SweepHandle&) = delete;
  SweepHandle& operator=(const SweepHandle&) = delete;

  void setBtn(const Btn& b);
  // The sweeps a button asks for now.
  int sweepsOf(bool isNum) const;
  // The tap of a button: checks, then sends or asks.
  void sweep(bool isNum);
  bool dropped() const { return dropped_; }
  int insId() const { return insId_; }
  // The sweep a price dialog is asking about (its sweeps in all), if any.
  std::optional<int> pendingSweeps() const { return pending_; }

  // The diamonds a sweep of a special line's level costs at the player's
  // VIP level, and the VIP level from which it costs none.
  static int64_t speSweepPrice();
  static int speSweepFreeVipLvl();

 private:
  void listen(std::string_view event, void (SweepHandle::*fn)(nlohmann::json*));
  void onRemove(nlohmann::json* p);
  void onSweptOrReset(nlohmann::json* p);
  void onSweepByGold(nlohmann::json* p);
  void retitle();
  void askCardsShort(int num, int64_t cards);
  void askSpecialPrice(int num);
  void send(int num);
  void drop();
  int insId_;
  int64_t needGoodsID_;
  std::weak_ptr<UIControl> owner_;
  std::string ownerName_;
  std::vector<Btn> btns_;
  std::vector<std::pair<std::string, std::string>> listeners_;  // event, handle
  std::optional<int> pending_;
  bool dropped_ = false;
  LifeToken alive_;
};

}  // namespace orv::app
