#include "crawl/Explorer.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string_view>
#include <tuple>

#include "app/BattleM.h"
#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/ScreenLayer.h"
#include "app/UIControl.h"
#include "app/ZAR/ZARPlugins.h"
#include "app/common/LangM.h"
#include "app/guide/GuideStepDisplay.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "app/uitab/maincity/partner/PartnerView.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "base/Log.h"
#include "crawl/ChosenRows.h"
#include "crawl/ControlOverlap.h"
#include "crawl/Coverage.h"
#include "crawl/EmptyViews.h"
#include "crawl/FieldTyping.h"
#include "crawl/HiddenText.h"
#include "crawl/MachineClock.h"
#include "crawl/NoticeList.h"
#include "engine/armature/Armature.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextWrap.h"
#include "native/AppExit.h"
#include "platform/FileSystem.h"

namespace orv::crawl {
namespace {

bool isCity(const ScreenState& s) { return s.hasScreen(app::Menu::kMainCityName); }
bool isLogin(const ScreenState& s) { return s.hasScreen(app::Menu::kLoginName) && !isCity(s); }
// The city as a player sees it with nothing over it.
bool atCity(const ScreenState& s) { return isCity(s) && s.top() == app::Menu::kMainCityName && s.modal.empty(); }

class ClientBattle final : public BattleView {
 public:
  explicit ClientBattle(std::shared_ptr<app::UIBattleController> screen) : screen_(std::move(screen)) {}
  bool over() const override { return CrawlClient::battleOver(*screen_); }
  void goFast(CrawlClient& client) override {
    auto me = screen_->player1();
    if (!me) return;
    if (me->autoState() == app::UIBPlayer::AutoState::Free && !me->autoPlay()) press(client, me->autoPanel());
    for (int i = 0; i < 4 && me->speedUpLvl() < me->speedUpMaxLvl(); ++i) press(client, me->speedUpPanel());
  }
  bool resume(CrawlClient& client) override {
    auto me = screen_->player1();
    return me && me->pause() && press(client, me->resumeButton());
  }
  bool pause(CrawlClient& client) override {
    auto me = screen_->player1();
    if (!me || me->pause()) return false;
    auto button = me->pauseButton();
    if (!button || !button->isVisible()) return false;
    // Pressed only where the touch would reach it (a tutorial's mask over
    // the battle takes every touch): a press the finger cannot make says
    // nothing of the pause.
    const engine::Size sz = button->getContentSize();
    const engine::Vec2 at = button->convertToWorldSpace({sz.width / 2, sz.height / 2});
    auto* scene = client.director().getRunningScene();
    const auto reached = scene ? claimantsAt(*scene, at) : std::vector<engine::Node*>{};
    const bool reachable = std::any_of(reached.begin(), reached.end(), [&](engine::Node* n) {
      return n == button.get() || button->isAncestorOf(n);
    });
    if (!reachable) return false;
    client.tap(at);
    client.frame();
    return true;
  }
  bool paused() const override {
    auto me = screen_->player1();
    return me && me->pause();
  }
  std::optional<double> clock() const override {
    // The engine runs a half-PvP fight on behind the panel, and a duel or a
    // watched battle comes on the server's clock, which no pause of one
    // player stops: their clocks say nothing of the pause.
    if (CrawlClient::followsServerClock()) return std::nullopt;
    if (app::BattleM && app::BattleM->halfPvpType() && !screen_->replayPlaying()) return std::nullopt;
    return screen_->timeLeft();
  }

 private:
  // A tap at the middle of a shown control, and the frame that takes it.
  static bool press(CrawlClient& client, const std::shared_ptr<engine::Node>& n) {
    if (!n || !n->isVisible()) return false;
    const engine::Size sz = n->getContentSize();
    client.tap(n->convertToWorldSpace({sz.width / 2, sz.height / 2}));
    client.frame();
    return true;
  }

  std::shared_ptr<app::UIBattleController> screen_;
};

std::string fileStem(std::string s) {
  for (char& c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
  if (s.size() > 60) s.resize(60);
  return s;
}

// Digits change by the second on many screens (clocks, countdowns); a door
// that only lets time pass has done nothing.
std::string withoutDigits(const std::string& s) {
  std::string out;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) out += c;
  return out;
}

const std::vector<TapStep> kNoPath;
// The device's back key in a path of taps.
constexpr const char* kBackKeyStep = "key:back";

// The taps of `path` and then one on `c`: the way a tap is reported.
std::vector<TapStep> pathThen(std::vector<TapStep> path, const Control& c) {
  path.push_back({c.id, c.label});
  return path;
}

std::string maskDigits(std::string s) {
  for (char& c : s)
    if (std::isdigit(static_cast<unsigned char>(c))) c = '#';
  return s;
}

// A digest of what a person sees, word by word (FNV-1a, each word closed).
struct Digest {
  uint64_t h = 1469598103934665603ull;
  void mix(std::string_view s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xff) * 1099511628211ull;
  }
};

}  // namespace

std::unique_ptr<BattleView> clientBattle() {
  auto screen = CrawlClient::battleScreen();
  return screen ? std::make_unique<ClientBattle>(std::move(screen)) : nullptr;
}

Explorer::Explorer(CrawlClient& client, CrawlReport& report, const CrawlBudget& budget, std::string folder,
                   std::function<bool()> relogin, BattleFinder battles)
    : client_(client),
      report_(report),
      budget_(budget),
      folder_(std::move(folder)),
      relogin_(std::move(relogin)),
      battles_(std::move(battles)) {
  languages_.load(fs::joinPath(fs::resourceRoot(), "res/lang"));
  errorTexts_ = errorTexts();
  noticesListed_ = noticesListedInReadme();
  startReal_ = machineSeconds();
  fs::makeDirectories(folder_ + "/screens");
}

ScreenState Explorer::state() { return currentState(*client_.director().getRunningScene()); }

bool Explorer::inBattle() { return battles_ && battles_() != nullptr; }

bool Explorer::budgetLeft() const {
  return !lost_ && report_.taps < budget_.totalTaps && machineSeconds() - startReal_ < budget_.machineSeconds;
}

void Explorer::journal(const std::vector<TapStep>& path) {
  // Written before each tap: a crash leaves the taps that led to it.
  std::string text;
  for (const auto& s : path) text += s.control + "\t" + s.label + "\n";
  fs::writeFileAtomic(folder_ + "/journal.txt", text);
}

std::string Explorer::saveShot(const engine::Image& img, const std::string& stem) {
  const std::string rel = "screens/" + std::to_string(++shotCount_) + "-" + fileStem(stem) + ".png";
  return engine::writePng(img, folder_ + "/" + rel) ? rel : std::string();
}

void Explorer::violation(ViolationKind kind, const ScreenState& at, std::string detail, const std::vector<TapStep>& path,
                         bool picture, bool listed) {
  Violation v;
  v.kind = kind;
  v.listed = listed;
  v.screen = at.key();
  v.detail = std::move(detail);
  v.path = path;
  if (tabNow_) std::tie(v.tab, v.tabOf) = *tabNow_;
  v.log = client_.observer().logTail(12);
  const bool fresh = std::none_of(report_.violations.begin(), report_.violations.end(), [&](const Violation& k) {
    return k.kind == v.kind && k.screen == v.screen && k.detail == v.detail;
  });
  if (!fresh) return;
  if (picture)
    if (auto img = client_.picture()) v.screenshot = saveShot(*img, std::string(kindName(kind)) + "-" + at.top());
  logInfo("crawl: %s on %s: %s", kindName(kind), v.screen.c_str(), v.detail.c_str());
  report_.add(std::move(v));
}

void Explorer::takeMissing(const ScreenState& at) {
  for (auto& m : client_.observer().takeMissing()) {
    if (report_.missing.count(m.name)) continue;
    report_.missing[m.name] = {engine::resourceKindName(m.kind), at.key()};
    violation(ViolationKind::MissingResource, at, std::string(engine::resourceKindName(m.kind)) + " " + m.name,
              kNoPath);
  }
}

uint64_t Explorer::signature() {
  // What a person could notice changing: the visible nodes, their pictures
  // and their words (without the digits that tick on their own).
  Digest d;
  auto mix = [&d](std::string_view s) { d.mix(s); };
  std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
    if (!n.isVisible()) return;
    // The city's strolling figures walk, rest and are swapped on their own
    // (one came into view behind the mailbox while a dead button in it was
    // tapped, and passed the tap as acting). What a tap does to a figure is
    // read apart: the movement of those beside it, the hint it brings.
    if (dynamic_cast<const app::PartnerView*>(&n)) return;
    mix(n.typeName());
    mix(n.getName());
    if (auto* t = dynamic_cast<const engine::ui::Text*>(&n)) mix(withoutDigits(t->getString()));
    if (auto* b = dynamic_cast<const engine::ui::Button*>(&n)) {
      mix(withoutDigits(b->getTitleText()));
      mix(b->getNormalTexture().name);
      mix(b->isBright() ? "bright" : "dim");
      // The open tab of a row is drawn pressed: a tap that moves it is seen.
      if (b->isHighlighted()) mix("pressed");
    }
    if (auto* iv = dynamic_cast<const engine::ui::ImageView*>(&n)) mix(iv->getTexture().name);
    // A box ticked or not, and the page a paged view shows, are seen too.
    if (auto* box = dynamic_cast<const engine::ui::CheckBox*>(&n)) mix(box->isSelected() ? "ticked" : "clear");
    // So is how far a bar is filled (an amount set on it).
    if (auto* bar = dynamic_cast<const engine::ui::LoadingBar*>(&n))
      mix("filled " + std::to_string(static_cast<int>(bar->getPercent())));
    if (auto* pages = dynamic_cast<const engine::ui::PageView*>(&n))
      mix("page " + std::to_string(pages->getCurrentPageIndex()));
    // Where a list stands: a tap that scrolls it to a row shows that row.
    if (auto* list = dynamic_cast<const engine::ui::ScrollView*>(&n)) {
      const engine::Vec2 at = list->getInnerContainerPosition();
      mix("at " + std::to_string(static_cast<int>(at.x / 8)) + "," + std::to_string(static_cast<int>(at.y / 8)));
    }
    for (const auto& c : n.getChildren()) walk(*c);
  };
  walk(*client_.director().getRunningScene());
  return d.h;
}

uint64_t Explorer::movementsShown(engine::Node& under) {
  // The movement each shown figure beside a control plays: a tap that makes
  // one play another (a hero who swings his weapon when touched) is seen,
  // though the figure stands as before once the crawl has waited for the
  // screen to settle. Only figures beside it: others walk about on their own.
  Digest d;
  std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
    if (!n.isVisible()) return;
    if (auto* a = dynamic_cast<engine::Armature*>(&n)) d.mix(a->getAnimation().getCurrentMovementID());
    for (const auto& c : n.getChildren()) walk(*c);
  };
  walk(under);
  return d.h;
}

std::vector<std::string> Explorer::lastingOverflows(std::vector<std::string> lines, engine::Node& scene) {
  // Figures that stop for a moment (the city's partners rest between their
  // walks) may stand name over name just then, and a line sliding out of a
  // ticker passes the screen's edge: a fault of the layout is still there a
  // few seconds later.
  constexpr double kLater = 3.0;
  if (lines.empty()) return lines;
  for (double t = 0; t < kLater; t += CrawlClient::kFrame) client_.frame();
  const auto later = textOverflows(textsNotCovered(textsOnTop(client_.observer().frameTexts(), scene), scene), {}, reading_);
  const std::set<std::string> still(later.begin(), later.end());
  std::erase_if(lines, [&](const std::string& l) { return !still.count(l); });
  return lines;
}

std::vector<std::string> Explorer::lastingHiddenTexts(engine::Node& scene, const std::set<const engine::Node*>& moving) {
  auto paint = [this](const engine::Rect& area) { return client_.drawArea(area); };
  auto read = [&] {
    return hiddenTexts(textsNotCovered(textsOnTop(client_.observer().frameTexts(), scene), scene), scene, paint, moving);
  };
  auto lines = read();
  if (lines.empty()) return lines;
  constexpr double kLater = 3.0;
  for (double t = 0; t < kLater; t += CrawlClient::kFrame) client_.frame();
  const auto later = read();
  const std::set<std::string> still(later.begin(), later.end());
  std::erase_if(lines, [&](const std::string& l) { return !still.count(l); });
  return lines;
}

std::set<const engine::Node*> Explorer::textsMovingByThemselves() {
  // A settled screen may still have figures walking about it with their
  // names (the city's partners) and lines gliding through a window (a
  // ticker, a notice that rolls up): a text that travels while nobody
  // touches the screen passes what it meets.
  constexpr double kWatch = 0.5;
  constexpr float kTravel = 8;
  std::map<const engine::Node*, std::pair<std::weak_ptr<engine::Node>, engine::Vec2>> before;
  for (const auto& t : client_.observer().frameTexts())
    if (auto n = t.label.lock()) before[n.get()] = {t.label, t.box.origin};
  for (double t = 0; t < kWatch; t += CrawlClient::kFrame) client_.frame();
  std::set<const engine::Node*> out;
  for (const auto& t : client_.observer().frameTexts()) {
    auto n = t.label.lock();
    if (!n) continue;
    auto it = before.find(n.get());
    // The same label, not a new one that took a freed one's place.
    if (it == before.end() || it->second.first.expired()) continue;
    const engine::Vec2 was = it->second.second;
    if (std::abs(t.box.minX() - was.x) >= kTravel || std::abs(t.box.minY() - was.y) >= kTravel) out.insert(n.get());
  }
  return out;
}

void Explorer::checkSettled(const ScreenState& s, const std::vector<TapStep>& path, bool firstVisit) {
  takeMissing(s);
  auto img = client_.picture();
  auto& scene = *client_.director().getRunningScene();
  StateRecord& rec = report_.state(s.key());
  for (const auto& entry : report_.routerEntries)
    if (entryShownIn(entry, s)) report_.entriesReached.insert(entry);
  if (firstVisit) {
    rec.top = s.top();
    rec.path = path;
  }
  if (img && rec.screenshot.empty() && !pictured_.count(s.top())) {
    rec.screenshot = saveShot(*img, s.top());
    pictured_.insert(s.top());
  }
  if (img)
    if (auto blank = blankFrame(*img)) violation(ViolationKind::Blank, s, *blank, path, true);
  if (!firstVisit) {
    // A state reached again may show other data (another hero, another
    // page): what it shows now is read too.
    if (everyFrame_) checkFrame(s, path);
    return;
  }
  checkTexts(s, path, true);
  auto controls = scanControls(scene);
  // A screen may hold its controls back while it plays in (a hero's reveal
  // shows its buttons once its light has burst): it is given that time
  // before it counts as having nothing to touch.
  for (double waited = 0; controls.empty() && !inBattle() && waited < kUntouchableGrace; waited += kPatienceStep) {
    for (double t = 0; t < kPatienceStep; t += CrawlClient::kFrame) client_.frame();
    controls = scanControls(scene);
  }
  for (const auto& c : controls) {
    char at[32];
    std::snprintf(at, sizeof at, " @%.0f,%.0f", static_cast<double>(c.at.x), static_cast<double>(c.at.y));
    rec.controls.push_back(c.id + (c.label.empty() ? "" : " \"" + c.label + "\"") + at);
  }
  checkControls(s, path, controls);
  if (controls.empty() && !inBattle()) violation(ViolationKind::DeadEnd, s, "nothing on the screen takes a touch", path, true);
}

void Explorer::checkTexts(const ScreenState& s, const std::vector<TapStep>& path, bool watchFirst) {
  auto& scene = *client_.director().getRunningScene();
  std::set<const engine::Node*> moving;
  if (watchFirst) moving = textsMovingByThemselves();
  auto texts = textsNotCovered(textsOnTop(client_.observer().frameTexts(), scene), scene);
  // Clocks and countdowns tick between runs: their digits are left out, so
  // that one fault reads the same in every run.
  for (auto& line : wrongLanguage(texts, report_.language, languages_, typedWords_))
    violation(ViolationKind::WrongLanguage, s, maskDigits(line), path);
  auto overflows = textOverflows(texts, moving, reading_);
  if (!watchFirst && !overflows.empty()) {
    // Half a second of watching on every tap would double a crawl's
    // frames: only a frame that shows an overflow is watched, and a text
    // that moves by itself only takes findings away, never adds one.
    moving = textsMovingByThemselves();
    texts = textsNotCovered(textsOnTop(client_.observer().frameTexts(), scene), scene);
    overflows = textOverflows(texts, moving, reading_);
  }
  // A cut lasts as long as its text and width do: read on this frame,
  // nothing to wait out.
  const auto cut = cutText_ ? cutTexts(texts) : std::vector<std::string>{};
  for (auto& line : lastingOverflows(std::move(overflows), scene))
    violation(ViolationKind::TextOverflow, s, maskDigits(line), path);
  for (auto& line : cut) violation(ViolationKind::TextOverflow, s, maskDigits(line), path);
  // What a list shows is read with the texts: the same frame, the same
  // lines a person reads on it.
  if (emptyView_)
    for (auto& line : emptyViews(scene, texts)) violation(ViolationKind::EmptyView, s, line, path, true);
  if (hiddenText_)
    for (auto& line : lastingHiddenTexts(scene, moving)) violation(ViolationKind::TextHidden, s, maskDigits(line), path);
}

void Explorer::checkFrame(const ScreenState& s, const std::vector<TapStep>& path) {
  if (inBattle()) return;
  checkTexts(s, path, false);
  checkControls(s, path, scanControls(*client_.director().getRunningScene()));
}

void Explorer::checkControls(const ScreenState& s, const std::vector<TapStep>& path, const std::vector<Control>& controls) {
  for (auto& id : unlabelledControls(controls, everyControl_)) violation(ViolationKind::Unlabelled, s, id, path);
  if (controlOverlap_)
    for (auto& pair : controlOverlaps(controls)) violation(ViolationKind::ControlOverlap, s, pair, path, true);
}

SettleResult Explorer::settleOrPlay(const std::vector<TapStep>& path, bool& battleStuck) {
  battleStuck = false;
  SettleResult r = client_.settle();
  // A battle never settles on its own (its units move until it ends): it
  // is played, and the client settles after it.
  if (inBattle()) {
    battleStuck = !playBattle(path);
    if (!battleStuck) r = client_.settle();
  }
  return r;
}

bool Explorer::playBattle(const std::vector<TapStep>& path) {
  auto battle = battles_ ? battles_() : nullptr;
  if (!battle) return true;
  ++report_.battles;
  const ScreenState at = state();
  battle->goFast(client_);
  constexpr double kBattleFrame = 0.125;
  constexpr int kMaxPopupTaps = 200;
  int popupTaps = 0;
  double sinceLook = 0;
  double onlyMoving = 0;  // client seconds a result has stood with only animations running
  for (double t = 0; t < budget_.battleSeconds; t += kBattleFrame) {
    battle = battles_();
    if (!battle) break;
    if (battle->over()) {
      // The result is in: what follows (the result screen, or the next
      // fight of a series, whose loading and start are followed here) opens
      // on its own. Animations alone have the bound they have on any screen:
      // the world boss's result screen plays one that never ends, and
      // waited for here it held the crawl on that screen until the boss's
      // window closed.
      const Busy b = client_.busy();
      onlyMoving = b.moving && !b.network && !b.http && !b.loading ? onlyMoving + kBattleFrame : 0;
      if (!b.any() || onlyMoving >= SettleLimits{}.movingSeconds) {
        client_.settle();
        break;
      }
    } else {
      onlyMoving = 0;
      // A player pauses a battle now and then: the crawl does so once, in
      // the first battle well under way whose pause a finger reaches.
      if (!pauseTried_ && t >= kPauseAfter && !client_.busy().loading && pauseAndResume(*battle, at, path)) {
        pauseTried_ = true;
        continue;
      }
    }
    // Something over the battle (a tutorial's speech or pointer, a pause
    // panel) waits for a tap: the control it points at, else anywhere.
    if ((sinceLook += kBattleFrame) >= 0.5 && popupTaps < kMaxPopupTaps) {
      sinceLook = 0;
      // A pause panel opened by an earlier tap (the battle screen's own
      // pause button, tapped as a screen's control before the battle was
      // under way) stands on the battle's layer: it is closed by its resume.
      if (battle->resume(client_)) {
        logInfo("crawl: the paused battle goes on");
        ++report_.taps;
        ++popupTaps;
        continue;
      }
      auto& scene = *client_.director().getRunningScene();
      engine::Node* blocker = topBlocker(scene);
      if (blocker && !dynamic_cast<app::ScreenLayer*>(blocker) && !client_.busy().any()) {
        const auto controls = scanControls(scene);
        const Control* pick = nullptr;
        for (const auto& c : controls)
          if (!pick && !c.backdrop) pick = &c;
        for (const auto& c : controls)
          if (!pick && c.backdrop) pick = &c;
        if (pick) {
          const std::vector<TapStep> tapPath = pathThen(path, *pick);
          journal(tapPath);
          client_.tap(pick->at);
          ++report_.taps;
          ++popupTaps;
        }
      }
    }
    client_.frame(kBattleFrame);
  }
  takeMissing(at);
  battle = battles_();
  if (battle && !battle->over()) {
    violation(ViolationKind::Stuck, at,
              "the battle did not end within " + std::to_string(static_cast<int>(budget_.battleSeconds)) +
                  " s of battle time",
              path, true);
    return false;
  }
  return true;
}

bool Explorer::pauseAndResume(BattleView& battle, const ScreenState& at, const std::vector<TapStep>& path) {
  const std::optional<double> before = battle.clock();
  std::vector<TapStep> pausePath = path;
  pausePath.push_back({"Button_Pause", "pause"});
  journal(pausePath);
  if (!battle.pause(client_)) return false;
  logInfo("crawl: the battle is paused");
  ++report_.taps;
  // The panel plays in; the battle's clock must stand meanwhile.
  for (double t = 0; t < kPauseHold; t += CrawlClient::kFrame) client_.frame();
  if (!battle.paused()) {
    violation(ViolationKind::SilentDoor, at, "the battle's pause control shows no pause panel", pausePath, true);
    return true;
  }
  const std::optional<double> held = battle.clock();
  if (before && held && *held < *before - kClockSlack)
    violation(ViolationKind::SilentDoor, at, "the pause panel shows but the battle runs on behind it", pausePath, true);
  // The pause panel is what the player looks at now: its texts and controls
  // are checked as any settled view's are.
  checkSettled(state(), pausePath, !report_.knows(state().key()));
  std::vector<TapStep> resumePath = pausePath;
  resumePath.push_back({"Button_Resume", "resume"});
  journal(resumePath);
  if (!battle.resume(client_)) {
    violation(ViolationKind::Stuck, at, "the pause panel offers no way back to the battle", pausePath, true);
    return true;
  }
  ++report_.taps;
  logInfo("crawl: the paused battle goes on");
  for (double t = 0; t < kPauseHold; t += CrawlClient::kFrame) client_.frame();
  const std::optional<double> resumed = battle.clock();
  if (battle.paused() || (held && resumed && !battle.over() && *resumed >= *held))
    violation(ViolationKind::Stuck, at, "the battle stands still after its resume", resumePath, true);
  return true;
}

engine::Node* Explorer::guideMask() {
  auto* scene = client_.director().getRunningScene();
  engine::Node* blocker = scene ? topBlocker(*scene) : nullptr;
  for (engine::Node* n = blocker; n; n = n->getParent())
    if (n->getName() == app::GuideStepDisplay::kMaskName) return n;
  return nullptr;
}

void Explorer::followGuide(const std::vector<TapStep>& path) {
  // A tutorial step waits for the control it points at (a tap beside it
  // only shows the pointer again), or for any tap while it speaks: a player
  // follows it, and so does the crawl, before it looks at the screen.
  constexpr int kMaxSteps = 80;
  for (int i = 0; i < kMaxSteps && budgetLeft(); ++i) {
    engine::Node* mask = guideMask();
    if (!mask) return;
    const auto controls = scanControls(*client_.director().getRunningScene());
    const Control* pick = nullptr;
    for (const auto& c : controls) {
      auto n = c.node.lock();
      if (!pick && !c.backdrop && n && mask->isAncestorOf(n.get())) pick = &c;
    }
    for (const auto& c : controls) {
      auto n = c.node.lock();
      if (!pick && n && n.get() == mask) pick = &c;
    }
    if (!pick) return;
    const std::vector<TapStep> guidePath = pathThen(path, *pick);
    journal(guidePath);
    if (guideWatch_) guideWatch_(*pick);
    client_.tap(pick->at);
    ++report_.taps;
    ++report_.guideTaps;
    bool stuck = false;
    if (!settleOrPlay(guidePath, stuck).settled || stuck) return;
  }
}

bool Explorer::tap(const Control& c, const std::vector<TapStep>& path, bool judgeDoor) {
  return press(&c, path, judgeDoor);
}

bool Explorer::pressBackKey(const std::vector<TapStep>& path) { return press(nullptr, path, false); }

bool Explorer::press(const Control* control, const std::vector<TapStep>& path, bool judgeDoor) {
  journal(path);
  lastTabChoice_.reset();
  auto& obs = client_.observer();
  const ScreenState before = state();
  const uint64_t sentBefore = client_.requestsSent();
  const uint64_t httpBefore = client_.httpRequestsStarted();
  const uint64_t sigBefore = signature();
  std::set<std::string> textsBefore;
  for (const auto& t : obs.frameTexts()) textsBefore.insert(t.text);
  obs.beginWindow();
  // The figures beside the control: under its parent, kept while the tap runs.
  std::shared_ptr<engine::Node> beside;
  if (auto n = control ? control->node.lock() : nullptr) beside = n->getParent() ? n->getParent()->shared_from_this() : n;
  const uint64_t movementsBefore = beside ? movementsShown(*beside) : 0;
  // Whether the row was chosen before the tap: a tap that chose it would
  // have shown its choice.
  const bool chosenRow = [control] {
    auto n = control ? control->node.lock() : nullptr;
    return n && isChosenRow(*n);
  }();
  // The row of tabs the control may stand in, and the pages shown.
  const ChoiceBefore choice =
      control ? choiceBefore(control->node.lock(), *client_.director().getRunningScene()) : ChoiceBefore{};
  if (control) {
    logInfo("crawl: tap \"%s\" (%s) at %.0f,%.0f", control->label.c_str(), control->id.c_str(),
            static_cast<double>(control->at.x), static_cast<double>(control->at.y));
    client_.tap(control->at);
  } else {
    logInfo("crawl: the back key on %s", before.top().c_str());
    client_.backKey();
  }
  const bool figureMoved = beside && movementsShown(*beside) != movementsBefore;
  // A field that takes the keyboard has answered the tap (a phone shows its
  // keyboard), whether or not it has room for what is typed.
  const bool tookKeyboard = control && control->textField && client_.director().getTextInputFocus();
  if (tookKeyboard) client_.type("Crawl" + std::to_string(report_.taps));
  ++report_.taps;
  ++report_.state(before.key()).taps;
  bool battleStuck = false;
  const int battlesBefore = report_.battles;
  const SettleResult settled = settleOrPlay(path, battleStuck);
  const ScreenState after = state();
  if (report_.battles != battlesBefore) afterBattle_.insert(after.key());
  if (settled.settled && !battleStuck && guideMask()) followGuide(path);
  takeMissing(after);
  if (exitRequested()) {
    // The game asked to quit (its exit box's OK): a player's choice, not a fault.
    clearExitRequest();
    logInfo("crawl: the tap asked the game to quit; it goes on");
  }
  // An entry without a screen is judged by what the player sees: the
  // router's notice is the tap acting, silence is a silent door.
  bool screenOpened = false;
  std::vector<std::string> withoutScreen;
  for (const auto& [entry, built] : obs.windowEntries()) {
    if (built) {
      report_.entriesReached.insert(entry);
      screenOpened = true;
    } else {
      report_.entriesWithoutScreen.insert(entry);
      if (std::find(withoutScreen.begin(), withoutScreen.end(), entry) == withoutScreen.end())
        withoutScreen.push_back(entry);
    }
  }
  for (const auto& [feature, level] : obs.windowLocked())
    report_.lockedFeatures.insert(app::getLangTxt(feature) + " (level " + std::to_string(level) + ")");
  for (const auto& code : obs.windowErrorPrompts())
    if (!code || !isCurrencyShortfall(*code))
      violation(ViolationKind::ErrorPrompt, before,
                "the server refused it with " + (code ? std::to_string(*code) : std::string("an unreadable code")),
                path, true);
  // An error text shown by a tap that asked nothing is the client's own
  // notice (a shortfall it knows of before asking), which is what it should
  // do; a text that follows a request is a refusal the client could not
  // foresee, whether the player waits for the answer or the request went in
  // the background (a refresh refused is as plain to the player as a
  // purchase refused), to the game server or over HTTP (a replay that does
  // not download). The shortfall notices a player asked for are not
  // among the error texts (`errorTexts`). A text that stood there before
  // the tap (the title of a shortfall dialog being closed) is not what the
  // tap brought.
  std::set<std::string> brought;
  for (const auto& t : obs.windowTexts())
    if (!textsBefore.count(t)) brought.insert(t);
  if (client_.requestsSent() != sentBefore || client_.httpRequestsStarted() != httpBefore)
    for (const auto& text : errorTextsShown(brought, errorTexts_))
      violation(ViolationKind::ErrorPrompt, before, "\"" + text + "\" is shown", path);
  if (battleStuck) return toCity();
  if (!settled.settled) {
    violation(ViolationKind::Stuck, after, "the client did not settle: " + settled.stillBusy.describe(), path, true);
    return toCity();
  }
  const bool newText = !brought.empty();
  // The router's notice of a feature still locked is the tap acting, as a
  // new text would be, even when the same notice stood there a moment before.
  lastTapRedrew_ = signature() != sigBefore;
  if (control && lastTapRedrew_ && after.samePlace(before)) lastTabChoice_ = choiceAfter(choice, control->label);
  lastTapActed_ = tookKeyboard || figureMoved || !after.samePlace(before) || screenOpened ||
                  !obs.windowErrorPrompts().empty() || !obs.windowLocked().empty() ||
                  client_.requestsSent() != sentBefore || lastTapRedrew_ || newText;
  if (!lastTapActed_ && !withoutScreen.empty())
    violation(ViolationKind::SilentDoor, before,
              "the router has no screen for \"" + withoutScreen.back() + "\" and the tap shows nothing", path);
  else if (!withoutScreen.empty())
    // The door answers, but with "not open yet" where a player expects a
    // screen: a feature left out on purpose (the README says which), or one
    // missing by accident.
    for (const auto& entry : withoutScreen) {
      const bool listed = noticesListed_.count(entry) > 0;
      violation(ViolationKind::Notice, before,
                "\"" + entry + "\" shows the notice \"" + app::getLangTxt(app::Menu::kNoScreenNotice) + "\"" +
                    (listed ? " (the README lists it as left out)" : " (not among the README's entries shown as a notice)"),
                path, !listed, listed);
    }
  else if (control && judgeDoor && !control->greyed && !control->dragSurface && !chosenRow && !lastTapActed_)
    violation(ViolationKind::SilentDoor, before,
              "\"" + (control->label.empty() ? control->id : control->label) + "\" (" + control->id +
                  ") shows nothing, sends nothing and changes nothing",
              path);
  if (!isLogin(after) && !isCity(after) && !inBattle()) {
    violation(ViolationKind::DeadEnd, after, "the main city is no longer on the stack", path, true);
    // Without the city and without a way in again the crawl is lost: the
    // rest of it would only report the same loss on every screen.
    if (!toCity()) lost_ = true;
    return !lost_;
  }
  if (tookKeyboard && after.samePlace(before)) typeIntoField(*control, path, after);
  return true;
}

void Explorer::typeIntoField(const Control& c, const std::vector<TapStep>& path, const ScreenState& at) {
  if (!fieldsTyped_.insert(at.top() + "|" + at.modal + "|" + c.id).second) return;
  auto node = c.node.lock();
  auto* field = dynamic_cast<engine::ui::TextField*>(node.get());
  if (!field) return;
  auto& director = client_.director();
  const size_t limit = field->getMaxLength();
  const std::string held = field->getText();
  // What the screen shows out of place now: the typing is judged by what it adds.
  auto overflowsNow = [this] {
    client_.picture();
    auto& scene = *client_.director().getRunningScene();
    const auto lines = textOverflows(textsNotCovered(textsOnTop(client_.observer().frameTexts(), scene), scene), {}, reading_);
    return std::set<std::string>(lines.begin(), lines.end());
  };
  const std::set<std::string> before = overflowsNow();
  // A finger on the field, its text taken away key by key, and `text` typed;
  // false when the field does not take the keyboard again.
  auto retype = [&](const std::string& text) {
    if (director.getTextInputFocus() != static_cast<engine::TextInputSink*>(field)) client_.tap(c.at);
    if (director.getTextInputFocus() != static_cast<engine::TextInputSink*>(field)) return false;
    constexpr size_t kMostKeys = 10000;
    for (size_t i = 0, n = engine::ui::countCodePoints(field->getText()); i < n && i < kMostKeys; ++i)
      director.injectEditKey(engine::EditKey::Backspace);
    if (!text.empty()) director.injectText(text);
    return true;
  };
  // The keyboard put away, as a player does when the text stands.
  auto putAway = [&] {
    director.injectEditKey(engine::EditKey::Escape);
    return client_.settle().settled;
  };
  for (const auto& typed : fieldTexts(limit, report_.language)) {
    if (!budgetLeft() || !state().samePlace(at) || !node->isVisible()) return;
    std::vector<TapStep> typedPath = path;
    typedPath.push_back({"type:" + typed.name, "(typed: " + typed.name + ")"});
    journal(typedPath);
    ++report_.taps;
    if (!retype(typed.text)) return;
    if (!typed.text.empty()) typedWords_.insert(typed.text);
    logInfo("crawl: typed into %s: %s", c.id.c_str(), typed.name.c_str());
    const size_t holds = engine::ui::countCodePoints(field->getText());
    if (limit > 0 && holds > limit)
      violation(ViolationKind::TextOverflow, at,
                "the field " + c.id + " holds " + std::to_string(holds) + " characters, past its limit of " +
                    std::to_string(limit) + " (typed: " + typed.name + ")",
                typedPath, true);
    if (!putAway()) {
      violation(ViolationKind::Stuck, state(), "the client did not settle after typing " + typed.name, typedPath, true);
      return;
    }
    takeMissing(at);
    if (!state().samePlace(at)) return;
    std::vector<std::string> added;
    for (const auto& line : overflowsNow())
      if (!before.count(line)) added.push_back(line);
    for (auto& line : lastingOverflows(added, *director.getRunningScene()))
      violation(ViolationKind::TextOverflow, at, maskDigits(line) + " (typed: " + typed.name + ")", typedPath, true);
  }
  // What it held before, as the crawl found it.
  if (state().samePlace(at) && node->isVisible() && retype(held)) putAway();
}

void Explorer::checkWayIn(const std::string& panel) {
  checkSettled(state(), {{"the way in", panel}}, true);
}

void Explorer::run() {
  // The city as it opens may carry a pop-up that the first tap takes away
  // (a notice, an invitation): then the city without it is explored too.
  std::set<std::string> roots;
  // What the way in showed (the login screen, the zone list) is the login's.
  ScreenState login;
  login.scene = "the login road";
  takeMissing(login);
  while (budgetLeft()) {
    // A battle under way as the crawl begins (a new player's first) is
    // played to its end first.
    if (inBattle()) {
      playBattle(kNoPath);
      client_.settle();
    }
    followGuide(kNoPath);
    // The city as it opens may carry a pop-up (an invitation): explored as
    // it stands. A screen left open over it (by a tutorial) is left first.
    if (!isCity(state()) || state().topScreen() != app::Menu::kMainCityName) {
      if (!leaveToCity()) break;
    }
    const ScreenState city = state();
    if (!roots.insert(city.top() + "|" + city.modal).second) break;
    checkSettled(city, kNoPath, !report_.knows(city.key()));
    explore(city, kNoPath, 0);
  }
  report_.finished = budgetLeft();
  if (lost_) report_.stopReason = "the main city was lost and there was no way in again";
  else if (!report_.finished)
    report_.stopReason = report_.taps >= budget_.totalTaps ? "the tap budget is spent" : "the time is up";
}

void Explorer::explore(const ScreenState& s, const std::vector<TapStep>& path, int depth) {
  if (depth > 0) checkSettled(s, path, true);
  if (drop_ && dropsIn(s, depth) && !inBattle() && !guideMask() && state().samePlace(s)) playSessionDrop(s, path);
  visit(s, path, depth);
}

void Explorer::visit(const ScreenState& s, const std::vector<TapStep>& path, int depth) {
  // A view is explored until its controls are spent; a visit cut short (a
  // battle that ended elsewhere, a way back that failed) goes on with the
  // controls it had not tried when the crawl comes back to it.
  const std::string view = s.top() + "|" + s.modal;
  if (depth >= budget_.maxDepth || spent_.count(view) || !underWay_.insert(view).second) return;
  struct Leaving {
    std::set<std::string>& set;
    const std::string& key;
    ~Leaving() { set.erase(key); }
  } leaving{underWay_, view};
  ViewProgress& done = progress_[view];
  // The steps to this view of the state: the way here and the drags since.
  std::vector<TapStep> here = path;
  // The city is where every road begins: its own taps are bounded by the
  // crawl's budget alone, not a screen's.
  const int cap = depth == 0 ? budget_.totalTaps : budget_.tapsPerState;
  bool closedPanel = false, leftOnce = false;  // since the last new control
  // The tab or page a tap of this visit chose, and the doors the view
  // opened with: a tab that was none of them (the one chosen as the screen
  // opened) is reached through the tab shown before it.
  std::optional<TabShown> onTab;
  std::set<std::string> openedWith;
  bool openingRead = false;
  while (budgetLeft() && done.taps < cap) {
    if (!state().samePlace(s) && !returnTo(s, here)) return;
    const auto controls = scanControls(*client_.director().getRunningScene());
    if (!openingRead) {
      openingRead = true;
      for (const auto& c : controls) openedWith.insert(c.id);
    }
    // Whether what is drawn is still that tab's view: a way back that went
    // out of band opens the screen as it opens.
    const bool onTabNow = onTab && stillShown(onTab->choice);
    bool leaveGoesBack = false;
    const auto leave = leaveControl(controls, !s.modal.empty(), &leaveGoesBack);
    // Every control in reading order, the check boxes after the rest, a tap
    // beside a pop-up (its backdrop) after them, the way out last. A check
    // box switches what a screen shows (the campaign's normal and elite
    // chapters): tried first, it would hide what the last switch showed
    // before a finger reached any of it.
    const Control* next = nullptr;
    // A door open only for a time comes before all of them.
    for (const auto& name : first_) {
      for (const auto& c : controls) {
        auto n = c.node.lock();
        if (!n || n->getName() != name || done.tried.count(doorKey(c)) || (leave && c.id == leave->id)) continue;
        next = &c;
        break;
      }
      if (next) break;
    }
    bool rowRead = false;
    for (const bool boxes : {false, true}) {
      if (next) break;
      // The rows of a new kind before a check box switches the list to
      // other rows: what this list shows is read before it goes.
      if (boxes && (rowRead = readNextRow(s, controls, here, done, depth))) break;
      for (const auto& c : controls) {
        if (done.tried.count(doorKey(c)) || (leave && c.id == leave->id) || c.backdrop) continue;
        if ((c.kind == "CheckBox") != boxes) continue;
        if (deferredRow(c, done)) continue;
        next = &c;
        break;
      }
    }
    // Nothing new in view: each further row of a new kind is read, and a
    // drag shows more, when there is more to show (and what it shows is read).
    if (rowRead || (!next && readNextRow(s, controls, here, done, depth))) {
      if (onTabNow) ++tabRecord(*onTab).tried;
      continue;
    }
    if (!next && dragForMore(s, controls, here, done.drags)) {
      if (everyFrame_ && state().samePlace(s)) checkFrame(s, here);
      continue;
    }
    for (const auto& c : controls)
      if (!next && c.backdrop && !done.tried.count(doorKey(c)) && !(leave && c.id == leave->id)) next = &c;
    if (!next && !closedPanel) {
      // A panel of the screen's own (a list over its buttons) hides what it
      // covers until its own close is tapped: once for each panel shown.
      closedPanel = true;
      std::vector<Control> others;
      for (const auto& c : controls)
        if (!leave || c.id != leave->id) others.push_back(c);
      if (auto inner = leaveControl(others, false)) {
        ++done.taps;
        const std::vector<TapStep> closePath = pathThen(here, *inner);
        if (!tap(*inner, closePath, false) || !state().samePlace(s)) return;
        if (everyFrame_ && lastTapRedrew_) checkFrame(s, closePath);
        continue;
      }
    }
    if (backKeys_ && !next && !done.backKeyTried && !guideMask()) {
      // The device's back key once, after the view's controls and before its
      // own way out, as a player tries it: it must go back as that way does.
      done.backKeyTried = true;
      ++done.taps;
      // The main city is where every road begins: it has no way back.
      if (!tryBackKey(s, leave && leaveGoesBack && !atCity(s), here)) return;
      // The crawl still leaves by the view's own way out, which the key may
      // have stood in for: it opens the view again where the key left it.
      // Not a battle's result: opening it again would fight the battle again.
      if (!state().samePlace(s) && (path.empty() || afterBattle_.count(s.key()) || !reopen(s, path, here))) return;
      continue;
    }
    if (!next) {
      // The way out last, once since the last new control: it may close
      // only a panel that covers the screen's own way out, and show what
      // that panel covered.
      if (leave && !leftOnce) {
        leftOnce = true;
        done.tried.insert(doorKey(*leave));
        ++done.taps;
        const std::vector<TapStep> leavePath = pathThen(here, *leave);
        if (!tap(*leave, leavePath, false) || !state().samePlace(s)) return;
        if (everyFrame_ && lastTapRedrew_) checkFrame(s, leavePath);
        continue;
      }
      spent_.insert(view);
      return;
    }
    done.tried.insert(doorKey(*next));
    ++done.taps;
    closedPanel = leftOnce = false;
    if (eachRow_)
      if (auto row = rowOf(*next)) {
        // The first row of its list: the panel it opens is explored with it.
        done.listsOpened.insert(row->list);
        done.rowKinds.insert(row->kind);
      }
    const std::vector<TapStep> childPath = pathThen(here, *next);
    if (!tap(*next, childPath)) return;
    const std::optional<TabChoice> chose = lastTabChoice_;
    // A control tried on the tab's view (a tap choosing the next tab is
    // that tab's).
    if (onTabNow && !chose) ++tabRecord(*onTab).tried;
    const ScreenState after = state();
    if (after.samePlace(s)) {
      // The taps that show this frame: through the tab or page it stands on.
      std::vector<TapStep> framePath = childPath;
      if (chose) {
        const bool through = onTabNow && (chose->page || !openedWith.count(next->id));
        if (through) framePath = pathThen(tabRecord(*onTab).path, *next);
        // A page turned on a tab is that tab's page ("Campaign: page 2 of 3").
        TabChoice named = *chose;
        std::string within;
        if (named.page && onTabNow) within = onTab->choice.page ? onTab->within : tabRecord(*onTab).label;
        if (!within.empty()) named.label = within + ": " + named.label;
        onTab = noteTab(s, *next, named, framePath);
        onTab->within = within;
      } else if (onTabNow && stillShown(onTab->choice)) {
        framePath = pathThen(tabRecord(*onTab).path, *next);
      }
      // The same place with other things drawn (a tab, a page, a
      // selection): what it shows now is read as a first visit's is, its
      // findings naming the tab they were found on.
      if (everyFrame_ && lastTapRedrew_) {
        if (onTab && stillShown(onTab->choice)) tabNow_ = {tabRecord(*onTab).label, s.top()};
        checkFrame(after, framePath);
        tabNow_.reset();
      }
      continue;
    }
    // Back at the city with nothing over it: the crawl is back at its root.
    if (atCity(after) && !atCity(s)) return;
    if (isLogin(after)) {
      // A logout or a switch of account: in again, and back where we were.
      if (!relogin_ || !relogin_() || !replay(here)) return;
      continue;
    }
    if (!report_.knows(after.key())) {
      explore(after, childPath, depth + 1);
    } else {
      // A known state: see that it still looks right, and go on with what
      // its last visit left untried.
      checkSettled(after, childPath, false);
      visit(after, childPath, depth + 1);
    }
  }
}

Explorer::TabShown Explorer::noteTab(const ScreenState& s, const Control& c, const TabChoice& choice,
                                     const std::vector<TapStep>& tabPath) {
  StateRecord& rec = report_.state(s.key());
  TabRecord seen;
  seen.control = c.id;
  seen.label = choice.label;
  seen.row = choice.row;
  seen.page = choice.page;
  seen.path = tabPath;
  // Along the screen as a person reads a row of tabs (rows of 24 points,
  // as the controls are read), the pages after the tabs by their number.
  constexpr int kRow = 4096, kPages = 1 << 24;
  seen.order = choice.page ? kPages + static_cast<int>(choice.pageIndex)
                           : static_cast<int>((kScreenH - c.at.y) / 24) * kRow + static_cast<int>(c.at.x);
  const size_t before = rec.tabs.size();
  TabRecord& t = rec.tab(seen);
  if (rec.tabs.size() != before)
    logInfo("crawl: %s \"%s\" of %s", choice.page ? "page" : "tab", choice.label.c_str(), s.top().c_str());
  return TabShown{choice, s.key(), static_cast<size_t>(&t - rec.tabs.data()), {}};
}

TabRecord& Explorer::tabRecord(const TabShown& t) { return report_.state(t.state).tabs.at(t.index); }

std::optional<RowKind> Explorer::rowOf(const Control& c) const {
  auto n = c.node.lock();
  if (!n || !rowKindOf_) return std::nullopt;
  return rowKindOf_(*n);
}

bool Explorer::deferredRow(const Control& c, const ViewProgress& done) const {
  if (!eachRow_) return false;
  auto row = rowOf(c);
  if (!row || !done.listsOpened.count(row->list)) return false;
  // A kind read already shows nothing new; a new kind waits for the reading
  // while its bound lasts, and is a door like any other after it, as every
  // row is without the reading.
  return done.rowKinds.count(row->kind) || done.rowsRead < rowsPerView_;
}

bool Explorer::readNextRow(const ScreenState& s, const std::vector<Control>& controls, const std::vector<TapStep>& here,
                           ViewProgress& done, int depth) {
  if (!eachRow_ || done.rowsRead >= rowsPerView_) return false;
  // In the list's order (reading order is the list's for a column or a
  // grid), the first row of a kind not read yet.
  const Control* pick = nullptr;
  std::optional<RowKind> row;
  for (const auto& c : controls) {
    if (c.backdrop) continue;
    auto r = rowOf(c);
    if (!r || !done.listsOpened.count(r->list) || done.rowKinds.count(r->kind)) continue;
    pick = &c;
    row = std::move(r);
    break;
  }
  if (!pick) return false;
  ++done.rowsRead;
  done.rowKinds.insert(row->kind);
  done.tried.insert(doorKey(*pick));
  // The taps name the hero or the item, as a person would say which one.
  std::vector<TapStep> rowPath = here;
  rowPath.push_back({pick->id, row->name.empty() ? pick->label : row->name});
  logInfo("crawl: reading the row \"%s\" (%s)", rowPath.back().label.c_str(), row->kind.c_str());
  if (!tap(*pick, rowPath)) return true;
  const ScreenState after = state();
  if (after.samePlace(s)) {
    checkFrame(s, rowPath);
    return true;
  }
  if (atCity(after) || isLogin(after)) return true;  // the loop's return finds its way back
  if (!report_.knows(after.key())) {
    // A row that opens a place of its own is a door like any other.
    explore(after, rowPath, depth + 1);
    return true;
  }
  // The panel every row opens: read with this row's data. Its controls are
  // the first row's doors, spent by its exploring; a visit of it that was
  // cut short goes on from what it left, as after any tap.
  checkSettled(after, rowPath, false);
  if (!everyFrame_) checkFrame(after, rowPath);
  visit(after, rowPath, depth + 1);
  return true;
}

bool Explorer::exitQuestionShown() {
  auto* scene = client_.director().getRunningScene();
  if (!scene) return false;
  return std::any_of(scene->getChildren().begin(), scene->getChildren().end(),
                     [](const engine::NodePtr& c) { return c->getName() == app::kExitBoxName && c->isVisible(); });
}

bool Explorer::tryBackKey(const ScreenState& s, bool wayBack, const std::vector<TapStep>& here) {
  std::vector<TapStep> keyPath = here;
  keyPath.push_back({kBackKeyStep, "(back key)"});
  if (!pressBackKey(keyPath)) return false;
  if (exitQuestionShown()) {
    // Where no way back is (the main city) the key asks whether to quit, and
    // the crawl stays; elsewhere the question skips the view's own way back.
    if (wayBack)
      violation(ViolationKind::SilentDoor, s, "the back key asks whether to quit on " + s.top() + ", which has a way back",
                keyPath, true);
    auto& scene = *client_.director().getRunningScene();
    std::vector<Control> inBox;
    for (const auto& c : scanControls(scene)) {
      auto n = c.node.lock();
      for (const engine::Node* p = n.get(); p; p = p->getParent())
        if (p->getName() == app::kExitBoxName && p->getParent() == &scene) {
          inBox.push_back(c);
          break;
        }
    }
    auto cancel = leaveControl(inBox, true);
    if (!cancel) return toCity();
    return tap(*cancel, pathThen(keyPath, *cancel), false);
  }
  // A view without a way back of its own owes the key nothing: the main
  // city (on a desktop its key asks nothing), a prompt left only by its OK,
  // a battle's exit that gives the fight up.
  if (!wayBack) return true;
  if (!lastTapActed_) {
    violation(ViolationKind::SilentDoor, s, "the back key does nothing on " + s.top(), keyPath, true);
    return true;
  }
  // The key goes back one step, as the view's own way out does: a pop-up to
  // the screen under it, a screen to the one it was opened over. The main
  // city in place of that screen skips it (after a battle the game routes
  // by the battle's mode: any place is a way back).
  const ScreenState after = state();
  const std::string below = !s.modal.empty() ? s.topScreen()
                            : s.screens.size() >= 2 ? s.screens[s.screens.size() - 2]
                                                    : std::string();
  if (!after.samePlace(s) && atCity(after) && !below.empty() && below != app::Menu::kMainCityName &&
      !afterBattle_.count(s.key()))
    violation(ViolationKind::DeadEnd, s, "the back key brings back the main city, not " + below, keyPath, true);
  return true;
}

bool Explorer::returnTo(const ScreenState& target, const std::vector<TapStep>& targetPath) {
  if (lost_) return false;
  for (int attempt = 0; attempt < 6; ++attempt) {
    const ScreenState cur = state();
    if (cur.samePlace(target)) {
      checkSettled(cur, targetPath, false);
      return true;
    }
    if (isLogin(cur)) break;
    if (inBattle()) {
      if (!playBattle(targetPath)) break;
      client_.settle();
      continue;
    }
    // Out past the target: along its taps again (below).
    if (atCity(cur)) break;
    auto controls = scanControls(*client_.director().getRunningScene());
    auto leave = leaveControl(controls, !cur.modal.empty());
    if (!leave) {
      leave = waitForWayOut(cur, controls);
      if (!state().samePlace(cur)) continue;  // the wait itself led on
    }
    const std::vector<TapStep> herePath = report_.knows(cur.key()) ? report_.state(cur.key()).path : targetPath;
    if (!leave) {
      if (deadEnds_.insert(cur.key()).second) {
        std::string seen;
        for (const auto& c : controls) seen += (seen.empty() ? "" : ", ") + (c.label.empty() ? c.id : c.label);
        violation(ViolationKind::DeadEnd, cur,
                  "no control leaves " + cur.top() + " (it offers: " + (seen.empty() ? "nothing" : seen) + ")",
                  herePath, true);
      }
      break;
    }
    const uint64_t before = signature();
    // The taps that led here, and the way out.
    const std::vector<TapStep> leavePath = pathThen(herePath, *leave);
    if (!tap(*leave, leavePath, false)) return false;
    const ScreenState after = state();
    if (after.samePlace(target)) {
      checkSettled(after, targetPath, false);
      return true;
    }
    if (after.samePlace(cur)) {
      // A way out may refuse with a word (a line-up left empty is told to
      // take a hero first): the crawl leaves out of band then. One that does
      // nothing at all is a dead end.
      if (!lastTapActed_ && deadEnds_.insert(cur.key()).second)
        violation(ViolationKind::DeadEnd, cur, "its way out (" + leave->id + ") leaves nothing", leavePath, true);
      if (!lastTapActed_ || signature() == before) break;
    }
    // A way out that skips the screen this one was opened over. (A pop-up
    // that closed itself to open a screen is not under it any more; after a
    // battle the game routes by the battle's mode: any place is a way back.)
    const bool openedOver = target.modal.empty() && cur.screens.size() > target.screens.size() &&
                            std::equal(target.screens.begin(), target.screens.end(), cur.screens.begin());
    if (attempt == 0 && openedOver && atCity(after) && !atCity(target) && !afterBattle_.count(cur.key()) &&
        deadEnds_.insert(cur.key()).second)
      violation(ViolationKind::DeadEnd, cur,
                "its way out (" + leave->id + ") brings back the main city, not " + target.top(), leavePath, true);
  }
  // Out of band: back to the city, and along the taps that led to the target.
  return toCity() && replay(targetPath) && state().samePlace(target);
}

std::optional<Control> Explorer::waitForWayOut(const ScreenState& cur, std::vector<Control>& controls) {
  // A person who finds no way out waits a moment first: an overlay that
  // counts down (a search, a matching) swallows every touch until it ends.
  for (double waited = 0; waited < kPatienceSeconds; waited += kPatienceStep) {
    for (double t = 0; t < kPatienceStep; t += CrawlClient::kFrame) client_.frame();
    if (!state().samePlace(cur)) return std::nullopt;
    controls = scanControls(*client_.director().getRunningScene());
    if (auto leave = leaveControl(controls, !cur.modal.empty())) {
      logInfo("crawl: a way out of %s showed after %.1f s", cur.top().c_str(), waited + kPatienceStep);
      return leave;
    }
  }
  return std::nullopt;
}

bool Explorer::leaveToCity() {
  // As a player would: the ways out, one screen at a time.
  for (int i = 0; i < 8 && !atCity(state()); ++i) {
    if (inBattle() || guideMask()) break;
    const ScreenState cur = state();
    const auto leave = leaveControl(scanControls(*client_.director().getRunningScene()), !cur.modal.empty());
    if (!leave) break;
    const std::vector<TapStep>& herePath = report_.knows(cur.key()) ? report_.state(cur.key()).path : kNoPath;
    const std::vector<TapStep> leavePath = pathThen(herePath, *leave);
    if (!tap(*leave, leavePath, false)) return false;
    if (state().samePlace(cur) && !lastTapActed_) break;
  }
  return atCity(state()) || toCity();
}

bool Explorer::toCity() {
  // Without the city (the login screen is back) there is nothing to close:
  // in again.
  if (app::ScenesM && isCity(state())) {
    logInfo("crawl: back to the main city out of band");
    app::ScenesM->back2MainCity();
    // Pop-ups that live on the scene itself (dialogs, prompts) go too; what
    // lies under every screen (the city's pan surface) is the city's own.
    auto* scene = client_.director().getRunningScene();
    std::vector<engine::NodePtr> popups;
    for (const auto& c : scene->getChildren())
      if (!dynamic_cast<app::ScreenLayer*>(c.get()) && c->getTouchListener() && c->getLocalZOrder() >= 0)
        popups.push_back(c);
    for (auto& p : popups) p->removeFromParent();
    client_.settle();
  }
  if (isCity(state()) && !inBattle()) return true;
  return relogin_ && relogin_() && isCity(state());
}

namespace {
constexpr const char* kDragPrefix = "drag:";
// Drags a backdrop takes: to the left first, then back and on to the right.
constexpr int kPanLeft = 3, kPanRight = 6, kScrollDrags = 6;
constexpr float kPan = 500;
}  // namespace

bool Explorer::dragForMore(const ScreenState& s, const std::vector<Control>& controls, std::vector<TapStep>& here,
                           std::map<std::string, int>& drags) {
  auto& scene = *client_.director().getRunningScene();
  // A backdrop pans only on a screen: under a pop-up it is the way out.
  const bool pans = s.modal.empty();
  std::vector<Scroller> left, right;
  if (pans) {
    left = scanScrollers(scene, controls, -kPan);
    right = scanScrollers(scene, controls, kPan);
  } else {
    left = scanScrollers(scene, controls, 0);
  }
  auto isBackdrop = [&](const std::string& id) {
    return std::any_of(controls.begin(), controls.end(), [&](const Control& c) { return c.backdrop && c.id == id; });
  };
  for (size_t i = 0; i < left.size(); ++i) {
    const Scroller& sc = left[i];
    int& done = drags[sc.id];
    const bool backdrop = isBackdrop(sc.id);
    if (done >= (backdrop ? kPanLeft + kPanRight : kScrollDrags)) continue;
    Scroller use = sc;
    if (backdrop && done >= kPanLeft) {
      auto it = std::find_if(right.begin(), right.end(), [&](const Scroller& r) { return r.id == sc.id; });
      if (it == right.end()) continue;
      use = *it;
    }
    ++done;
    char step[96];
    std::snprintf(step, sizeof step, "@%.0f,%.0f,%.0f,%.0f", static_cast<double>(use.from.x),
                  static_cast<double>(use.from.y), static_cast<double>(use.by.x), static_cast<double>(use.by.y));
    logInfo("crawl: drag %s by %.0f,%.0f", use.id.c_str(), static_cast<double>(use.by.x), static_cast<double>(use.by.y));
    here.push_back({kDragPrefix + use.id + step, "(drag)"});
    journal(here);
    client_.drag(use.from, use.by);
    client_.settle();
    return true;
  }
  return false;
}

bool Explorer::reopen(const ScreenState& s, const std::vector<TapStep>& path, const std::vector<TapStep>& here) {
  // From the view the key went back to, its last tap and the drags since;
  // from anywhere else, the whole way there again.
  if (replay(here, path.size() - 1) && state().samePlace(s)) return true;
  return returnTo(s, here);
}

bool Explorer::replay(const std::vector<TapStep>& path, size_t from) {
  for (size_t i = from; i < path.size(); ++i) {
    if (path[i].control == kBackKeyStep) {
      std::vector<TapStep> upTo(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(i + 1));
      if (!pressBackKey(upTo)) return false;
      continue;
    }
    if (path[i].control.rfind(kDragPrefix, 0) == 0) {
      // "drag:<id>@fx,fy,bx,by": the same drag again.
      const std::string& c = path[i].control;
      const size_t at = c.rfind('@');
      float fx = 0, fy = 0, bx = 0, by = 0;
      if (at == std::string::npos || std::sscanf(c.c_str() + at + 1, "%f,%f,%f,%f", &fx, &fy, &bx, &by) != 4)
        return false;
      client_.drag({fx, fy}, {bx, by});
      client_.settle();
      continue;
    }
    const auto controls = scanControls(*client_.director().getRunningScene());
    auto it = std::find_if(controls.begin(), controls.end(), [&](const Control& c) { return c.id == path[i].control; });
    if (it == controls.end()) return false;
    std::vector<TapStep> upTo(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(i + 1));
    if (!tap(*it, upTo, false)) return false;
  }
  return true;
}

}  // namespace orv::crawl
