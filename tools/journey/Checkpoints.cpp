// The journey's checks along the way: each stage won is noted with the
// team's level on the player card and in the world's record, the levels are
// held against the level table, the features that opened are noted, every
// guide step is looked at before it is followed, and at the end every guide
// that started must be done.
#include <algorithm>

#include "app/guide/GuideM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/props/buildopenprop.h"
#include "app/props/guideprop.h"
#include "base/Log.h"
#include "journey/Journey.h"

namespace orv::journey {

void Journey::checkpoint() {
  const size_t faults = report_.faults.size();
  judge_.drain(step_);
  pictureFaultsSince(faults);
  if (app::GuideM && app::GuideM->curGuideProp()) guidesStarted_.insert(app::GuideM->curGuideProp()->ID);
  const std::optional<Stage> next = nextNormalStage();
  if (lastNext_ && next != lastNext_ && app::Player) {
    ++stagesWon_;
    const std::string after = "after stage " + lastNext_->text();
    StageRecord r;
    r.stage = lastNext_->text();
    r.name = lastNext_->name(options_.language);
    r.won = true;
    // The team as the player sees it: on the player card.
    const std::optional<Standing> card = readPlayerCard();
    r.client = card.value_or(Standing{app::Player->getLvl(), app::Player->getExp()});
    std::string error;
    if (auto state = link_.stateOf(account_.user, error)) {
      const auto rec = state->find(std::to_string(app::Player->getID()));
      if (rec != state->end())
        if (auto levels = levelsOfRecord(*rec)) r.world = levels->team;
    }
    report_.stages.push_back(r);
    checkLevels(after, card);
    noteFeatures(after);
    moment("stage " + r.stage + " won: level " + std::to_string(r.client.level));
  }
  lastNext_ = next;
}

void Journey::checkLevels(const std::string& when, const std::optional<Standing>& card) {
  if (!app::Player || !app::HeroM) return;
  std::string error;
  auto state = link_.stateOf(account_.user, error);
  if (!state) {
    noWayOn("the world's record cannot be read: " + error);
    return;
  }
  const size_t faults = report_.faults.size();
  const auto rec = state->find(std::to_string(app::Player->getID()));
  if (rec == state->end()) {
    judge_.fault(FaultKind::Restart, when,
                 "the world holds no player " + std::to_string(app::Player->getID()) + " for the account played");
  } else {
    Levels shown;
    shown.team = card.value_or(Standing{app::Player->getLvl(), app::Player->getExp()});
    for (const auto& [id, hero] : app::HeroM->getHeroLst())
      if (hero) shown.heroes[id] = {hero->getData().lvl, hero->getData().exp};
    judge_.levels(when, *rec, shown);
  }
  pictureFaultsSince(faults);
}

void Journey::noteFeatures(const std::string& when) {
  if (!app::Player) return;
  const int level = app::Player->getLvl();
  for (const auto& row : app::props::buildopenprop().rows()) {
    if (row.OpenLevel <= 1 || row.OpenLevel > level || featuresNoted_.count(row.BuildID)) continue;
    featuresNoted_.insert(row.BuildID);
    report_.features.push_back({row.BuildID, row.Name.pick(options_.language), row.OpenLevel, when, level});
  }
  std::stable_sort(report_.features.begin(), report_.features.end(),
                   [](const FeatureRecord& a, const FeatureRecord& b) { return a.openLevel < b.openLevel; });
}

void Journey::onGuideStep(const crawl::Control& target) {
  if (!app::GuideM) return;
  const auto* row = app::GuideM->curGuideProp();
  if (row) guidesStarted_.insert(row->ID);
  const auto* step = app::GuideM->itemProp();
  logInfo("journey: guide %d step %d on %s: taps %s", row ? row->ID : 0, app::GuideM->curGuideSID(),
          step && step->nodeName() ? step->nodeName()->c_str() : "(a speech)", target.id.c_str());
  if (!step || !step->nodeName()) return;
  const size_t faults = report_.faults.size();
  judge_.guideStep(step_, row ? row->ID : 0, *step->nodeName(), nextStage());
  pictureFaultsSince(faults);
}

void Journey::finalChecks() {
  if (!session_) return;
  checkpoint();
  std::set<int> done;
  if (app::GuideM)
    for (int id : guidesStarted_)
      if (app::GuideM->haveDoGuide(id)) done.insert(id);
  judge_.guidesAtEnd("at the end", guidesStarted_, done);
  report_.guidesDone.clear();
  for (int id : done) {
    // A guide is named by the feature that offers it, in the run's language.
    const auto* row = app::props::guideprop().getProp(id);
    const auto* feature = row ? app::props::buildopenprop().getProp(row->BuildID) : nullptr;
    report_.guidesDone.push_back(std::to_string(id) + (feature ? " (" + feature->Name.pick(options_.language) + ")" : ""));
  }
  moment("the end");
}

void Journey::pictureFaultsSince(size_t before) {
  if (!session_) return;
  for (size_t i = before; i < report_.faults.size(); ++i) {
    Fault& f = report_.faults[i];
    if (f.screenshot.empty()) f.screenshot = picture(faultName(f.kind));
    logInfo("journey: %s %s: %s", faultName(f.kind), f.when.c_str(), f.detail.c_str());
  }
}

void Journey::noWayOn(const std::string& detail) {
  // The last step that found no way on is where the journey stopped.
  report_.stopReason = detail;
  const size_t faults = report_.faults.size();
  judge_.fault(FaultKind::NoWayOn, step_, detail);
  pictureFaultsSince(faults);
}

}  // namespace orv::journey
