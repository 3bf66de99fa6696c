/*
 * Runs the rules over what the journey read and files each resulting line as a fault. Every
 * judgement ends in fault(), so true means a new entry in the report and a repeat gives false. Log
 * lines take two steps: hear() collects them, and they reach the report only at the next drain().
 * The report is held by reference and must outlive the judge.
 */
#include "journey/Judge.h"

#include <cstdio>

namespace orv::journey {

// The initializer follows the field order of Fault: the picture starts empty and the repeat count
// at 0.
bool Judge::fault(FaultKind kind, const std::string& when, const std::string& detail) {
  return report_.add(Fault{kind, when, detail, {}, 0});
}

bool Judge::levels(const std::string& when, const nlohmann::json& worldRecord, const Levels& client) {
  auto world = levelsOfRecord(worldRecord);
  // Without a team level there is nothing to compare, so that lack is itself the fault and the
  // rules are skipped.
  if (!world) return fault(FaultKind::Level, when, "the world's record of the player holds no team level");
  bool found = false;
  // `|=` calls fault() for every line; a short-circuiting `||` would stop filing after the first
  // new one.
  for (const auto& line : levelFaults(*world, client)) found |= fault(FaultKind::Level, when, line);
  return found;
}

bool Judge::restart(const std::string& when, const Whereabouts& before, const std::string& zoneShown,
                    const std::optional<Whereabouts>& after, bool namedAgain) {
  bool found = false;
  for (const auto& line : restartFaults(before, zoneShown, after, namedAgain))
    found |= fault(FaultKind::Restart, when, line);
  return found;
}

bool Judge::quests(const std::string& when, const std::map<int, int>& rowsByTab) {
  auto empty = emptyQuestFault(rowsByTab);
  return empty && fault(FaultKind::EmptyQuests, when, *empty);
}

bool Judge::guideStep(const std::string& when, int guideId, const std::string& target, const std::string& nextStage) {
  int id = 0, sid = 0;
  char rest = 0;
  // The trailing %c must find nothing: "instance_2_1" converts two values and passes,
  // "instance_2_1x" converts three and "instance_2" one, so neither is judged as a stage.
  if (std::sscanf(target.c_str(), "instance_%d_%d%c", &id, &sid, &rest) != 2) return false;
  const std::string stage = std::to_string(id) + "-" + std::to_string(sid);
  if (stage == nextStage) return false;
  return fault(FaultKind::Guide, when,
               "guide " + std::to_string(guideId) + " points at stage " + stage + ", but the next stage is " +
                   (nextStage.empty() ? std::string("none") : nextStage));
}

bool Judge::guidesAtEnd(const std::string& when, const std::set<int>& started, const std::set<int>& done) {
  bool found = false;
  for (int id : guidesLeftUndone(started, done))
    found |= fault(FaultKind::Guide, when, "guide " + std::to_string(id) + " started and was never finished");
  return found;
}

void Judge::hear(std::string_view line) {
  // The journey's own lines quote what they judged.
  if (line.rfind("journey: ", 0) == 0) return;
  // Stores a copy, since the view may not outlive the call.
  if (refusesOutOfRange(line) || guideGaveUp(line)) heard_.emplace_back(line);
}

// A line that matches both rules is filed as OutOfRange, because that test comes first.
bool Judge::drain(const std::string& when) {
  bool found = false;
  // The exchange empties the list before judging, so each line is judged once and one heard
  // meanwhile waits for the next drain.
  for (const auto& line : std::exchange(heard_, {}))
    found |= fault(refusesOutOfRange(line) ? FaultKind::OutOfRange : FaultKind::Guide, when,
                   "the client's log says \"" + line + "\"");
  return found;
}

}  // namespace orv::journey
