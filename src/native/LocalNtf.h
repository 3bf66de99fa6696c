#pragma once
// Local push reminders. The desktop build has no notification service, so
// scheduling only records the reminder; the record is what a phone port hands
// to the device, and what tests read back.
#include <string>
#include <vector>

namespace orv {

struct LocalNtfEntry {
  std::string key;
  std::string title;
  std::string content;
  double delaySeconds = 0;  // as asked
  double dueSeconds = 0;    // device clock (epoch seconds) at which it would show
  int flags = 0;            // last argument of AddLocalNtf, kept as given
};

// Schedules a reminder under `key` to show `seconds` from now. A key that is
// already scheduled is replaced.
void AddLocalNtf(const std::string& title, const std::string& content, double seconds,
                 const std::string& key, int flags);
// Removes the reminder with that key; an unknown key does nothing.
void DelLocalNtf(const std::string& key);

// Reminders currently scheduled, in the order they were first added.
const std::vector<LocalNtfEntry>& scheduledLocalNtfs();
void clearLocalNtfs();

}  // namespace orv
