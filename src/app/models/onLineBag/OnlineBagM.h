#pragma once
// The online-time gift: lottery draws earned by time online in the server
// day (the steps of onlinebagdrawprop), how many are left, and the countdown
// to the next one. The gift's strip ticks the countdown once a second,
// requests the draws and reports the new count; a channel plug-in reads the
// day's online time to pace its text adverts. It posts ONLINE_BAG_SHOW
// {isShow} and ONLINE_DRAW_CHANGE {num} after every change of the counts.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/models/SectionModel.h"
#include "base/ServiceRef.h"

namespace orv::app {

class OnlineBagModel : public SectionModel {
 public:
  struct Countdown {
    int64_t lastT = 0;  // seconds to the next step
    int curDrawNum = 0;
    int nextDrawNum = 0;
    int64_t needT = 0;  // length of the current step
    bool operator==(const Countdown&) const = default;
  };
  struct NextDraw {
    int64_t nextLastT = 0;
    int64_t nextNeedT = 0;
    int curDrawNum = 0;
    int nextDrawNum = 0;
    bool operator==(const NextDraw&) const = default;
  };
  struct Reward {
    int ID = 0;
    int64_t Param1 = 0;
    int64_t Param2 = 0;
  };
  static constexpr size_t kMaxRewards = 100;

  OnlineBagModel() : SectionModel("OnlineBagM") {}

  const std::vector<Reward>& getEncLst() const { return rewards_; }
  std::optional<int64_t> getLstLoginT() const { return lstLoginT_; }
  int getDrawNum() const { return drawNum_; }
  std::optional<int64_t> getLstDrawT() const { return lstDrawT_; }
  void setDrawNum(int n);
  void setTotalDrawNum(int n);
  int getTotalDrawNum() const { return totalDrawNum_; }
  int getLastDrawNum() const { return lastDrawNum_; }
  int getMaxDrawNum() const { return maxDrawNum_; }
  bool isShow() const { return isShow_; }
  bool getAllDraws() const { return allDraws_; }
  // The player's online seconds today: the seconds reported at the last
  // login plus the server time since it; 0 without a section.
  int64_t getOnLineTime() const;
  NextDraw getNextDrawNeedTimes();
  // One second of the countdown; nothing once every step of the day is reached.
  std::optional<Countdown> getNextDrawlastTimesObj();
  void reCount();
  const Countdown& countdown() const { return countdown_; }

 protected:
  void onInit(const nlohmann::json* section) override;
  void onReEnter(const nlohmann::json* section) override;
  void onPassToday() override;
  void onClear() override;

 private:
  void take(const nlohmann::json& section);
  void workOut();

  int64_t onLineT_ = 0;
  std::optional<int64_t> lstLoginT_, lstDrawT_;
  std::optional<int64_t> takenAt_;  // server seconds the section came at
  int drawNum_ = 0;
  int totalDrawNum_ = 0;
  int lastDrawNum_ = 0;
  int maxDrawNum_ = 0;
  bool isShow_ = false;
  bool allDraws_ = false;
  Countdown countdown_;
  std::vector<Reward> rewards_;
};

inline ServiceRef<OnlineBagModel> OnlineBagM{"OnlineBagM"};  // 30

}  // namespace orv::app
