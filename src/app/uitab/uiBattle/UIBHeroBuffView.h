#pragma once
// A unit's status-effect view in its least form: it records which status
// ids the unit shows (and how many of them forbid casting), draws nothing
// and never freezes the body. The status-effect visuals proper replace it.
#include <map>

#include "app/battle/BNotice.h"

namespace orv::app {

class UIBHeroBuffView {
 public:
  // Ids whose effect keeps the unit from casting.
  static bool forbidsCasting(int statusId);

  void changeStatus(int statusId, int opType);
  void changeStatusParam(const battle::NChangeStatusParam& n);
  void attrBuffEffect(const battle::NAttrBuffEffect& n);
  // The doer's effect of status `bid` played on a unit it heals or hurts.
  void hpEffect(int bid);
  void clrAll();

  // Nothing holds the body still in this form.
  bool ckNeedPauseResume() const { return false; }
  // While the sheep (26) shows, the unit takes no command from its card.
  bool sheep() const { return shown_.count(26) > 0; }
  bool threaten() const { return false; }
  bool haveDeadActionBuff() const { return false; }

  // Status id to how many times it is on.
  const std::map<int, int>& shown() const { return shown_; }
  int castForbiddingCount() const { return castForbidding_; }
  int paramChanges() const { return paramChanges_; }

 private:
  std::map<int, int> shown_;
  int castForbidding_ = 0;
  int paramChanges_ = 0;
};

}  // namespace orv::app
