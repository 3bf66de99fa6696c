#pragma once
// The sweep of one instance at three stars from its two buttons: the single
// sweep and the several-times sweep (10 for a normal instance; for an elite
// instance the fights left today, at most 3). A tap sends
// msgid_P_ONHOOK_REQ {InsID, Num}; the main city handles the reply. Before
// sending it checks what the client knows: three stars, and for an elite
// instance a fight left today; a refusal is a toast and sends nothing. Too
// little stamina for the sweeps opens the stamina dialog instead. The
// buttons are dropped (untouchable, no longer ours) on
// INSTANCE_REMOVE_SWEEP_HANDLE {uiC} for the owner screen's name or "all".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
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
  // The tap of a button: checks, then sends.
  void sweep(bool isNum);
  bool dropped() const { return dropped_; }
  int insId() const { return insId_; }

 private:
  void drop();
  int insId_;
  int64_t needGoodsID_;
  std::weak_ptr<UIControl> owner_;
  std::string ownerName_;
  std::vector<Btn> btns_;
  std::optional<std::string> listener_;
  bool dropped_ = false;
  LifeToken alive_;
};

}  // namespace orv::app
