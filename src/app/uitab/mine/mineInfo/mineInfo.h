#pragma once
// The page of a mine the player is in (opened, or joined as a helper): the
// three slots, the income block (time left, hourly rate, the player's
// accumulated share), the recommended-hero bonus with its banner and panel,
// the union and friend invitation cooldowns, the one-second clock, the
// dwarves, and the reward chest once the mine has ended.
//
// The screen calls, in order: create, setMiningInfo (not for the placeholder
// of a mine being opened), setIsFinish, then initMine whenever the mine's
// record arrives. Times are server seconds as the server sends them; they
// are compared with the server clock through getServTZTimes.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/uitab/mine/mineInfo/mineInfoBase.h"

namespace orv::app::mineUi {

class heroAddValueInfo;
class mineDwarves;

class mineInfo : public mineInfoBase {
 public:
  static constexpr const char* kClockKey = "mineInfoClock";

  explicit mineInfo(std::weak_ptr<UIControl> uiC);
  ~mineInfo() override;
  static std::shared_ptr<mineInfo> create(std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "mineInfo"; }

  // The player's own record of the mine (PerMineIf).
  void setMiningInfo(const nlohmann::json& perMineIf);
  // The screen's flag for a mine that had ended before it opened; none
  // changes nothing.
  void setIsFinish(std::optional<bool> finished);
  // The shared record of the mine (MineInfo).
  void initMine(const nlohmann::json& mineInfoRecord);
  // Hides the income block, the slot widgets and the slot bases.
  void clear();

  // ---- minePage ----
  std::optional<int64_t> getOwnIdx() const override { return ownIdx_; }
  bool getIsFinish() const override { return isFinish_; }
  int getMineType() const override { return mineType; }
  std::optional<int64_t> endTime() const override { return mineEndTime; }

  // ---- read by the other parts (written by the page only) ----
  int mineType = kGoldMine;
  // Server time of the mine's end; none before a record is known.
  std::optional<int64_t> mineEndTime;
  // Seconds left, counted down by the page's clock.
  int64_t mineLeftTime = 0;
  const nlohmann::json& mineInfoRecord() const { return mineInfo_; }
  const nlohmann::json& perMineIf() const { return perMineIf_; }

  // ---- read by tests ----
  // The accumulated figure as shown (whole, never below 0).
  int64_t income() const { return income_; }
  // The total recommended-hero bonus, percent.
  int64_t addValue() const { return addValue_; }
  // The hourly rate with the bonus.
  int64_t hourlyRate() const { return hourly_; }
  std::string timeText() const;
  std::string rateText() const;
  std::string incomeText() const;
  bool incomeShown() const;
  bool bannerShown() const;
  heroAddValueInfo* bonusPanel() const { return bonus_.get(); }
  bool bonusPanelOpen() const;
  mineDwarves* dwarves() const { return dwarves_.get(); }
  bool clockRunning() const;

  // Earn(power, seconds) of a mine type: coin for a gold mine, reputation
  // stones for a reputation mine, as the mine table gives them.
  static double earn(int mineType, int64_t power, int64_t seconds);

 protected:
  const nlohmann::json& slotRecord() const override { return mineInfo_; }
  void endPage() override;

 private:
  void build();
  void listen();
  void onAssistCold(const nlohmann::json& reply);
  void onAssistNtf(const nlohmann::json& notice);
  void setReHeroInfo();
  void placeSlots();
  void refreshIncome();
  void refreshTime();
  void startClock();
  void stopClock();
  void tick();
  void finish();
  void showFinished();
  void toggleBonusPanel();

  std::optional<int64_t> ownIdx_;
  nlohmann::json perMineIf_ = nlohmann::json::object();
  nlohmann::json mineInfo_ = nlohmann::json::object();
  nlohmann::json myEntry_ = nlohmann::json::object();
  std::optional<int64_t> mineAllowTime_;
  int64_t power_ = 0, lstCountT_ = 0, ljEncRes_ = 0, beRobRes_ = 0;
  int64_t addValue_ = 0, income_ = 0, hourly_ = 0;
  bool isFinish_ = false;
  std::shared_ptr<heroAddValueInfo> bonus_;
  std::shared_ptr<mineDwarves> dwarves_;
  std::string listenerKey_;
};

}  // namespace orv::app::mineUi
