/*
 * Plays one lost connection during a crawl and judges whether the client recovers from it. A
 * predicate picks the state; the explorer then has the world drop the session, waits for the
 * prompt, taps its button and compares the state afterwards with the one before. Waits on the
 * network poll the connections without running client frames, so they cost no client time. Each
 * outcome goes through one lambda that fills the report's record.
 */
#include "crawl/SessionDrop.h"

#include <chrono>
#include <thread>

#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/common/HttpM.h"
#include "app/common/LangM.h"
#include "base/Log.h"
#include "crawl/Explorer.h"
#include "crawl/MachineClock.h"

namespace orv::crawl {
namespace {

// The prompt's button as the client's text table names it.
constexpr const char* kReconnectText = " 重连网络 ";

// Strips spaces only, not tabs or line breaks; a string of nothing but spaces comes back empty.
std::string trimmed(const std::string& s) {
  const size_t from = s.find_first_not_of(' ');
  if (from == std::string::npos) return {};
  return s.substr(from, s.find_last_not_of(' ') - from + 1);
}

bool holdsCity(const ScreenState& s) { return s.hasScreen(app::Menu::kMainCityName); }

}  // namespace

bool dropsIn(const ScreenState& s, int depth) {
  // A screen of its own, the city under it and nothing over it: the player
  // is in the middle of something, which is where a lost connection hurts.
  return depth >= 2 && s.modal.empty() && holdsCity(s) && s.topScreen() != app::Menu::kMainCityName &&
         !s.hasScreen(app::Menu::kLoginName);
}

// Both texts are trimmed because the table's entry has spaces around it. An empty wanted text
// matches nothing, or a button without a label would pass for the prompt's. The result points into
// `controls`, so the caller must keep that vector alive while using it.
const Control* reconnectControl(const std::vector<Control>& controls) {
  const std::string wanted = trimmed(app::getLangTxt(kReconnectText));
  for (const auto& c : controls)
    if (c.button && !wanted.empty() && trimmed(c.label) == wanted) return &c;
  return nullptr;
}

// `done` is asked before the clock is read, so it runs at least once even with zero seconds, and
// once more after the last sleep.
bool untilOnMachine(double seconds, const std::function<bool()>& done) {
  const double until = machineSeconds() + seconds;
  while (true) {
    if (done()) return true;
    if (machineSeconds() >= until) return false;
    if (app::NetworkM) {
      app::NetworkM->waitForPeer(0.01);
      app::NetworkM->poll();
    }
    if (app::HttpM) app::HttpM->poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void Explorer::playSessionDrop(const ScreenState& s, const std::vector<TapStep>& path) {
  // Needs `drop_` to be set. It is emptied before anything can fail, so a drop the world refuses
  // is not tried again.
  const SessionDrop drop = std::move(*drop_);
  drop_.reset();
  SessionDropRecord record;
  record.state = s.key();
  record.path = path;
  auto done = [&](std::string outcome, bool cameBack = false) {
    logInfo("crawl: the dropped session on %s: %s", s.top().c_str(), outcome.c_str());
    record.outcome = std::move(outcome);
    record.cameBack = cameBack;
    report_.sessionDrop = record;
  };
  logInfo("crawl: the world drops the session on %s", s.top().c_str());
  auto& obs = client_.observer();
  obs.beginWindow();
  std::string why;
  if (!drop.drop || !drop.drop(why)) return done("the world did not drop the session: " + why);

  auto& scene = *client_.director().getRunningScene();
  auto shown = [&] { return reconnectControl(scanControls(scene)) != nullptr; };
  // The connection's close reaches the client on the machine's clock: no
  // client time passes meanwhile, so the prompt comes at the same moment of
  // the client's clock in every run.
  bool prompted = untilOnMachine(drop.promptSeconds, shown);
  // Runs only if the machine-clock wait saw no prompt: client frames now pass, with a look after
  // each one.
  for (double waited = 0; !prompted && waited < drop.promptClientSeconds; waited += CrawlClient::kFrame) {
    client_.frame();
    prompted = shown();
  }
  if (!prompted) {
    violation(ViolationKind::Stuck, state(),
              "the world dropped the session on " + s.top() + " and no reconnect prompt showed", path, true);
    return done("no reconnect prompt showed");
  }
  // The prompt opens as a player sees it before the finger goes to it.
  client_.settle();
  for (const auto& code : obs.windowErrorPrompts())
    violation(ViolationKind::ErrorPrompt, state(),
              "the dropped session brought the refusal " + (code ? std::to_string(*code) : std::string("without a code")),
              path, true);
  // Scanned afresh, as settling may have changed what is shown; `button` points into this vector
  // until the tap is done.
  const auto controls = scanControls(scene);
  const Control* button = reconnectControl(controls);
  if (!button) {
    violation(ViolationKind::Stuck, state(), "the reconnect prompt closed before its Reconnect was tapped", path, true);
    return done("the reconnect prompt closed by itself");
  }
  // Added before the tap, so later violations carry the Reconnect step, while those above report
  // `path` without it.
  record.path.push_back({button->id, button->label});
  if (!tap(*button, record.path, false)) return done("the crawl could not go on after Reconnect");

  // With no `back` to ask, the session counts as whole.
  const bool whole = !drop.back || untilOnMachine(drop.backSeconds, drop.back);
  client_.settle();
  const ScreenState after = state();
  if (reconnectControl(scanControls(scene)) || !whole) {
    const std::string what = whole ? "the reconnect prompt still shows" : "the world holds no session of it again";
    violation(ViolationKind::Stuck, after, "after Reconnect on " + s.top() + " the client did not come back: " + what,
              record.path, true);
    return done("it did not come back: " + what);
  }
  std::string elsewhere;
  if (after.hasScreen(app::Menu::kLoginName) && !holdsCity(after))
    elsewhere = "the login";
  else if (!holdsCity(after))
    elsewhere = "a stack without the main city";
  else if (!after.samePlace(s))
    elsewhere = after.top();
  // Bars alone do not make another place: "uiMainCity (uiHead) > uiMail" coming back as
  // "uiMainCity > uiMail" leaves `elsewhere` empty.
  if (!elsewhere.empty()) {
    violation(ViolationKind::DeadEnd, after,
              "after the dropped session the client came back to " + elsewhere + ", not " + s.top(), record.path,
              true);
    return done("it came back to " + elsewhere);
  }
  done("it came back to " + s.top() + " with the main city under it and the session whole", true);
}

}  // namespace orv::crawl
