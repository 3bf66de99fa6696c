#pragma once
// The journey's judgements, written into its report: each step of the
// journey hands what it read (the world's record and the client's levels, a
// restart's before and after, the task screen's rows, the client's log, a
// guide's step) and the judge applies the rules (Rules.h) and keeps each
// fault once, counting it again where it recurs.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "journey/JourneyReport.h"
#include "journey/Rules.h"

namespace orv::journey {

class Judge {
 public:
  explicit Judge(JourneyReport& report) : report_(report) {}

  // Each returns true when it found a fault not reported before.
  bool fault(FaultKind kind, const std::string& when, const std::string& detail);
  // The world's enter-game record of the player against the client's levels
  // (the team's as the player card shows it, the heroes' of the roster).
  bool levels(const std::string& when, const nlohmann::json& worldRecord, const Levels& client);
  bool restart(const std::string& when, const Whereabouts& before, const std::string& zoneShown,
               const std::optional<Whereabouts>& after, bool namedAgain);
  bool quests(const std::string& when, const std::map<int, int>& rowsByTab);
  // A guide's step about to be followed: one that points at a campaign stage
  // ("instance_<id>_<sid>") points at the next one.
  bool guideStep(const std::string& when, int guideId, const std::string& target, const std::string& nextStage);
  bool guidesAtEnd(const std::string& when, const std::set<int>& started, const std::set<int>& done);

  // A line of the client's log as it is written; judged at the next drain,
  // where the journey can say when it came.
  void hear(std::string_view line);
  bool drain(const std::string& when);

 private:
  JourneyReport& report_;
  std::vector<std::string> heard_;
};

}  // namespace orv::journey
