#pragma once
// The tutorial engine over a guide table of the test's own rows, with a step
// view that records what it is asked to show, on the core services and the
// game models (the record request goes out through NetworkM).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "app/ScreenGlobals.h"
#include "app/common/GlobalDefine.h"
#include "support/ModelsFixture.h"
#include "app/guide/GuideM.h"
#include "app/guide/GuideTableRows.h"
#include "app/props/guideprop.h"

namespace orv::app::guide_test {

using Json = nlohmann::json;

// Shows nothing; keeps the speech of every step it was asked for.
class RecordingStepView : public GuideStepView {
 public:
  std::vector<std::string> shown;
  int removed = 0, closed = 0, removedAll = 0;
  bool up = false;
  // The owner whose battle block a step that keeps touches off asks for.
  GuideStepOwner* owner = nullptr;
  bool createGuide(const props::GuideStep& step) override {
    shown.push_back(step.Msg);
    up = true;
    if (owner && owner->battleGuide() && step.NotOP == 1) owner->showBattleBlock(step);
    return true;
  }
  void removeCurGuideLayer() override {
    ++removed;
    up = false;
  }
  void closeGuideLayers() override {
    ++closed;
    up = false;
  }
  void removeAllNow() override {
    ++removedAll;
    up = false;
  }
  bool showing() const override { return up; }
};

// A message step whose speech names it.
inline Json step(const std::string& msg) { return Json{{"MsgType", 0}, {"Force", 1}, {"Msg", msg}}; }
inline Json steps(std::initializer_list<const char*> msgs) {
  Json out = Json::array();
  for (const char* m : msgs) out.push_back(step(m));
  return out;
}

// A table of the shipped file's columns with these rows (fields by name; the
// rest 0, "" or empty). Both languages get the same lists unless a row gives
// its English ones.
inline std::unique_ptr<props::GuideProp> guideTable(std::vector<Json> rows) {
  for (Json& r : rows)
    for (const char* list : {"OutGuideLst", "InnerGuideLst"}) {
      if (!r.contains(list)) r[list] = Json::array();
      if (!r.contains(std::string(list) + "_EN")) r[std::string(list) + "_EN"] = r[list];
    }
  auto loaded = props::GuideProp::load(orv::test::guideTableText(rows), "test guideprop");
  if (!loaded.ok()) {
    ADD_FAILURE() << (loaded.errors.empty() ? "refused" : loaded.errors.front().describe());
    return nullptr;
  }
  return std::make_unique<props::GuideProp>(std::move(*loaded.table));
}

class GuideEngineFixture : public models_test::ModelsFixture {
 protected:
  GuideEngineFixture() {
    auto v = std::make_unique<RecordingStepView>();
    view = v.get();
    view->owner = &*GuideM;
    GuideM->setStepView(std::move(v));
    GuideM->setPlayerLevelSource([this] { return level; });
    GuideM->setStageOpenSource([this](int, int) { return stageOpen; });
    GuideM->setConditionSource([this](int id) { return id != failingCond; });
    screenGlobals().LoadComplete = true;
    sessionGlobals().IsSkipGuideF = false;
  }
  ~GuideEngineFixture() override {
    if (GuideM) {
      GuideM->guideCloseAll();
      GuideM->setGuideTable(nullptr);
    }
  }
  void useRows(const std::vector<Json>& rows, const std::vector<int>& done = {}) {
    table = guideTable(rows);
    ASSERT_TRUE(table);
    GuideM->setGuideTable(table.get());
    GuideM->initGuideID(done);
  }
  static GuideScreen city() { return GuideScreen{"UIMainCityController", true, false}; }
  static GuideScreen screen(const char* cls) { return GuideScreen{cls, false, false}; }
  int runningId() const { return GuideM->curGuideProp() ? GuideM->curGuideProp()->ID : 0; }
  // Ends the shown steps one after another.
  void finishSteps(int n) {
    for (int i = 0; i < n; ++i) GuideM->createNextGuide();
  }

  RecordingStepView* view = nullptr;
  std::unique_ptr<props::GuideProp> table;
  int level = 1;
  bool stageOpen = true;
  int failingCond = -1;
};

}  // namespace orv::app::guide_test
