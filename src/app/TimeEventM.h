#pragma once
// The client's clock service: the game server's time in the server's zone,
// day tests, and timed calls run from one 0.3 s poll — one-shot delays and
// repeating calls on the device clock, and one-shot calls at a wall-clock
// moment of the server's day.
//
// Server wall-clock seconds: device epoch seconds + difTime + timeZoneDifTime.
// Read with the device's local-time conversion this number gives the server's
// date and clock; a time sent by the server is brought onto the same scale by
// adding timeZoneDifTime alone.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "app/MsgOwner.h"
#include "base/LifeToken.h"
#include "base/ServiceRef.h"
#include "native/DeviceZone.h"
#include "native/QzDateTime.h"
#include "native/SaturatingInt.h"

namespace orv::app {

class TimeEvent : public MsgOwner {
 public:
  using Callback = std::function<void()>;
  static constexpr double kPollInterval = 0.3;
  static constexpr int64_t kWallClockWindow = 5;

  explicit TimeEvent(int serverTimeZoneHours, DeviceZone zone = deviceZone());
  ~TimeEvent() override;

  // Registers the heartbeat acknowledgement and starts the poll.
  void init();
  // The clock owns no screen: it records nothing for the session.
  void registerMsg(int) override {}

  // ---- clock ----
  // Server epoch seconds the clock accepts: from 1970 to the end of year 9999.
  static constexpr int64_t kEarliestServerSecs = 0;
  static constexpr int64_t kLatestServerSecs = 253402300799;
  // Takes the server's time; a time outside the accepted span is refused with
  // a log line and the offset stays as it was. True when it was taken.
  bool syncSevTime(int64_t serverSecs);
  // The sums below saturate at the ends of the 64-bit range, so a hostile
  // time passed in gives a far-off date, never an overflow.
  int64_t getTimes() const;
  int64_t getServTimes(int64_t deviceSecs) const { return satAdd(satAdd(deviceSecs, difTime_), timeZoneDifTime_); }
  int64_t getServTZTimes(int64_t serverEpochSecs) const { return satAdd(serverEpochSecs, timeZoneDifTime_); }
  // Server-zone date and clock fields -> server epoch seconds.
  int64_t time(int year, int month, int day, int hour, int minute, int second) const;
  double getLocalTimeZone() const;
  int64_t difTime() const { return difTime_; }
  int64_t timeZoneDifTime() const { return timeZoneDifTime_; }

  // ---- server date and clock now, as text ----
  std::string getYearTime() const;
  std::string getMonthTime() const;
  std::string getDayTime() const;
  std::string getHourTime() const;
  std::string getMinTime() const;
  std::string getSecTime() const;
  std::tuple<std::string, std::string, std::string> getHMSTime() const;
  std::string getSecTimeStr() const;

  // ---- fields of a time sent by the server ----
  std::string getYearByTimes(int64_t serverEpochSecs) const;
  std::string getMonthByTimes(int64_t serverEpochSecs) const;
  std::string getDayByTimes(int64_t serverEpochSecs) const;
  std::string getHourByTimes(int64_t serverEpochSecs) const;
  std::string getMinByTimes(int64_t serverEpochSecs) const;
  std::string getSecByTimes(int64_t serverEpochSecs) const;

  // ---- day tests ----
  bool isToday(std::optional<int64_t> serverEpochSecs) const;
  bool isTodayLocal(std::optional<int64_t> deviceSecs) const;
  int64_t getTodayPassSecs() const;
  static int64_t getTodayPassSecsByHMS(int h, int m, int s) { return h * 3600LL + m * 60LL + s; }
  int64_t getSecTimeByHMS(int h, int m, int s) const;
  int64_t getLocalSecTimeByHMS(int h, int m, int s) const;
  bool havePassTimeByHMS(int h, int m, int s) const { return getSecTimeByHMS(h, m, s) <= getTimes(); }
  static std::tuple<int, int, int> getPropHMS(int64_t epochSecs);

  // ---- timers ----
  // `owner`, when given, ends the call with the owner: a call whose owner is
  // gone is dropped instead of run.
  int addOnceDealyEvent(double delaySecs, Callback cb, std::weak_ptr<void> owner = {});
  int addForeverDealyEvent(double periodSecs, Callback cb, std::weak_ptr<void> owner = {});
  std::optional<int> addOnceSpeTimeEvent(int h, int m, int s, Callback cb, std::weak_ptr<void> owner = {});
  std::optional<int> addOnceToadaySpeTimeEvent(int h, int m, int s, Callback cb, std::weak_ptr<void> owner = {});
  void delEvent(int id);
  void delAllEvent();
  void onUpdate();
  size_t pendingCount() const { return delayHandleMap_.size() + speTimeHandleMap_.size(); }

 private:
  struct DelayEntry {
    bool Once = true;
    int64_t startTime = 0;
    double delayTime = 0;
    Callback callBack;
    std::weak_ptr<void> owner;
    bool hasOwner = false;
  };
  struct TimedEntry {
    int64_t times = 0;
    Callback callBack;
    std::weak_ptr<void> owner;
    bool hasOwner = false;
  };
  void delayRun();
  void speTimeRun();
  // Runs a call; false when it failed (an exception) or its owner is gone.
  static bool runProtected(const Callback& cb, const std::weak_ptr<void>& owner, bool hasOwner);
  int64_t deviceShift() const { return zone_.localShiftSeconds(); }
  // The server's date and clock now, and at a time sent by the server.
  CQzDateTime serverNow() const { return CQzDateTime(getTimes(), deviceShift()); }
  CQzDateTime serverAt(int64_t serverEpochSecs) const {
    return CQzDateTime(getServTZTimes(serverEpochSecs), deviceShift());
  }

  DeviceZone zone_;
  int64_t difTime_ = 0;
  int64_t timeZoneDifTime_ = 0;
  std::map<int, DelayEntry> delayHandleMap_;
  std::map<int, TimedEntry> speTimeHandleMap_;
  int eventID_ = 0;
  uint64_t schedulerId_ = 0;
  LifeToken alive_;
};

inline ServiceRef<TimeEvent> TimeEventM{"TimeEventM"};

}  // namespace orv::app
