#pragma once
// The data object of one activity type: the rows of the one activity the
// manager chose for the type, the last progress row the server sent for it,
// and the row states and red dot derived from them. The kinds derive from it
// and bring their own claim rules; a type without a kind of its own uses it
// as it stands, whose rows are never claimable and which shows no red dot.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/models/activity/ActivityDataRow.h"

namespace orv::app {

// The state of a reward row, as getCanReceiveTypeByIdx gives it.
enum ActivityRowState : int {
  kActRowLocked = 0,    // cannot be reached yet
  kActRowClaimed = 1,   // claimed, or sold out
  kActRowDayPassed = 2, // its day passed unclaimed
  kActRowClaimable = 3, // claimable or buyable now
  kActRowNotYet = 4,    // not reached; also every row not classified
};

// A stamp of the table with its calendar fields in the server's time zone.
struct ActivityDateTime {
  int64_t stamp = 0;  // server epoch seconds, as the table gave them
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  int64_t GetTimeValue() const { return stamp; }
  // Reads the calendar of `stamp` off the server clock.
  static ActivityDateTime at(int64_t stamp);
};

class ActivityObjBase {
 public:
  explicit ActivityObjBase(std::vector<ActivityDataRow> rows);
  virtual ~ActivityObjBase();
  ActivityObjBase(const ActivityObjBase&) = delete;
  ActivityObjBase& operator=(const ActivityObjBase&) = delete;

  // The rows in client-index order (row i has Idx i). A rebuild gives the
  // object the new rows of its type; the progress row stays.
  const std::vector<ActivityDataRow>& getData() const { return data_; }
  void setData(std::vector<ActivityDataRow> rows);
  const ActivityDataRow* firstDataObj() const { return data_.empty() ? nullptr : &data_.front(); }

  // Readers of the first row; without rows the empty text, 0 or nothing.
  std::string getTitle() const;
  std::string getActivityContent() const;
  std::optional<std::string> getActivityContentImgPath() const;
  std::string getDesc1() const;
  std::string getDesc2() const;
  // The row's icon entry, else its first reward, else nothing.
  std::optional<nlohmann::json> getFirstEnc() const;
  bool getIsDailyFlag() const;
  int64_t getActivityKind() const;
  int64_t getActivityID() const;
  int64_t getActivityType() const;
  int64_t getActivityFirstIdx() const;
  // Target_Param<n> (1 to 5) of the row with that client index.
  std::optional<double> getCurItemTargetParam(int64_t clientIdx, int n) const;

  const std::optional<ActivityDateTime>& getStartDataTime() const { return start_; }
  const std::optional<ActivityDateTime>& getActEndDataTime() const { return end_; }
  std::optional<int64_t> getStartTimeSeconds() const;
  std::optional<int64_t> getActEndTimeSeconds() const;
  // "2016年9月15日", or "2016/9/15" in the English build; empty without a date.
  std::string getActStartMonthDayStr() const;
  std::string getActEndMonthDayStr() const;

  // Running now (a permanent activity always); about to start within a day;
  // started less than a day ago and running.
  bool getIsActive() const;
  bool getIsReadyActive() const;
  bool getIsNew() const;

  // The client index of the row the server's index names; 0 for none.
  int64_t changeGetIdxToCIdx(int64_t serverIdx) const;

  void setReceivedData(nlohmann::json progressRow) { receivedData_ = std::move(progressRow); }
  const std::optional<nlohmann::json>& receivedData() const { return receivedData_; }

  bool getNeedMarker() const { return needMarker_.value_or(false); }
  virtual int getCanReceiveTypeByIdx(int64_t clientIdx) const;
  // True when some row is claimable now; sets the red dot.
  virtual bool checkCanReceived();
  // True when every row is done for good (the activity leaves the list).
  virtual bool checkActivityHasAllReceived() const { return false; }
  // A server day change applied to the progress row.
  virtual void passToday();
  // After each answer of the VIP question.
  virtual void onVipQuesReqBack() {}
  // The discount factor of a discount kind; nothing for the others.
  virtual std::optional<double> getDcnt() const { return std::nullopt; }

 protected:
  std::vector<ActivityDataRow> data_;
  std::optional<nlohmann::json> receivedData_;
  std::optional<std::map<int64_t, int>> canReceivedObj_;
  std::optional<bool> needMarker_;

 private:
  std::optional<ActivityDateTime> start_, end_;
};

// The server clock's now, and a stamp of the table brought into its frame.
int64_t activityNow();
int64_t activityStampNow(int64_t serverEpochSecs);

}  // namespace orv::app
