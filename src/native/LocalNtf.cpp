/*
 * Keeps the reminders in one process-wide list, in which AddLocalNtf and DelLocalNtf look entries
 * up by key with a linear search.
 */
#include "native/LocalNtf.h"

#include <algorithm>

#include "base/Runtime.h"

namespace orv {
namespace {
std::vector<LocalNtfEntry>& entries() {
  static std::vector<LocalNtfEntry> list;
  return list;
}
}  // namespace

void AddLocalNtf(const std::string& title, const std::string& content, double seconds,
                 const std::string& key, int flags) {
  // The due time is fixed here: 60 seconds asked at device second 1000 gives 1060.
  LocalNtfEntry e{key, title, content, seconds, clock().deviceSeconds() + seconds, flags};
  auto& list = entries();
  auto it = std::find_if(list.begin(), list.end(), [&](const LocalNtfEntry& x) { return x.key == key; });
  // Overwriting in place keeps the entry's position and keeps keys unique.
  if (it != list.end()) *it = std::move(e);
  else list.push_back(std::move(e));
}

void DelLocalNtf(const std::string& key) {
  auto& list = entries();
  list.erase(std::remove_if(list.begin(), list.end(), [&](const LocalNtfEntry& x) { return x.key == key; }),
             list.end());
}

const std::vector<LocalNtfEntry>& scheduledLocalNtfs() { return entries(); }

void clearLocalNtfs() { entries().clear(); }

}  // namespace orv
