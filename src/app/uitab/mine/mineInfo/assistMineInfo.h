#pragma once
// The read-only preview of another player's mine that the assist screen
// shows before the player joins it: the slots (a join board on each free
// one), the time left in hours and minutes, refreshed every 60 s, and a rate
// and share of 0, since the viewer has no share yet. It never finishes.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/uitab/mine/mineInfo/mineInfoBase.h"

namespace orv::app::mineUi {

class assistMineInfo : public mineInfoBase {
 public:
  static constexpr const char* kClockKey = "assistMineClock";
  static constexpr double kClockSeconds = 60;

  explicit assistMineInfo(std::weak_ptr<UIControl> uiC);
  ~assistMineInfo() override;
  // Plays the panel sound.
  static std::shared_ptr<assistMineInfo> create(std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "assistMineInfo"; }

  // The mine's shared record (MineInfo); also the model's viewed mine.
  void initMine(const nlohmann::json& mineInfoRecord);
  void onResume() {}

  // ---- minePage ----
  std::optional<int64_t> getOwnIdx() const override { return ownIdx_; }
  bool getIsFinish() const override { return false; }
  int getMineType() const override { return mineType; }
  std::optional<int64_t> endTime() const override { return mineEndTime; }

  // ---- read by the other parts ----
  int mineType = kGoldMine;
  int timeType = 0;
  std::optional<int64_t> mineEndTime;
  int64_t mineLeftTime = 0;
  const nlohmann::json& mineInfoRecord() const { return mineInfo_; }

  // ---- read by tests ----
  std::string timeText() const;
  std::string rateText() const;
  std::string incomeText() const;
  bool clockRunning() const;

 protected:
  const nlohmann::json& slotRecord() const override { return mineInfo_; }
  void endPage() override;

 private:
  void build();
  void listen();
  void refreshTime();
  void startClock();

  std::optional<int64_t> ownIdx_;
  nlohmann::json mineInfo_ = nlohmann::json::object();
  std::string listenerKey_;
};

}  // namespace orv::app::mineUi
