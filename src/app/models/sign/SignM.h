#pragma once
// The player's monthly sign-in: each calendar month of the server clock the
// player signs in once a day and the n-th sign-in of the month collects the
// month's n-th reward; days missed since the first of the month (or since
// the server opened, when that was this month) can be made up for diamonds;
// a reward whose VIP level the player reaches is multiplied, and one
// collected below that level can be topped up once the player reaches it.
//
// The record mirrors the server's SignIf; the sign-in view reads it and
// sends its sign-ins through signIn, whose reply moves it.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/MsgOwner.h"
#include "app/models/SectionModel.h"
#include "base/LifeToken.h"
#include "base/ServiceRef.h"

namespace orv::app {

struct SignRecord {
  int64_t lastSignT = 0;  // 0: not signed this month
  int signNum = 0;
  int reSignNum = 0;
  int64_t severOpenT = 0;  // 0: not known
  // The player's VIP level at each sign-in of the month, in order; nothing
  // for an entry the server sent unreadable.
  std::vector<std::optional<int>> SignLst;
  std::optional<int64_t> ShareT;
  std::string loginMth;  // "01" to "12"
  int canNum = 0;
  int willSign = 1;
};

class SignModel : public SectionModel {
 public:
  // What signIn sends as Type.
  static constexpr int kSignToday = 1, kSignRepair = 2, kSignTopUp = 3;
  static constexpr int kMaxSignIns = 31;

  SignModel();
  ~SignModel() override;

  // Null before the first SignIf.
  const std::optional<SignRecord>& getData() const { return data_; }
  void canRepair();
  // The setters of a sign-in reply: each reads its field of the reply record
  // and leaves the record as it was (logged) when the field cannot be read.
  void setLastTime(const nlohmann::json& reply);
  void setSignNum(const nlohmann::json& reply);
  void setReSignNum(const nlohmann::json& reply);
  void setSignLst(const nlohmann::json& list);
  void setShareT(int64_t time);

  int getSignNum() const { return data_ ? data_->signNum : 0; }
  int getReSignNum() const { return data_ ? data_->reSignNum : 0; }
  int getCanNum() const { return data_ ? data_->canNum : 0; }
  int getWillSign() const { return data_ ? data_->willSign : 1; }
  // Diamonds of the next make-up sign-in.
  int64_t getRepairMoney() const;
  // How many times a reward is paid at the player's VIP level.
  int getVipDoubleNum() const;
  // Whether some sign-in of this month can be topped up now.
  bool checkVipMore() const;
  // The first sign-in of the month that can be topped up (from 1), if any.
  std::optional<int> firstTopUp() const;
  // The month change: true (and the month's counts emptied) when the server
  // month is no longer the one the record was filled in.
  bool passMonth();
  bool getWeinXinShareToday() const;
  // Whether today's sign-in was made.
  bool signedToday() const;

  // Sends a sign-in (kSignToday, kSignRepair or kSignTopUp) for the sign-in
  // number `signIdx`; the reply moves the record, pays its rewards, recounts
  // the activity markers and then runs `onDone`. False (logged) when nothing
  // was sent: no record, one already waiting, no owner.
  bool signIn(int type, int signIdx, MsgOwner* owner, std::function<void()> onDone = nullptr);
  bool pending() const { return pending_; }

 protected:
  void onInit(const nlohmann::json* section) override;
  void onClear() override;

 private:
  void onSignReply(const nlohmann::json& reply);

  std::optional<SignRecord> data_;
  bool pending_ = false;
  std::function<void()> onDone_;
  LifeToken alive_;
  // Renewed by clear: a reply to a sign-in sent before it does nothing.
  std::unique_ptr<LifeToken> life_;
};

inline ServiceRef<SignModel> signM{"signM"};  // 20

}  // namespace orv::app
