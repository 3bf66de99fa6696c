// The journey's finger and eyes: the controls a finger reaches, found by
// the names the guides know them by or by what they read; a tap through the
// crawl (which plays a battle it starts and follows a guide it brings up)
// and the crawl's checks of the state it settles in; the world's clock kept
// with the player's; pictures of the way.
#include <cstdio>

#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/common/LangM.h"
#include "app/guide/GuideM.h"
#include "app/models/Player.h"
#include "app/uitab/battleSettlement/UIChapterSettlementController.h"
#include "base/Log.h"
#include "crawl/Controls.h"
#include "crawl/MachineClock.h"
#include "crawl/ScreenState.h"
#include "journey/Journey.h"
#include "platform/FileSystem.h"

namespace orv::journey {
namespace {

using crawl::Control;

// A long wait (for stamina) runs the client in frames of this many seconds.
constexpr double kWaitFrame = 1.0;
// What the world owes is waited for this long of the machine's time at most.
constexpr double kOwedSeconds = 5;

}  // namespace

crawl::CrawlClient& Journey::client() { return *session_->client; }
crawl::Explorer& Journey::explorer() { return *session_->explorer; }
engine::Node& Journey::scene() { return *client().director().getRunningScene(); }

std::optional<Control> Journey::reach(const std::string& name) {
  std::shared_ptr<engine::Node> target;
  if (app::GuideM)
    if (auto t = app::GuideM->getGuideTarget(name)) target = t->node;
  if (target)
    if (auto c = reachNode(target.get())) return c;
  for (const auto& c : crawl::scanControls(scene())) {
    auto n = c.node.lock();
    if (n && !c.backdrop && n->getName() == name) return c;
  }
  return std::nullopt;
}

std::optional<Control> Journey::reachNode(const engine::Node* node) {
  if (!node) return std::nullopt;
  for (const auto& c : crawl::scanControls(scene())) {
    auto n = c.node.lock();
    if (n && !c.backdrop && (n.get() == node || node->isAncestorOf(n.get()))) return c;
  }
  return std::nullopt;
}

std::optional<Control> Journey::reachLabelled(const std::string& label) {
  for (const auto& c : crawl::scanControls(scene()))
    if (!c.backdrop && c.label == label) return c;
  return std::nullopt;
}

std::optional<Control> Journey::reachWithin(const std::string& name, double seconds) {
  // A screen that plays in shows its way on once it has (a battle's result
  // lays out its rewards first); a person waits that moment.
  constexpr double kLook = 0.5;
  for (double waited = 0;; waited += kLook) {
    if (auto c = reach(name)) return c;
    if (waited >= seconds) return std::nullopt;
    for (double t = 0; t < kLook; t += crawl::CrawlClient::kFrame) client().frame();
    client().settle();
  }
}

bool Journey::press(const Control& c, bool judgeDoor) {
  syncClock();
  road_.push_back({c.id, c.label});
  const bool ok = explorer().tap(c, road_, judgeDoor);
  const size_t faults = report_.faults.size();
  // What the client's log said meanwhile is judged now, with the screen it
  // left the player on.
  judge_.drain(step_);
  // Every feature opens at its level: a refusal by a level reached is a
  // level that did not open what it should.
  for (const auto& [feature, level] : client().observer().windowLocked())
    if (app::Player && app::Player->getLvl() >= level)
      judge_.fault(FaultKind::Level, step_,
                   "the client refuses " + app::getLangTxt(feature) + " at team level " +
                       std::to_string(app::Player->getLvl()) + "; it opens at " + std::to_string(level));
  pictureFaultsSince(faults);
  look();
  if (atCity()) road_.clear();
  return ok;
}

bool Journey::pressNamed(const std::string& name, bool judgeDoor) {
  if (auto c = reach(name)) return press(*c, judgeDoor);
  logControls("no control shows " + name);
  noWayOn("no control a finger reaches shows " + name);
  return false;
}

bool Journey::closePopup() {
  auto leave = crawl::leaveControl(crawl::scanControls(scene()), true);
  return leave && press(*leave, false);
}

bool Journey::confirmPopup() {
  const engine::Node* popup = crawl::popupNode(scene());
  std::vector<Control> own;
  for (const auto& c : crawl::scanControls(scene())) {
    auto n = c.node.lock();
    if (c.button && !c.backdrop && n && popup && popup->isAncestorOf(n.get())) own.push_back(c);
  }
  // The kit's dialogs title their buttons from the text table.
  const std::set<std::string> yes = {app::getLangTxt("确 定"), app::getLangTxt("确定"), app::getLangTxt("确认")};
  const std::set<std::string> no = {app::getLangTxt("取 消"), app::getLangTxt("取  消"), app::getLangTxt("取消")};
  for (const auto& c : own)
    if (yes.count(c.label)) return press(c, false);
  const auto leave = crawl::leaveControl(own, false);
  for (const auto& c : own)
    if (!no.count(c.label) && !c.label.empty() && (!leave || c.id != leave->id)) return press(c, false);
  return false;
}

void Journey::closePopups() {
  // What a claim shows (its rewards, a level reached) is closed in turn.
  constexpr int kMostPopups = 8;
  for (int i = 0; i < kMostPopups && session_ && popupOpen() && closePopup(); ++i) {
  }
}

bool Journey::dragList(const std::string& holding) {
  const auto controls = crawl::scanControls(scene());
  for (const auto& sc : crawl::scanScrollers(scene(), controls, 0)) {
    // The list that holds such rows, dragged toward what it has not shown.
    bool holds = false;
    for (const auto& c : controls)
      if (c.id.find(holding) != std::string::npos && c.id.rfind(sc.id, 0) == 0) holds = true;
    if (!holds) continue;
    syncClock();
    client().drag(sc.from, sc.by);
    client().settle();
    look();
    return true;
  }
  return false;
}

void Journey::look() {
  if (!session_) return;
  // Every settled state gets every check, not only the first time its
  // screens stand: the chapter map of the next chapter, a result of a
  // defeat after one of a victory, a screen after a restart show other
  // things on the same screens.
  explorer().checkSettled(explorer().state(), road_, true);
}

void Journey::syncClock() {
  if (!session_) return;
  // Only once nothing is owed: a heartbeat answered after the move would
  // read the new time in one run and the old one in the next. What is owed
  // is taken without the player's clock running on.
  const double until = crawl::machineSeconds() + kOwedSeconds;
  while (app::NetworkM && app::NetworkM->awaitsPeer() && crawl::machineSeconds() < until) {
    app::NetworkM->waitForPeer(0.01);
    app::NetworkM->poll();
  }
  std::string error;
  if (!link_.clockTo(runSeconds(), error)) logError("journey: %s", error.c_str());
}

void Journey::wait(double seconds) {
  constexpr double kSyncEvery = 30;
  double sinceSync = 0;
  for (double t = 0; t < seconds; t += kWaitFrame) {
    client().frame(kWaitFrame);
    if ((sinceSync += kWaitFrame) >= kSyncEvery) {
      sinceSync = 0;
      client().settle();
      syncClock();
    }
  }
  client().settle();
  syncClock();
}

bool Journey::atCity() {
  const crawl::ScreenState s = crawl::currentState(scene());
  return s.hasScreen(app::Menu::kMainCityName) && s.top() == app::Menu::kMainCityName && s.modal.empty() &&
         !explorer().inBattle();
}

bool Journey::popupOpen() { return !crawl::currentState(scene()).modal.empty(); }

bool Journey::battleUnderWay() {
  // The battle screen stays under its result until the result is left.
  auto battle = crawl::clientBattle();
  return battle && !battle->over();
}

bool Journey::resultOpen() { return openController<app::UIChapterSettlementController>() != nullptr; }

void Journey::moment(const std::string& caption) {
  if (!session_) return;
  const std::string file = picture(caption);
  if (!file.empty()) report_.moments.push_back({caption, file});
}

std::string Journey::picture(const std::string& stem) {
  auto img = client().picture();
  if (!img) return {};
  std::string name;
  for (char c : stem) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  if (name.size() > 50) name.resize(50);
  char num[16];
  std::snprintf(num, sizeof num, "%03d", ++pictures_);
  const std::string rel = "moments/" + std::string(num) + "-" + name + ".png";
  fs::makeDirectories(options_.outDir + "/moments");
  return engine::writePng(*img, options_.outDir + "/" + rel) ? rel : std::string();
}

void Journey::logControls(const std::string& why) {
  if (!session_) return;
  logInfo("journey: %s; the state is %s; a finger reaches:", why.c_str(), explorer().state().key().c_str());
  for (const auto& c : crawl::scanControls(scene())) logInfo("journey:   %s \"%s\"", c.id.c_str(), c.label.c_str());
}

std::string Journey::nextStage() const {
  auto next = nextNormalStage();
  return next ? next->text() : std::string();
}

int64_t Journey::runSeconds() {
  const int64_t millis = session_ && session_->client ? client().clock().deviceMillis() : lastClientMillis_;
  return (millis - kJourneyEpochSecs * 1000) / 1000;
}

}  // namespace orv::journey
