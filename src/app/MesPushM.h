#pragma once
// Local push reminders: scheduled when the application goes to the
// background with a player in the game, cancelled when it comes back. The
// reminders themselves come from the reminder tables with the models; until
// then `run` has nothing to schedule.
#include <functional>
#include <string>
#include <vector>

#include "base/ServiceRef.h"

namespace orv::app {

class MesPush {
 public:
  struct Reminder {
    std::string key;
    std::string title;
    std::string content;
    int64_t afterSeconds = 0;
  };

  // Schedules every reminder the source gives (see setSource).
  void run();
  // Cancels every reminder this service scheduled.
  void stop();
  // Where the reminders come from (the models, once they exist).
  void setSource(std::function<std::vector<Reminder>()> source) { source_ = std::move(source); }
  const std::vector<std::string>& scheduledKeys() const { return keys_; }

 private:
  std::function<std::vector<Reminder>()> source_;
  std::vector<std::string> keys_;
};

inline ServiceRef<MesPush> MesPushM{"MesPushM"};

}  // namespace orv::app
