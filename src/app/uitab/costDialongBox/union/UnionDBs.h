#pragma once
// The union's confirmations, one per decision: accepting an applicant,
// switching the join rule, changing the logo, clearing the applications,
// handing over the chairmanship, disbanding, expelling a member, opening a
// union instance chapter, promoting or dismissing a vice chairman, and
// leaving. OK runs the callback the union screen sets (setEvent), which
// sends the screen's own request; the dialog then closes.
//
// The promotion dialog can hold OK locked for some seconds, counting down
// on the button: a lock of L seconds shows L - 1 at once and frees OK L - 1
// seconds after the dialog opened.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app {

namespace unionDB {
inline constexpr float kLineGap = 40;
inline constexpr engine::Color3B kWhite{255, 255, 255};
inline constexpr const char* kLockedButton = "res/common/texture/button/btn_0.png";
inline constexpr const char* kOpenButton = "res/common/texture/button/btn_1.png";
// The countdown of a lock: hours and minutes only when they are written,
// without leading zeros ("1:2:4", "1:0", "10").
std::string lockTitle(int64_t seconds);
}  // namespace unionDB

using UnionDBFn = std::function<void()>;

class UnionAgreeJoinAppDB : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<UnionAgreeJoinAppDB> create(UnionDBFn openFn, UnionDBFn closeFn, std::weak_ptr<UIControl> uiC,
                                                     const std::string& name);
  const char* typeName() const override { return "UnionAgreeJoinAppDB"; }
};

class UnionChangeJoinAppTypeDB : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<UnionChangeJoinAppTypeDB> create(UnionDBFn openFn, UnionDBFn closeFn,
                                                          std::weak_ptr<UIControl> uiC, int joinType);
  const char* typeName() const override { return "UnionChangeJoinAppTypeDB"; }
};

class UnionChangeLogoDB : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<UnionChangeLogoDB> create(int64_t costNum, UnionDBFn openFn, UnionDBFn closeFn,
                                                   std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "UnionChangeLogoDB"; }
  int64_t costNum() const { return costNum_; }

 private:
  int64_t costNum_ = 0;
};

class UnionClearJoinAppDB : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<UnionClearJoinAppDB> create(UnionDBFn openFn, UnionDBFn closeFn, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "UnionClearJoinAppDB"; }
};

class UnionDemiseDB : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<UnionDemiseDB> create(UnionDBFn openFn, UnionDBFn closeFn, std::weak_ptr<UIControl> uiC,
                                               const std::string& name);
  const char* typeName() const override { return "UnionDemiseDB"; }
};

class UnionDisUnionDB : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<UnionDisUnionDB> create(UnionDBFn openFn, UnionDBFn closeFn, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "UnionDisUnionDB"; }
};

class UnionKickoutDB : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<UnionKickoutDB> create(UnionDBFn openFn, UnionDBFn closeFn, std::weak_ptr<UIControl> uiC,
                                                const std::string& name);
  const char* typeName() const override { return "UnionKickoutDB"; }
};

class UnionOpenChapterCostDB : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<UnionOpenChapterCostDB> create(UnionDBFn openFn, UnionDBFn closeFn,
                                                        std::weak_ptr<UIControl> uiC, int64_t chapter, int64_t price);
  const char* typeName() const override { return "UnionOpenChapterCostDB"; }
};

class UnionProOrDeDB : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<UnionProOrDeDB> create(UnionDBFn openFn, UnionDBFn closeFn, std::weak_ptr<UIControl> uiC,
                                                int job, const std::string& name, int64_t freezingTime);
  const char* typeName() const override { return "UnionProOrDeDB"; }
  // One tick of the lock: a second less, the button's title, and OK freed at 0.
  void setSureTitleLoop();
  int64_t freezingTime() const { return freezingTime_; }

 private:
  void startLock(int64_t seconds);
  int64_t freezingTime_ = 0;
};

class UnionQuitUnionDB : public ConfirmDB {
 public:
  using ConfirmDB::ConfirmDB;
  static std::shared_ptr<UnionQuitUnionDB> create(UnionDBFn openFn, UnionDBFn closeFn, std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "UnionQuitUnionDB"; }
};

}  // namespace orv::app
