#pragma once
// What one journey saw: the level after each stage (on the client and in
// the world), when each feature opened, each restart and what came back,
// the arena fight, the journey's own faults and every kind the crawl knows,
// with a contact sheet of the moments along the way. Written as report.md,
// report.json and contact.png. It holds no reading of a clock: the player's
// clock is the run's own, but an answer the world sends in the background
// may reach the client a frame sooner or later on a busy machine, so that
// the seconds differ by a little from run to run while every tap, stage and
// level stays; two runs of one commit write the same report.
#include <optional>
#include <string>
#include <vector>

#include "crawl/Report.h"
#include "journey/Rules.h"

namespace orv::engine {
class TextService;
}

namespace orv::journey {

struct StageRecord {
  std::string stage;  // "1-2"
  std::string name;   // the stage's title in the run's language
  bool won = false;
  Standing client;                // the team as the client shows it afterwards
  std::optional<Standing> world;  // and as the world keeps it
};

struct FeatureRecord {
  int buildId = 0;
  std::string name;
  int openLevel = 0;
  std::string openedAfter;  // the step of the journey that reached its level
  int levelThen = 0;
};

struct RestartRecord {
  std::string after;  // the step it followed
  std::string zoneBefore, zoneShown;
  std::string playerBefore, playerAfter;
  bool kept = false;  // back in the same zone, as the same player, where it left
};

// A picture of the way, with its caption.
struct Moment {
  std::string caption;
  std::string picture;  // relative to the report's folder
};

struct JourneyReport {
  std::string language;
  std::vector<StageRecord> stages;
  std::vector<FeatureRecord> features;
  std::vector<RestartRecord> restarts;
  std::vector<Fault> faults;
  std::vector<Moment> moments;
  std::vector<std::string> guidesDone;
  // What the crawl's checks found on every settled state the journey saw.
  crawl::CrawlReport crawl;
  bool arenaOpened = false;
  std::string arenaFight;  // how the arena fight ended ("won", "lost"), empty when none was fought
  bool finished = false;   // it reached its end (the arena fight), not cut short
  std::string stopReason;
  // The player's time taken (for the console; not in the report).
  int64_t clientSeconds = 0;

  // Keeps a fault unless one of the same kind and detail is kept.
  bool add(Fault f);
  size_t count(FaultKind kind) const;
  // The faults that fail the run: the journey's own and the crawl's gated kinds.
  size_t failures(const std::set<crawl::ViolationKind>& gated) const;

  std::string toJson() const;
  std::string toMarkdown() const;
  // report.json, report.md and contact.png under `folder`; false with the reason.
  bool write(const std::string& folder, engine::TextService* text, std::string& error) const;
};

}  // namespace orv::journey
