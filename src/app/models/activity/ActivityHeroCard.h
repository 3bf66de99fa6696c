#pragma once
// The card-flip hero activity: the day's game counters, the card lists of the
// current game, its opened cards and prayers, and whether it has ended
// (three opened cards show the activity's hero). The server deals, draws and
// charges; the card-flip screens read and update this object between its
// replies. It raises no activity red dot.
#include <functional>
#include <optional>

#include "app/models/activity/ActivityObjBase.h"

namespace orv::app {

class ActivityObjHeroCard : public ActivityObjBase {
 public:
  explicit ActivityObjHeroCard(std::vector<ActivityDataRow> rows);

  std::optional<int64_t> getActHeroID() const;
  int64_t getPropIdx() const { return data_.empty() ? 0 : data_.front().PropIdx; }
  int64_t getLeftOpenNum() const { return LeftNum_; }
  void setLeftOpenNum(std::optional<int64_t> n = std::nullopt);
  int64_t getCurOpenNum() const { return CurOpenNum_; }
  int64_t getCurBuyOHCNum() const { return CurBuyOHCNum_; }
  void setCurBuyOHCNum(int64_t n) { CurBuyOHCNum_ = n; }
  void setLstBuyOHCT(int64_t t);
  void setExOHCNum(int64_t n);
  int64_t getExOHCNum() const { return ExOHCNum_; }
  int64_t getIniHCNum() const { return IniHCNum_; }
  std::optional<nlohmann::json> getIniHCLst() const { return condList("IniHCLst"); }
  std::optional<nlohmann::json> getEndHCLst() const { return condList("EndHCLst"); }
  const nlohmann::json& getOpenCardLst() const { return EIdxLst_; }
  void setOpenCardLst(const nlohmann::json& list);
  int64_t getOpenCardCount() const { return openCardCount_; }
  void setOpenCardCount(int64_t n) { openCardCount_ = n; }
  int64_t getPrayCount() const { return PrayNum_; }
  void setPrayCount(int64_t n);
  std::optional<int64_t> getPrePrayCount() const { return prePrayCount_; }
  void setPrePrayCount(int64_t n) { prePrayCount_ = n; }
  bool getIsEnd() const;
  // After the reward is collected: the game's state goes, the day's counters stay.
  void clear();
  // Posts ACTIVITY_MARKER_UPDATE once the activity's end has passed.
  void checkTime() const;
  // The open card-flip screen's redraw at the day change; nothing removes it.
  void setPassTodayCallback(std::function<void()> fn) { passTodayFun_ = std::move(fn); }

  bool checkCanReceived() override;
  void passToday() override;
  int64_t maxFreeOpenNum() const { return maxFree_; }

 private:
  std::optional<nlohmann::json> condList(const char* key) const;
  nlohmann::json* cond();
  const nlohmann::json* cond() const;
  // Whether a stamp lies within the activity's run.
  bool inRun(int64_t stamp) const;

  int64_t maxFree_ = 5;
  int64_t openCardCount_ = 0, PrayNum_ = 0, IniHCNum_ = 0, LstOpenT_ = 0, LstBuyOHCT_ = 0;
  int64_t CurOpenNum_ = 0, CurBuyOHCNum_ = 0, ExOHCNum_ = 0, LeftNum_ = 5;
  std::optional<int64_t> prePrayCount_;
  nlohmann::json EIdxLst_ = nlohmann::json::array();
  std::function<void()> passTodayFun_;
};

}  // namespace orv::app
