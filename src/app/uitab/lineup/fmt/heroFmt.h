#pragma once
// The line-up of one play mode while it is in use: the mode's saved line-up
// loaded into a working copy, the number of heroes the mode allows at the
// player's level, whether the line-up is full or empty, and the check
// before a fight or a save that either runs the continuation or reacts to
// free places or an empty line-up. The launcher and the editing model
// build on it and fill the continuation table (eventMap).
//
// Loading takes the mode's line-up from its owner (the saved line-ups, the
// mine's or the mystery shop's guard list) and keeps it sound: at most five
// distinct heroes in slot order, at most one hired, no slot outside 1 to 9,
// no own hero the player does not own. In the climb tower a hero whose
// tower health is 0 leaves the line-up; losing the hired hero that way
// saves the line-up at once (the reply is taken under the caller's screen,
// so none reaches a closed one).
//
// A model is held by a shared pointer: its dialogs keep it alive until
// they close.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/UIControl.h"
#include "app/models/FmtM.h"
#include "app/uitab/lineup/selectHero/sortHeroLst.h"

namespace orv::app {

class LineupDB;

class heroFmt : public std::enable_shared_from_this<heroFmt> {
 public:
  static constexpr int kDialogZ = 99999;
  static constexpr int kLadderMax = 3;
  static constexpr int kRobMineMax = 4;

  // What runs after the check: `next` when it passed, `notFull` for free
  // places, `zero` for an empty line-up; `netCallBackEvent` is the editing
  // model's fight start after a save.
  struct EventMap {
    std::function<void()> next, notFull, zero, netCallBackEvent;
  };

  heroFmt(int mode, std::weak_ptr<UIControl> uiC, LineupLimit limitData = {});
  virtual ~heroFmt() = default;
  heroFmt(const heroFmt&) = delete;
  heroFmt& operator=(const heroFmt&) = delete;

  int mode() const { return m_fmtType; }
  // The working line-up itself.
  LineUp& getFmt() { return m_fmt; }
  const LineUp& getFmt() const { return m_fmt; }
  // The line-up as loaded.
  const LineUp& orignFmt() const { return orign_fmt; }
  // Whether the climb tower's loading dropped the dead hired hero (and saved).
  bool lostHiredHero() const { return lostHired_; }

  // Full when every eligible own hero stands on it (hired ones counted),
  // when the tower has no more live heroes than placed, or at the maximum.
  bool isFull();
  bool isEmpty();
  int getUpNum() const { return m_nNowNum; }
  int getMaxNum() const { return m_nMaxNum; }
  // (heroes placed, hired heroes among them)
  std::pair<int, int> getUpAllAndMcryNum() const;
  bool getIsUseSameHero(int heroId) const;
  // True when the line-up passed as full and the continuation ran;
  // otherwise nothing (the mystery-shop attack and the automatic world
  // boss run the continuation without a check).
  std::optional<bool> numWaring();
  // The continuation: the hired-hero toast of a back-button save, the
  // fight line-up, then `next`.
  void runEvent();
  // The warning dialog on the screen's layer: `onClose` runs however it
  // closes, `onConfirm` on OK; with `showHeroes` the line-up's icons stand
  // under the text in as many places as the mode allows.
  std::shared_ptr<LineupDB> dalingBox_(std::function<void()> onClose, std::function<void()> onConfirm,
                                       const std::vector<std::string>& lines, bool showHeroes);

  // The launch reactions of a saved line-up: free places ask whether to
  // fight anyway; an empty one offers the line-up screen (the tower with no
  // live hero says so instead). The world boss's dialogs tell its screen
  // when they close.
  void launchNotFull();
  void launchZero();

  EventMap eventMap;
  std::optional<int> btnTyp;
  std::optional<int> lineupOkBtnType;

 protected:
  // The mode's maximum: fixed in the ladder and the mine robbery, else by level.
  int maxHeroes() const;
  std::shared_ptr<UIControl> screen() const { return m_uiC.lock(); }

  int m_fmtType;
  LineUp m_fmt;
  LineUp orign_fmt;
  std::weak_ptr<UIControl> m_uiC;
  int m_nMaxNum = 0;
  int m_nNowNum = 0;
  LineupLimit limitData;

 private:
  static std::optional<LineUp> load(int mode);
  void dropDeadTowerHeroes();
  void startAttackFromDefence();
  void saveTowerAtOnce();
  bool lostHired_ = false;
};

}  // namespace orv::app
