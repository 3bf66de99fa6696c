#pragma once
// The crawl itself: from the main city, every state the taps reach is
// explored depth first. In a state, each control a finger can reach is
// tapped once, in reading order (the way out last); the client is run until
// it settles after each tap; a new state is explored in turn, and the crawl
// comes back through what a player uses (the screen's close or back, a
// dialog's cancel, a tap outside a dialog). A battle that starts is played
// to its end with automatic play and speed-up. Every settled state is
// checked, and every fault goes into the report with its taps.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "crawl/Checks.h"
#include "crawl/Controls.h"
#include "crawl/CrawlClient.h"
#include "crawl/Report.h"
#include "crawl/RowKinds.h"
#include "crawl/ScreenState.h"
#include "crawl/SessionDrop.h"
#include "crawl/TabChoice.h"

namespace orv::crawl {

// What the crawl needs of a battle in progress.
class BattleView {
 public:
  virtual ~BattleView() = default;
  // Its result is in.
  virtual bool over() const = 0;
  // Automatic play and the fastest speed, as a player who waits sets them.
  virtual void goFast(CrawlClient& client) = 0;
  // A paused battle goes on as a player goes on (its resume button); false
  // when it is not paused.
  virtual bool resume(CrawlClient&) { return false; }
  // A player's pause, as the crawl tries it once: the battle's own pause
  // control pressed through the touch (false when none is shown where a
  // finger reaches it), whether its pause panel stands, and the battle's
  // clock (the time it has left), none for a kind the engine runs on behind
  // the panel (a half-PvP fight against the server's clock).
  virtual bool pause(CrawlClient&) { return false; }
  virtual bool paused() const { return false; }
  virtual std::optional<double> clock() const { return std::nullopt; }
};
// The battle in progress, or none.
using BattleFinder = std::function<std::unique_ptr<BattleView>()>;
// The client's battle screen, when one is open.
std::unique_ptr<BattleView> clientBattle();

struct CrawlBudget {
  int tapsPerState = 60;
  int totalTaps = 3000;
  int maxDepth = 8;
  double battleSeconds = 400;   // client time a battle may take
  // The whole crawl, on the machine's clock: a guard against a run that
  // hangs, not the run's measure (the taps are). A quiet machine crawls the
  // longest account in about 240 s, one loaded three times over in about
  // 850 s; a run its time cuts short sees less than the same commit sees
  // elsewhere.
  double machineSeconds = 1200;
};

class Explorer {
 public:
  // `relogin` brings the client back into the main city from nothing (a
  // logout, a lost city); false when it cannot.
  Explorer(CrawlClient& client, CrawlReport& report, const CrawlBudget& budget, std::string folder,
           std::function<bool()> relogin, BattleFinder battles = clientBattle);

  // Explores from the state the client is in (the main city).
  void run();
  // Checks a panel of the way in (the account panel, the zone list) as a
  // settled state, before the login road taps it.
  void checkWayIn(const std::string& panel);

  // ---- parts, for the crawler's own tests ----
  ScreenState state();
  // Taps a control and runs the client until it settles (a battle: to its
  // end); checks the tap's window. False when the crawl cannot go on.
  bool tap(const Control& c, const std::vector<TapStep>& path, bool judgeDoor = true);
  // The device's back key, pressed and followed as a tap is.
  bool pressBackKey(const std::vector<TapStep>& path);
  // The checks of a settled state (its picture the first time).
  void checkSettled(const ScreenState& s, const std::vector<TapStep>& path, bool firstVisit);
  // The checks of what a person reads on the settled frame (its language,
  // text out of its box or over other text, controls without a label), for
  // a frame a tap changed without leaving the state: a tab, a page, a
  // scroll, a selection. Each fault once per state, with the taps that
  // showed it.
  void checkFrame(const ScreenState& s, const std::vector<TapStep>& path);
  // The checks of the controls a finger reaches on the frame: a button
  // without a label, two controls whose pictures stand on each other.
  void checkControls(const ScreenState& s, const std::vector<TapStep>& path, const std::vector<Control>& controls);
  // Whether every frame a tap changes is checked, not only a state's first.
  void checkEveryFrame(bool on) { everyFrame_ = on; }
  // Whether a text cut short with an ellipsis counts as an overflow.
  void reportCutTexts(bool on) { cutText_ = on; }
  // Whether a list that shows no row and no line saying why is reported.
  void reportEmptyViews(bool on) { emptyView_ = on; }
  // Whether every control a finger reaches is read for a label, not only
  // the buttons.
  void checkEveryControl(bool on) { everyControl_ = on; }
  // Whether a text partly hidden under a picture or a control is reported.
  void reportHiddenTexts(bool on) { hiddenText_ = on; }
  // Whether two controls whose pictures stand on each other are reported.
  void reportControlOverlaps(bool on) { controlOverlap_ = on; }
  // Whether texts are read by their glyphs' pixels rather than their line
  // boxes (OverflowReading).
  void readTextsByInk(bool on) { reading_.byInk = on; }
  // Runs the client half a second and names the texts that travelled
  // meanwhile of themselves.
  std::set<const engine::Node*> textsMovingByThemselves();
  // The lines of `lines` that still hold a few seconds later: a text over
  // another only while figures rest, or past the edge only while it slides,
  // is no fault of the layout.
  std::vector<std::string> lastingOverflows(std::vector<std::string> lines, engine::Node& scene);
  // The texts of the frame hidden in part under what is drawn over them,
  // those that are still so a few seconds later (a figure walking past a
  // caption only passes it).
  std::vector<std::string> lastingHiddenTexts(engine::Node& scene, const std::set<const engine::Node*>& moving);
  // A digest of the movements the shown figures under `under` play.
  uint64_t movementsShown(engine::Node& under);
  bool inBattle();

  // ---- steps a player run of its own (the journey) takes as the crawl does ----
  // Back to the city through the ways out, else out of band.
  bool leaveToCity();
  // Back to the city out of band (the screens closed), else in again.
  bool toCity();
  // Plays the battle under way to its end; false when it does not end.
  bool playBattle(const std::vector<TapStep>& path);
  // Pauses the battle under way through its own control, looks at the pause
  // panel, and goes on through its resume: the pause must hold the battle,
  // and the resume let it go on. False when the battle offers no pause yet.
  bool pauseAndResume(BattleView& battle, const ScreenState& at, const std::vector<TapStep>& path);
  // The tutorial step's mask over everything, or none; its steps followed.
  engine::Node* guideMask();
  void followGuide(const std::vector<TapStep>& path);
  // Told of each tutorial step's control before the crawl taps it.
  void watchGuideSteps(std::function<void(const Control& target)> watch) { guideWatch_ = std::move(watch); }
  // The controls whose node bears one of these names are tried before the
  // others of their view, in this order: doors open only for a time, which
  // reading order would reach after it had run out (TimedDoors.h).
  void tryFirst(std::vector<std::string> nodeNames) { first_ = std::move(nodeNames); }
  // The router entries whose notice in place of a screen is reported but
  // fails no run (by default those the README lists: NoticeList.h).
  void expectNotices(std::set<std::string> entries) { noticesListed_ = std::move(entries); }
  // Whether the device's back key is pressed once on every view (off: the
  // views it newly reaches still hold faults of their own).
  void pressBackKeys(bool on) { backKeys_ = on; }
  // The world drops the client's session once, in the first state that
  // `dropsIn` names, and the crawl reconnects as a player does
  // (SessionDrop.h); without a call, no session is dropped.
  void dropSessionOnce(SessionDrop drop) { drop_ = std::move(drop); }
  // Whether a view that shows one of many (a hero's panel from the roster,
  // an item's card from the bag) is read once for each further row of a
  // distinct kind, at most `most` rows in one view, after its controls were
  // explored with the first: the panel's controls are the same doors, so
  // the rows are only opened, read and left.
  void readEachRow(bool on, int most = kRowsPerView) {
    eachRow_ = on;
    rowsPerView_ = most;
  }
  // How rows are told apart (by default by the client's records).
  void tellRowsBy(RowKindOf kindOf) { rowKindOf_ = std::move(kindOf); }
  static constexpr int kRowsPerView = 12;

 private:
  void explore(const ScreenState& s, const std::vector<TapStep>& path, int depth);
  // Explores a view already checked, from what its visits so far left.
  void visit(const ScreenState& s, const std::vector<TapStep>& path, int depth);
  bool returnTo(const ScreenState& target, const std::vector<TapStep>& targetPath);
  // A tap at a control, or the back key without one.
  bool press(const Control* control, const std::vector<TapStep>& path, bool judgeDoor);
  // Presses the back key on `s`, which has a way back of its own or not
  // (`wayBack`), and judges what it does; the exit question it brings is
  // answered with cancel. False when the crawl cannot go on.
  bool tryBackKey(const ScreenState& s, bool wayBack, const std::vector<TapStep>& here);
  bool exitQuestionShown();
  // Runs the client's clock while `cur` stands, until a way out shows (its
  // controls then in `controls`); none after a person's patience.
  std::optional<Control> waitForWayOut(const ScreenState& cur, std::vector<Control>& controls);
  static constexpr double kPatienceSeconds = 15, kPatienceStep = 0.5;
  // How long a screen may show nothing to touch while it plays in.
  static constexpr double kUntouchableGrace = 3;
  // The battle's pause is tried this far into it (its opening has played),
  // held this long, and its clock may move this much while the press lands.
  static constexpr double kPauseAfter = 2, kPauseHold = 1.5, kClockSlack = 0.25;
  // The taps of `path` from its step `from` on (those before it are behind).
  bool replay(const std::vector<TapStep>& path, size_t from = 0);
  // Back into `s` (reached by `path`, `here` with the drags since) after
  // the back key left it.
  bool reopen(const ScreenState& s, const std::vector<TapStep>& path, const std::vector<TapStep>& here);
  // Drags a part of the screen that shows more when dragged, once; false
  // when none has a drag left. The drag joins `here`, the steps to this view.
  bool dragForMore(const ScreenState& s, const std::vector<Control>& controls, std::vector<TapStep>& here,
                   std::map<std::string, int>& drags);
  // The drop in `s`, reached by `path`, and the way back from it.
  void playSessionDrop(const ScreenState& s, const std::vector<TapStep>& path);
  SettleResult settleOrPlay(const std::vector<TapStep>& path, bool& battleStuck);
  // A field that took the keyboard, tried once in its view with the texts of
  // FieldTyping.h: it must keep at most its limit and show what it holds in
  // its box. It is given back the text it held.
  void typeIntoField(const Control& c, const std::vector<TapStep>& path, const ScreenState& at);
  bool budgetLeft() const;
  struct ViewProgress;
  // A row of a list whose first row was opened already: it waits for the
  // reading of each row (and is read only when its kind is new).
  bool deferredRow(const Control& c, const ViewProgress& done) const;
  std::optional<RowKind> rowOf(const Control& c) const;
  // Opens the next row of a kind this view has not read, reads what it
  // shows and comes back; false when no such row is in view.
  bool readNextRow(const ScreenState& s, const std::vector<Control>& controls, const std::vector<TapStep>& here,
                   ViewProgress& done, int depth);
  void violation(ViolationKind kind, const ScreenState& at, std::string detail, const std::vector<TapStep>& path,
                 bool picture = false, bool listed = false);
  // A tab or page of `s` a tap of its visit showed: where its record is.
  struct TabShown {
    TabChoice choice;
    std::string state;  // the key of the state whose record holds it
    size_t index = 0;   // in that record's tabs
    std::string within;  // for a page: the tab it was turned on, or empty
  };
  // Notes the tab or page that the tap on `c` chose in `s`, reached by
  // `tabPath`; gives where it is recorded.
  TabShown noteTab(const ScreenState& s, const Control& c, const TabChoice& choice, const std::vector<TapStep>& tabPath);
  TabRecord& tabRecord(const TabShown& t);
  void takeMissing(const ScreenState& at);
  // The language and overflow checks of the texts on screen. `watchFirst`
  // watches for texts moving by themselves before reading the frame (a
  // state's first visit); else the frame is read as it stands, and watched
  // only when it shows an overflow that a moving text would excuse.
  void checkTexts(const ScreenState& s, const std::vector<TapStep>& path, bool watchFirst);
  void journal(const std::vector<TapStep>& path);
  std::string saveShot(const engine::Image& img, const std::string& stem);
  uint64_t signature();

  CrawlClient& client_;
  CrawlReport& report_;
  CrawlBudget budget_;
  std::string folder_;
  std::function<bool()> relogin_;
  std::function<void(const Control&)> guideWatch_;
  std::vector<std::string> first_;
  bool backKeys_ = false;
  BattleFinder battles_;
  std::optional<SessionDrop> drop_;  // still to come
  LanguageIndex languages_;
  std::set<std::string> errorTexts_;
  std::set<std::string> noticesListed_;
  std::set<std::string> pictured_;  // screens with a picture in the report
  std::set<std::string> deadEnds_;  // states already reported as a dead end
  std::set<std::string> fieldsTyped_;  // by view and control
  std::set<std::string> typedWords_;   // what the crawl typed: the player's own words wherever shown
  // Views are by what a person looks at (the screen on top and its pop-up):
  // a screen reached again from elsewhere is checked and goes on from what
  // its visits so far left untried.
  struct ViewProgress {
    std::set<std::string> tried;  // by doorKey: a slot that shows another item is tried again
    std::map<std::string, int> drags;
    int taps = 0;
    bool backKeyTried = false;
    std::set<std::string> listsOpened;  // lists one of whose rows was opened
    // The kinds of row read: a hero read on one tab's list is the same
    // panel with the same data on another's.
    std::set<std::string> rowKinds;
    int rowsRead = 0;                   // further rows opened by the reading
  };
  std::map<std::string, ViewProgress> progress_;
  std::set<std::string> spent_;     // views whose every control was tried
  std::set<std::string> underWay_;  // views being explored now (the stack)
  // States a battle led to (its result, where the game routes by mode).
  std::set<std::string> afterBattle_;
  double startReal_ = 0;
  bool lost_ = false;  // the city is gone and no way in again: the crawl ends
  bool pauseTried_ = false;  // a battle was paused and resumed once
  // Whether the last tap showed, sent or changed anything.
  bool lastTapActed_ = false;
  // Whether the last tap changed what is drawn (a tab, a page, a selection).
  bool lastTapRedrew_ = false;
  // The tab the last tap chose, or the page it turned to, in the same state.
  std::optional<TabChoice> lastTabChoice_;
  // The tab (label, screen) whose frame is being read: its findings name it.
  std::optional<std::pair<std::string, std::string>> tabNow_;
  bool everyFrame_ = false;
  bool cutText_ = true;
  bool emptyView_ = true;
  bool everyControl_ = false;
  bool hiddenText_ = false;
  OverflowReading reading_;
  bool controlOverlap_ = false;
  bool eachRow_ = false;
  int rowsPerView_ = kRowsPerView;
  RowKindOf rowKindOf_ = clientRowKind;
  int shotCount_ = 0;
  int depthNow_ = 0;
};

}  // namespace orv::crawl
