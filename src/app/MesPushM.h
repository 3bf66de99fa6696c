#pragma once
// Local push reminders: while the game is in the background the phone
// reminds the player of what happens on the server's clock (the three
// stamina meals, the shop's refreshes) and of stamina and skill points that
// have filled up. They are scheduled when the application goes to the
// background with a player in the game and all removed when it comes back.
// The desktop build has no such service: there nothing runs.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/ServiceRef.h"
#include "platform/TargetPlatform.h"

namespace orv::app {

class MesPush {
 public:
  static constexpr int64_t kCycleSec = 86400;
  // The settings screen's key that switches SHOP_1 to SHOP_4 together.
  static constexpr const char* kShopSwitch = "SHOP_PM";
  // Seconds until a reminder without a time of day is due; nothing (or 0
  // or less) when it is not due at all.
  using FirstTimeSource = std::function<std::optional<int64_t>()>;

  struct Entry {
    std::string id;
    std::string title;
    std::string content;
    // A time of day on the server clock, or a first-time source.
    std::optional<int> hour, min, sec;
    FirstTimeSource getFirstTimeFunc;
    int cycleTimes = 1;
    int64_t cycleSec = kCycleSec;
    bool on = true;
  };

  // The nine entries with their defaults; their texts are looked up now.
  MesPush();

  // Schedules every entry that is on; nothing on the desktop build or while running.
  void run();
  // Removes every key of every entry, on or off; nothing on the desktop build.
  void stop();
  // Switches an entry (or, with kShopSwitch, the four shop entries) for the
  // next run; an unknown id does nothing.
  void setMesOn(const std::string& id, bool on);
  bool isRunning() const { return isRunning_; }

  // The first-time sources of VIT_FULL and SKILL_FULL (the stamina counter
  // and the player record, once they exist).
  void setFirstTimeSource(const std::string& id, FirstTimeSource source);
  // The platform the build runs as (the device's own unless set).
  void setPlatformSource(std::function<platform::TargetPlatform()> source) { platform_ = std::move(source); }

  const std::vector<Entry>& entries() const { return entries_; }
  // "key_" + id + "_" + n.
  static std::string keyOf(const std::string& id, int n);

 private:
  bool desktop() const;
  void schedule(const Entry& entry);

  std::vector<Entry> entries_;
  std::function<platform::TargetPlatform()> platform_;
  bool isRunning_ = false;
};

inline ServiceRef<MesPush> MesPushM{"MesPushM"};

}  // namespace orv::app
