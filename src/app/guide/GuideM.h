#pragma once
// The tutorial engine and its condition tests. The tutorial's steps come with
// the main city; until then the engine knows no step, so `ckGuide` finds
// nothing to show.
#include <set>
#include <string>
#include <vector>

#include "base/ServiceRef.h"

namespace orv::app {

class Guide {
 public:
  void init();
  // Looks for a tutorial step that belongs to the screen of this controller.
  void ckGuide(const void* controller);
  // Takes the completed guide ids of the player record; the skip-all id turns tutorials off.
  void initGuideID(const std::vector<int>& completed);
  void guideCloseAll();
  bool skipped() const { return skipped_; }
  const std::vector<std::string>& speakerTitles() const { return speakerTitles_; }
  int checks() const { return checks_; }

 private:
  std::set<int> completed_;
  bool skipped_ = false;
  int checks_ = 0;
  std::vector<std::string> speakerTitles_;
};

class GuidCond {};

inline ServiceRef<Guide> GuideM{"GuideM"};
inline ServiceRef<GuidCond> GuidCondIDM{"GuidCondIDM"};

}  // namespace orv::app
