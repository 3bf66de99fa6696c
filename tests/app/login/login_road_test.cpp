// The login screen of a started client against loopback peers: an HTTPS user
// centre and a scripted game server. The road from the zone list to the main
// city, the retry and the error forms of the user-centre exchanges, the
// version decision, and the enter-game acknowledgement.
#include <gtest/gtest.h>

#include "app/uitab/common/button/PanelBackButton.h"
#include "app/ClientApp.h"
#include "app/GameDataM.h"
#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScreenGlobals.h"
#include "app/common/ZARConfig.h"
#include "app/tools/DeviceBridge.h"
#include "app/common/events/LoginEvents.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/common/ContentReload.h"
#include "app/common/MyUpdate.h"
#include "app/common/UserCenterScramble.h"
#include "app/config/BuildConfig.h"
#include "app/models/ModM.h"
#include "app/models/Player.h"
#include "app/network/CliPrompt.h"
#include "app/network/LoginReqCache.h"
#include "app/network/Reconnect.h"
#include "app/network/UserCenter.h"
#include "app/uitab/common/PromptPanel.h"
#include "app/uitab/common/UIMsg.h"
#include "app/uitab/common/UiKitState.h"
#include "app/uitab/common/KitConnectionPrompts.h"
#include "app/uitab/common/uiBaseSuper/dialogBox.h"
#include "app/uitab/common/text/CustomLabel.h"
#include "app/uitab/login/LoginGlobals.h"
#include "app/uitab/login/UILoginController.h"
#include "app/uitab/login/loginChild/loginMainPanel.h"
#include "app/uitab/login/loginChild/loginSelectAccount.h"
#include "app/uitab/login/inforPanel/inforPanel.h"
#include "app/uitab/login/inforPanel/registerAccount.h"
#include "app/uitab/login/loginForms.h"
#include "app/uitab/login/passwordSever/passwordSever.h"
#include "app/uitab/login/loginSever/severGame.h"
#include "app/uitab/login/loginSever/severIntro.h"
#include "app/uitab/login/gameUpdate/updatePanel.h"
#include "support/InEachLanguage.h"
#include "app/uitab/login/loginSever/severPanel.h"
#include "app/uitab/login/loginSever/severRmd.h"
#include "app/uitab/login/noticePanel/loginNoticeLayout.h"
#include "app/uitab/login/loginSever/zoneTexts.h"
#include "app/uitab/login/noticePanel/noticePanel.h"
#include "app/uitab/login/gameUpdate/updatePrompts.h"
#include "app/uitab/login/ObbCheck.h"
#include "app/uitab/login/internalUpdataTest/InternalUpdataTest.h"
#include "app/config/LocalSecrets.h"
#include "app/uitab/common/KitScene.h"
#include "platform/PhoneBridge.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/props/core/TableSet.h"
#include "app/props/heroprop.h"
#include "platform/Md5.h"
#include "platform/Device.h"
#include "engine/audio/AudioAccess.h"
#include "engine/audio/RecordingAudio.h"
#include "native/AppExit.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/render/Image.h"
#include "engine/text/TextService.h"
#include "engine/ui/Text.h"
#include "native/QzNetModule.h"
#include "platform/FileSystem.h"
#include "support/DrawnTexts.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/ScriptedTcpPeer.h"
#include "support/TempDir.h"
#include "support/TestData.h"
#include "support/UserCenterPeer.h"
#include "support/WorldBox.h"

namespace orv::app {
namespace {

// Both secrets are long and unlike any ordinary word, so a plain substring search of the log lines
// cannot hit them by chance.
constexpr const char* kPassword = "pw-road-secret";
constexpr const char* kSid = "sid-road-secret";

// Searches depth first with the root included and gives the first match in child order. The cast
// also accepts derived types. The pointer is borrowed from the tree, so look the node up again
// once a frame or a tap may have removed it.
template <typename T>
T* findNode(engine::Node* root) {
  if (!root) return nullptr;
  if (auto* t = dynamic_cast<T*>(root)) return t;
  for (const auto& c : root->getChildren())
    if (auto* t = findNode<T>(c.get())) return t;
  return nullptr;
}

// Records every line the client draws, so a walk can read what is on screen.
class DrawnTextService : public engine::FixedMetricsTextService {
 public:
  // Returns an empty image, as only the text matters here; measuring stays with the base class, so
  // the layout does not depend on a font. The list grows until its reader clears it.
  engine::Image renderLine(std::string_view text, const engine::TextStyle&) override {
    drawn.emplace_back(text);
    return {};
  }
  std::vector<std::string> drawn;
};

bool hasCjk(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    // nextCodePoint moves i past the bytes it read, which is why the loop header has no step of
    // its own.
    char32_t cp = engine::nextCodePoint(s, i);
    // The ranges are CJK punctuation, the unified ideographs and the full-width forms, so a lone
    // full-width comma is enough to make a line count as Chinese.
    if ((cp >= 0x3000 && cp <= 0x303F) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xFF00 && cp <= 0xFFEF)) return true;
  }
  return false;
}

bool looksLikeFileName(std::string_view s) {
  for (const char* ext : {".png", ".jpg", ".json", ".plist", ".fnt", ".ttf"})
    if (s.find(ext) != std::string_view::npos) return true;
  return false;
}

// A line of English words (two or more of three letters or more) without
// Chinese: what a Chinese client must not draw.
bool looksEnglish(std::string_view s) {
  // A mixed line is let through: one Chinese character anywhere clears it, whatever English stands
  // beside it.
  if (hasCjk(s)) return false;
  int words = 0;
  size_t run = 0;
  // The loop runs one step past the end so that a word closing the line is counted too. "VER
  // 1.230" holds one word and passes; "Network connection" holds two and is reported.
  for (size_t i = 0; i <= s.size(); ++i) {
    bool letter = i < s.size() && ((s[i] >= 'a' && s[i] <= 'z') || (s[i] >= 'A' && s[i] <= 'Z'));
    if (letter) {
      ++run;
      continue;
    }
    if (run >= 3) ++words;
    run = 0;
  }
  return words >= 2;
}

bool isDialog(const engine::Node& n) {
  return dynamic_cast<const CenterLayout*>(&n) || dynamic_cast<const UIMsg*>(&n) ||
         dynamic_cast<const noticePanel*>(&n);
}

// Does not go down into a dialog it has found: a dialog nested in another is part of the outer one
// and is not judged by itself. The root is not tested either.
void collectDialogs(engine::Node& root, std::vector<engine::Node*>& out) {
  for (const auto& c : root.getChildren()) {
    if (isDialog(*c)) out.push_back(c.get());
    else collectDialogs(*c, out);
  }
}

// Drawn after everything else on the scene but the floating notice bars:
// the node and each of its ancestors come last among their siblings.
bool drawnOnTop(const engine::Node& dialog) {
  // Climbs from the dialog to the scene and at each level walks the siblings from the last one
  // back to the node itself. This relies on the children being kept in drawing order. A hidden
  // sibling covers nothing and is passed over.
  for (const engine::Node* n = &dialog; n->getParent(); n = n->getParent()) {
    const auto& siblings = n->getParent()->getChildren();
    for (auto it = siblings.rbegin(); it != siblings.rend() && it->get() != n; ++it)
      if ((*it)->isVisible() && (*it)->getLocalZOrder() < kFloatingNoticeDepth) return false;
  }
  return true;
}

// Every visible part of the node lies on the screen.
void expectOnScreen(const engine::Node& node, const std::string& dialog) {
  // A hidden node takes its whole subtree out of the check, since nothing below it is drawn.
  if (!node.isVisible()) return;
  engine::Size screen = screenSize();
  auto size = node.getContentSize();
  // A node without a size is only a holder: it has no box to judge, but its children are still
  // visited below.
  if (size.width > 0 && size.height > 0) {
    auto a = node.convertToWorldSpace({0, 0});
    auto b = node.convertToWorldSpace({size.width, size.height});
    // One unit of slack absorbs rounding. Taking the smaller and larger of the two corners keeps
    // the check right for a node that is mirrored by a negative scale.
    constexpr float kSlack = 1;
    EXPECT_GE(std::min(a.x, b.x), -kSlack) << dialog << " / " << node.typeName() << " " << node.getName();
    EXPECT_GE(std::min(a.y, b.y), -kSlack) << dialog << " / " << node.typeName() << " " << node.getName();
    EXPECT_LE(std::max(a.x, b.x), screen.width + kSlack) << dialog << " / " << node.typeName() << " " << node.getName();
    EXPECT_LE(std::max(a.y, b.y), screen.height + kSlack) << dialog << " / " << node.typeName() << " " << node.getName();
  }
  for (const auto& c : node.getChildren()) expectOnScreen(*c, dialog);
}

// Every dialog on the running scene is in front of all else and on the screen.
void expectDialogsInFront() {
  // Without a running scene there is nothing to judge, which lets this run after any frame, the
  // earliest ones included.
  auto* scene = runningScene();
  if (!scene) return;
  std::vector<engine::Node*> dialogs;
  collectDialogs(*scene, dialogs);
  // Two visible dialogs side by side fail here: the lower one has a visible sibling branch after
  // it, unless that branch sits at the depth of the floating notices.
  for (auto* d : dialogs) {
    EXPECT_TRUE(drawnOnTop(*d)) << d->typeName();
    expectOnScreen(*d, d->typeName());
  }
}

// Runs a whole client in the test's own thread against local peers. A test sets the peers'
// answers, calls start, then alternates between until or pumpFor, which serve the network, and
// runFor, which lets animations play. The login state lives in process-wide globals, so the
// fixture empties them before and after each test.
class LoginRoad : public orv::test::EngineFixture {
 protected:
  // Another test of the same process may have left a session, a cached login request or the
  // tester's flag behind, so all of them are emptied before a client exists.
  explicit LoginRoad(engine::HeadlessOptions options = {}) : EngineFixture(options), cfg(uc.config()) {
    resetUiKitState();
    g_loginReqCache().wipe();
    sessionGlobals() = SessionGlobals{};
    loginGlobals().TESTUPFLAG = false;
  }
  ~LoginRoad() override {
    // The client's own account of a failure.
    if (HasFailure())
      for (const auto& line : logs.lines()) std::fprintf(stderr, "  log: %s\n", line.c_str());
    // The client goes first, while the peers, the settings and the writable folder it works with
    // still exist. The globals are emptied after it, so that nothing written during its shutdown
    // reaches the next test.
    client.reset();
    sessionGlobals() = SessionGlobals{};
    g_loginReqCache().wipe();
    loginGlobals().TESTUPFLAG = false;
    resetUiKitState();
  }

  // Many tests lean on this exact list: zone 5 is the only new one, zone 7 is last and in state 3,
  // and all of them share the first peer's port. Passing a port moves zone 4 alone to another
  // server.
  nlohmann::json zones(uint16_t zone4Port = 0) const {
    auto z = [&](int id, int isNew, int state, uint16_t port) {
      return nlohmann::json{{"ZoneID", id},         {"ZoneName", "Z" + std::to_string(id)},
                            {"ZoneState", state},   {"IsNew", isNew},
                            {"IP", "127.0.0.1"},    {"Domain", "localhost"},
                            {"Port", port ? port : peer.port()}};
    };
    return nlohmann::json::array({z(3, 0, 1, 0), z(4, 0, 2, zone4Port), z(5, 1, 1, 0), z(7, 0, 3, 0)});
  }
  nlohmann::json zoneReply(nlohmann::json extra = nlohmann::json::object(), uint16_t zone4Port = 0) const {
    nlohmann::json r = {{"ErrCode", 0}, {"AllZone", zones(zone4Port)}};
    // A key in `extra` replaces the one of the same name, so a test can override ErrCode or the
    // zone list as well as add fields.
    for (auto& [k, v] : extra.items()) r[k] = v;
    return r;
  }

  // The assertions in here return from this helper only. Callers therefore wrap it in
  // ASSERT_NO_FATAL_FAILURE, or the test would go on with no client. The same holds for the other
  // helpers that assert.
  void start(const nlohmann::json& zoneList, const std::function<void()>& beforeLogin = nullptr) {
    // Set before the client starts, since the zone list is asked for without any further step of
    // the test.
    uc.answer("/getallzone", zoneList);
    std::vector<std::string> faults;
    client = ClientApp::start(*director, module, faults);
    ASSERT_TRUE(client);
    // Runs once the client has built its managers but before its first frame here, so a hook can
    // set the platform, the Wi-Fi state or saved data in time for the login screen.
    if (beforeLogin) beforeLogin();
    // At most 200 frames for the main scene to arrive and its transition to end. Running out is
    // not reported here; the wait for the login panel fails instead.
    for (int i = 0; i < 200 && !(director->getRunningScene()->getName() == "MainScene" && !director->isInTransition());
         ++i)
      frame();
    runFor(1.0);  // the start-up notice fades, then the login screen opens
  }

  // Serves both game peers and then draws one frame of zero length: messages move while animations
  // stand still. A test that needs a panel to pop in or shrink away has to call runFor as well.
  void pump() {
    peer.poll();
    peer2.poll();
    frame(0);
  }
  // Gives false when the time runs out, so the result has to be asserted by the caller.
  bool until(const std::function<bool()>& done, double secs = 10.0) {
    return orv::test::pollUntil(done, [this] { pump(); }, secs);
  }
  // The loopback traffic for a moment of real time.
  void pumpFor(double secs = 0.3) { orv::test::pollUntil([] { return false; }, [this] { pump(); }, secs); }

  // Null until the login screen has opened, and again after the client is gone; waits that begin
  // early test it before use.
  UILoginController* c() const { return loginController(); }
  void waitForAccountPanel() {
    ASSERT_TRUE(until([&] { return c() && c()->loginPanel(); }));
  }
  void logIn(const std::string& account = "12345") {
    ASSERT_NO_FATAL_FAILURE(waitForAccountPanel());
    c()->loginPanel()->setAccount(account);
    c()->loginPanel()->setPassword(kPassword);
    // Calls the login directly with the panel's fields instead of tapping the button, and returns
    // while the request is still under way.
    c()->loginGame(*c()->loginPanel());
  }
  // The road to the zone entry panel, with the players given.
  void toZoneEntry(nlohmann::json players = nlohmann::json::array()) {
    // Both answers are in place before the login, because the player list is asked for as soon as
    // the login reply has been read.
    uc.answer("/login", {{"ErrCode", 0}, {"UserID", 501}, {"SID", kSid}});
    uc.answer("/getplayerlst", {{"ErrCode", 0}, {"PlayerLst", players}});
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_TRUE(until([&] { return c()->zoneEntryPanel() != nullptr; }));
  }
  // A tap on the zone entry panel's enter button, once the panel has popped in.
  void pressEnter() {
    // The time has to pass before the tap: a panel still growing would not have its button at its
    // final place.
    runFor(0.5);
    auto& b = c()->zoneEntryPanel()->enterBtn();
    ASSERT_TRUE(b.isTouchEnabled());
    tapNode(b);
    ASSERT_FALSE(b.isTouchEnabled());  // locked while the request runs
  }
  template <typename T>
  T* notice() const {
    // Looks in the login layer only. The result is a raw pointer into the tree and may be null, so
    // it is fetched anew for each step instead of being kept.
    return findNode<T>(loginLayer());
  }
  std::string lastPrompt() const {
    // The marker text makes a comparison fail with something readable when no prompt is open,
    // where reading back() of an empty list would be undefined.
    auto prompts = PromptPanel::last();
    return prompts.empty() ? std::string("<none>") : prompts.back()->text().getString();
  }

  orv::test::LogCapture logs;
  orv::test::ScopedWritableDir files;
  engine::ScopedAudioEngine audio{std::make_shared<engine::RecordingAudio>()};
  // Has to stay above `cfg`: members are built in the order of their declaration, and the
  // constructor makes `cfg` from this peer's settings.
  orv::test::UserCenterPeer uc;
  ScopedBuildConfig cfg;
  orv::test::ScriptedTcpPeer peer, peer2;
  CQzNetModule module;
  // Declared last, so that even without the explicit reset it would be destroyed before everything
  // it uses.
  std::unique_ptr<ClientApp> client;
};

TEST_F(LoginRoad, TheAccountLogsInEntersItsLatestZoneAndOpensTheMainCity) {
  ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
  // The only new zone is picked ahead of the login and connected to.
  ASSERT_NO_FATAL_FAILURE(waitForAccountPanel());
  EXPECT_EQ(c()->severID(), 5);
  // The connection is open before anyone has logged in, which is what makes entering a zone on the
  // same server quick.
  ASSERT_TRUE(until([&] { return peer.hasClient(); }));
  const auto zoneReq = uc.requests("/getallzone").at(0);
  EXPECT_TRUE(zoneReq["BaseVersion"].is_number());
  EXPECT_TRUE(zoneReq["UpVersion"].is_number());

  ASSERT_NO_FATAL_FAILURE(toZoneEntry(nlohmann::json::array({{{"ZoneID", 3}, {"MTime", 100}},
                                                            {{"ZoneID", 4}, {"MTime", 200}},
                                                            {{"ZoneID", 7}, {"MTime", 200}}})));
  const auto login = uc.requests("/login").at(0);
  // The login carries the zone picked ahead, 5. The account's own latest zone is known only after
  // the player list has come, which is why severID changes to 4 further down.
  EXPECT_EQ(login["ZoneID"], 5);
  EXPECT_TRUE(login["ChannelID"].is_number_integer());
  // Without a channel plug-in the login sends the number 0, while the enter-game request below
  // sends the text "0". Both forms are pinned because the two receivers get different types.
  EXPECT_EQ(login["ChannelID"], 0);
  EXPECT_EQ(login["UserName"], "12345");
  ASSERT_TRUE(g_loginReqCache().get());
  // The cached request has to equal the body that was sent, field by field.
  EXPECT_EQ(g_loginReqCache().get()->toJson(), login);
  EXPECT_EQ(uc.requests("/getplayerlst").at(0), (nlohmann::json{{"UserID", 501}}));
  // The first of the two latest players wins.
  EXPECT_EQ(c()->severID(), 4);
  // The enter button's face carries no words: its title does.
  auto* title = findNode<engine::ui::Text>(&c()->zoneEntryPanel()->enterBtn());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getString(), getLangTxt("进入游戏"));
  // Selects the slot of the saved data that the account calls work on, so it comes before the
  // first read of accounts().
  ASSERT_TRUE(GameDataM->setState(GAMEDATA_SLOT_ACCOUNTS));
  ASSERT_FALSE(GameDataM->accounts().empty());
  EXPECT_EQ(GameDataM->accounts().front().userName, "12345");

  uc.answer("/selzone", {{"ErrCode", 0}, {"PlayerID", 9001}});
  peer.answer("msgid_P_ENTERGS_REQ", "msgid_P_ENTERGS_ACK", orv::test::testDataText("entergame_full.json"));
  ASSERT_NO_FATAL_FAILURE(pressEnter());
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_ENTERGS_REQ").empty(); }));
  // The zone sent is the one now chosen, 4, and not the 5 of the login request.
  EXPECT_EQ(uc.requests("/selzone").at(0), (nlohmann::json{{"UserID", 501}, {"SelZoneID", 4}}));
  auto enter = nlohmann::json::parse(peer.framesNamed("msgid_P_ENTERGS_REQ").at(0).body);
  EXPECT_EQ(enter, (nlohmann::json{{"PlayerID", 9001}, {"SID", kSid}, {"UserID", 501}, {"ChannelID", "0"}}));
  // The init steps are filled once the models have taken in the acknowledgement, so a non-empty
  // list marks the record as loaded; before that ModM itself may be null.
  ASSERT_TRUE(until([&] { return ModM && !ModM->lastInitSteps().empty(); }));
  runFor(2.0);
  EXPECT_FALSE(screenGlobals().MaincityUIC.expired());
  // The main city's resource bar shows the record and follows its changes.
  auto city = screenGlobals().MaincityUIC.lock();
  ASSERT_TRUE(city && city->getControler());
  auto bar = city->getControler()->uiResMenu.lock();
  ASSERT_TRUE(bar && bar->getWidget());
  auto shown = [&](const char* name) {
    auto* t = bar->getWidget()->seekByNameAs<engine::ui::Text>(name);
    return t ? t->getString() : std::string("<none>");
  };
  EXPECT_EQ(shown("coinNum"), "300");
  EXPECT_EQ(shown("goldNum"), "150");
  // Only the current value is pinned; the maximum after the slash is left open.
  EXPECT_EQ(shown("vitNum").substr(0, 3), "50/");
  // No frame runs between the change and the checks below, so the bar has to follow the record at
  // once and not on its next drawing.
  Player->setCoin(301);
  Player->setGold(149, false);
  EXPECT_EQ(shown("coinNum"), "301");
  EXPECT_EQ(shown("goldNum"), "149");
  for (const auto& line : logs.lines()) {
    EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    EXPECT_EQ(line.find(kSid), std::string::npos) << line;
  }
}

// A time of 0 and a missing time count alike as never played, so neither zone 3 nor zone 4
// displaces the pick made ahead of the login.
TEST_F(LoginRoad, PlayersWithoutATimeLeaveTheNewZonePickAndNoUsableZoneEndsTheFlow) {
  ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
  ASSERT_NO_FATAL_FAILURE(toZoneEntry(nlohmann::json::array({{{"ZoneID", 3}, {"MTime", 0}}, {{"ZoneID", 4}}})));
  EXPECT_EQ(c()->severID(), 5);  // the only new zone

  // A second client in the same test: the old one has to be gone and the kit's state emptied
  // before start, or panels of the first run would be found by the checks of the second.
  client.reset();
  resetUiKitState();
  ASSERT_NO_FATAL_FAILURE(start(
      {{"ErrCode", 0}, {"AllZone", nlohmann::json::array({{{"ZoneID", "x"}, {"Port", 1}}, {{"ZoneID", 2}}})}}));
  ASSERT_TRUE(until([&] { return logs.contains("no usable zone"); }));
  // Nothing signals that a panel will not come. The network gets a moment to run first, so that
  // the null check means something.
  pumpFor();
  EXPECT_EQ(c()->loginPanel(), nullptr);
  EXPECT_TRUE(c()->allZone().empty());
}

// A notice's message wraps inside its panel, however long its line.
struct LongNotice : noticePanel {
  std::optional<std::string> text() const override {
    return "Network connection problem; please try to reconnect to the server of your zone";
  }
};

TEST_F(LoginRoad, ANoticeMessageWrapsInsideItsPanel) {
  ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
  auto notice = noticePanel::create<LongNotice>();
  ASSERT_TRUE(notice->show());
  runFor(0.5);
  auto* message = notice->img().getChildByName("message");
  ASSERT_NE(message, nullptr);
  auto& label = static_cast<BaseLabel*>(message)->label();
  // One line is about one font size high and two lines about twice that, so 1.5 parts a wrapped
  // text from a single line without pinning the line spacing.
  EXPECT_GT(label.getContentSize().height, label.getFontSize() * 1.5f);  // more than one line
  const engine::Size panel = notice->img().getContentSize();
  // Label and panel are compared in world space, as they sit at different levels of the tree and
  // may be scaled differently.
  const engine::Vec2 a = label.convertToWorldSpace({0, 0}),
                     b = label.convertToWorldSpace({label.getContentSize().width, label.getContentSize().height});
  const engine::Vec2 p0 = notice->img().convertToWorldSpace({0, 0}),
                     p1 = notice->img().convertToWorldSpace({panel.width, panel.height});
  EXPECT_GE(a.x, p0.x);
  EXPECT_LE(b.x, p1.x);
  EXPECT_GE(a.y, p0.y);
  EXPECT_LE(b.y, p1.y);
}

TEST_F(LoginRoad, AFailedLoginIsRetriedWithTheSameBody) {
  ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
  // A failed HTTP status, unlike a reply that cannot be read, leads to the connection notice,
  // whose OK sends the request again.
  uc.route("/login", orv::test::HttpRoute().withStatus(500));
  ASSERT_NO_FATAL_FAILURE(logIn());
  ASSERT_TRUE(until([&] { return notice<noticeConnectFail>() != nullptr; }));
  EXPECT_EQ(c()->zoneEntryPanel(), nullptr);
  // The good answers are set while the notice is still open, so the retry meets them.
  uc.answer("/login", {{"ErrCode", 0}, {"UserID", 501}, {"SID", kSid}});
  uc.answer("/getplayerlst", {{"ErrCode", 0}});
  notice<noticeConnectFail>()->ok();
  runFor(0.5);  // the notice shrinks away, then retries
  ASSERT_TRUE(until([&] { return c()->zoneEntryPanel() != nullptr; }));
  auto bodies = uc.requests("/login");
  ASSERT_EQ(bodies.size(), 2u);
  // The retry sends the body of the first attempt unchanged and does not build a new one from the
  // fields.
  EXPECT_EQ(bodies[0], bodies[1]);
  // No players: the last zone of the list.
  EXPECT_EQ(c()->severID(), 7);
}

// One client goes through the three cases in a row, so each failed login also has to leave the
// account panel fit for the next attempt.
TEST_F(LoginRoad, RepliesThatCannotBeReadShowPrompt53AndGoNoFurther) {
  ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
  ASSERT_NO_FATAL_FAILURE(waitForAccountPanel());
  const std::string expected = errorPromptText(53).value_or("?");
  struct Case {
    const char* what;
    std::function<void()> script;
  } cases[] = {
      {"not JSON", [&] { uc.answerRaw("/login", myencode("not json")); }},
      {"no ErrCode", [&] { uc.answer("/login", {{"UserID", 501}, {"SID", kSid}}); }},
      {"no SID", [&] { uc.answer("/login", {{"ErrCode", 0}, {"UserID", 501}}); }},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Closes the prompt of the previous case, which would otherwise end the wait below at once.
    PromptPanel::close();
    k.script();
    // The peer keeps the requests of the whole test, so the check is for one more than before and
    // not for a total.
    const size_t before = uc.requests("/login").size();
    c()->loginPanel()->setAccount("12345");
    c()->loginPanel()->setPassword(kPassword);
    c()->loginGame(*c()->loginPanel());
    ASSERT_TRUE(until([&] { return !PromptPanel::last().empty(); }));
    EXPECT_EQ(uc.requests("/login").size(), before + 1);
    EXPECT_EQ(lastPrompt(), expected);
    pumpFor();
    EXPECT_TRUE(uc.requests("/getplayerlst").empty());
    EXPECT_EQ(c()->zoneEntryPanel(), nullptr);
  }
}

TEST_F(LoginRoad, NoticeTypesTwoGoesOnOneAndThreeStop) {
  for (int type : {1, 2, 3}) {
    SCOPED_TRACE(type);
    // Each type gets a client of its own, because types 1 and 3 stop the flow for good and leave
    // no login panel to go on from.
    client.reset();
    resetUiKitState();
    ASSERT_NO_FATAL_FAILURE(start(zoneReply({{"NoticeType", type}, {"NoticeSubject", "S"}, {"NoticeContent", "C"}})));
    if (type == 2) {
      ASSERT_NO_FATAL_FAILURE(waitForAccountPanel());
    } else {
      ASSERT_TRUE(until([&] { return uc.requests("/getallzone").size() >= 1 && c(); }));
      pumpFor();
      EXPECT_EQ(c()->loginPanel(), nullptr);
      EXPECT_TRUE(c()->allZone().empty());
      // The version shown is the one in force, not an empty update's.
      ASSERT_NE(c()->versionLabel(), nullptr);
      EXPECT_EQ(c()->versionLabel()->getString(), getLangTxt("VER ") + config().BaseVersion.label());
    }
    // The tap on the confirm button swaps the notice for a second panel, which repeats the content
    // and offers leaving the game instead of going on.
    if (type == 1) {
      // Confirmed, the blocking notice leaves its text and a way out.
      auto* layout = notice<loginNoticeLayout>();
      ASSERT_NE(layout, nullptr);
      runFor(0.5);
      auto& b = layout->confirmBtn();
      tapNode(b);
      auto* blocked = notice<noticeBlocked>();
      ASSERT_NE(blocked, nullptr);
      EXPECT_NE(blocked->message().find("C"), std::string::npos);
      auto* title = blocked->sureBtn().seekByNameAs<engine::ui::Text>("title");
      ASSERT_NE(title, nullptr);
      EXPECT_EQ(title->getString(), getLangTxt("退出游戏"));
    }
  }
}

// The text "0" and the number 0 lead to different boxes, and a missing address to a third. An
// update needs a readable version and at least one whole KiB: 1023 bytes count as none, 1024 as 1.
TEST_F(LoginRoad, VersionDecision) {
  struct Case {
    const char* what;
    nlohmann::json extra;
    std::optional<std::string> box;  // the blocking box's text
    int updates;
  } cases[] = {
      {"MinVersion 0, with an address", {{"MinVersion", 0}, {"UpdateUrl", "https://store.example/x"}},
       "版本过低，请前往平台更新", 0},
      {"MinVersion \"0\", with an address", {{"MinVersion", "0"}, {"UpdateUrl", "https://store.example/x"}},
       "游戏变更，请前往更新", 0},
      {"MinVersion \"0\", no address", {{"MinVersion", "0"}}, "版本过低，请自行前往平台更新", 0},
      {"an update below 1 KiB", {{"CliVersion", 9.5}, {"UpdatePackSize", 1023}}, std::nullopt, 0},
      {"an update of 1 KiB", {{"CliVersion", 9.5}, {"UpdatePackSize", "1024"}}, std::nullopt, 1},
      {"a bad CliVersion", {{"CliVersion", "x"}, {"UpdatePackSize", 4096}}, std::nullopt, 0},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.what);
    client.reset();
    resetUiKitState();
    ASSERT_NO_FATAL_FAILURE(start(zoneReply(k.extra)));
    // Waits for whichever of the three outcomes comes first, so that a wrong decision fails at the
    // checks below and not by a time-out.
    ASSERT_TRUE(until([&] { return c() && (c()->versionBox() || c()->loginPanel() || c()->updateRuns() > 0); }));
    EXPECT_EQ(c()->updateRuns(), k.updates);
    if (k.box) {
      ASSERT_NE(c()->versionBox(), nullptr);
      EXPECT_EQ(c()->versionBox()->label().getText(), getLangTxt(*k.box));
      EXPECT_EQ(c()->loginPanel(), nullptr);
    } else {
      EXPECT_EQ(c()->versionBox(), nullptr);
    }
  }
  // The tester's flag forces the update.
  client.reset();
  resetUiKitState();
  // This reply announces no version, so the flag alone starts the update. The fixture's destructor
  // clears it again.
  loginGlobals().TESTUPFLAG = true;
  ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
  ASSERT_TRUE(until([&] { return c() && c()->updateRuns() > 0; }));
  EXPECT_EQ(c()->updateRuns(), 1);
}

TEST_F(LoginRoad, TheStoreAddressOpensOnlyWhenHttpsAndTheBoxLeavesTheGameEitherWay) {
  for (const char* url : {"https://store.example/orvane", "http://store.example/orvane", "market://details?id=x"}) {
    SCOPED_TRACE(url);
    client.reset();
    resetUiKitState();
    // The exit request is process-wide. Left over from the round before, it would satisfy the
    // check at the end of this one.
    clearExitRequest();
    ASSERT_NO_FATAL_FAILURE(start(zoneReply({{"MinVersion", 1}, {"UpdateUrl", url}})));
    std::vector<std::string> opened;
    // Takes the place of the real opener, so the address is only recorded. It is set anew in each
    // round, after the client of that round has started.
    DeviceBridgeM->setUrlOpener([&](const std::string& u) {
      opened.push_back(u);
      return true;
    });
    ASSERT_TRUE(until([&] { return c() && c()->versionBox(); }));
    // The box holds its buttons weakly; the lock keeps this one alive over the tap that closes the
    // box.
    auto b = c()->versionBox()->buttons().at(0).target.lock();
    ASSERT_TRUE(b);
    tapNode(*b);
    runFor(0.5);
    // The expected list has the address for https and is empty for the plain http and the market
    // scheme; the exit is requested in all three rounds.
    EXPECT_EQ(opened, std::string(url).rfind("https://", 0) == 0 ? std::vector<std::string>{url}
                                                                 : std::vector<std::string>{});
    EXPECT_TRUE(exitRequested());
    clearExitRequest();
  }
}

TEST_F(LoginRoad, AnIphoneBuildNewerThanTheCentresIsUnderReviewUnlessAnUpdateWasEverInstalled) {
  for (bool updated : {false, true}) {
    SCOPED_TRACE(updated);
    client.reset();
    resetUiKitState();
    // IsCheckVersion is session state and would carry over from the first round into the second.
    sessionGlobals() = SessionGlobals{};
    if (updated) {
      // An update of the shipped version, so nothing wipes it.
      ASSERT_TRUE(fs::makeDirectories(fs::joinPath(fs::writableDir(), "src")));
      // The version file and the file list are written by hand to look like an installed update.
      // Its version equals the shipped one, and it is present before the client starts.
      ASSERT_TRUE(fs::writeFileAtomic(fs::joinPath(fs::writableDir(), MyUpdate::kVersionFile),
                                      MyUpdate::upVersionLine(config().BaseVersion)));
      ASSERT_TRUE(fs::writeFileAtomic(fs::joinPath(fs::writableDir(), "haveUpFileLst"), "x"));
    }
    // 0.9 is below the shipped version, so this build is the newer one. The platform is set in the
    // hook because the decision falls while the zone list is being read.
    ASSERT_NO_FATAL_FAILURE(start(zoneReply({{"CliVersion", 0.9}, {"InCheckFlag", "1"}}),
                                  [] { DeviceBridgeM->setPlatform(platform::TargetPlatform::IPhone); }));
    ASSERT_NO_FATAL_FAILURE(waitForAccountPanel());
    // Expected true only in the round without an installed update.
    EXPECT_EQ(sessionGlobals().IsCheckVersion, !updated);
  }
}

// A zone list announcing 1.230 runs the update through its prompts; the new
// row shows without a restart and the notice's OK goes on to the login.
TEST_F(LoginRoad, AnAnnouncedVersionUpdatesThroughThePromptsAndTheLoginGoesOn) {
  // Its destructor also runs when an assertion leaves the test early, so changed tables and texts
  // do not reach later tests.
  struct Restore {
    ~Restore() {
      props::resetTableSets();
      reloadLangM();
    }
  } restore;
  const double oldHp = props::heroprop().getProp(1)->HP;
  auto hero = nlohmann::json::parse(*fs::readResource("res/props/heroprop.json"));
  // Rows are plain arrays, so the place of HP is looked up in the column list instead of being
  // assumed.
  std::size_t hpCol = 0;
  for (std::size_t i = 0; i < hero["columns"].size(); ++i)
    if (hero["columns"][i]["name"] == "HP") hpCol = i;
  hero["rows"][0][hpCol] = oldHp + 1;
  const std::string heroText = hero.dump();
  // The path uses the version's three-decimal label: the 1.23 of the reply is asked for as 1.230.
  uc.route("/cliup/1.230/fileLst",
           orv::test::HttpRoute().withBody(
               nlohmann::json{{"totalSize", heroText.size()},
                              {"fileLst",
                               {{{"Path", "res/props"},
                                 {"File", "heroprop.json"},
                                 {"MD5", platform::md5Hex(heroText)},
                                 {"FileSize", heroText.size()}}}}}
                   .dump()));
  uc.route("/cliup/1.230/res/props/heroprop.json", orv::test::HttpRoute().withBody(heroText));
  auto press = [&](engine::ui::Button& b) {
    runFor(0.3);
    tapNode(b);
  };
  // The first round stops at the second prompt, with the warning about mobile data; the second
  // runs the whole update. Both use the same writable folder, so the first must install nothing.
  for (bool wifi : {false, true}) {
    SCOPED_TRACE(wifi);
    ASSERT_NO_FATAL_FAILURE(start(zoneReply({{"CliVersion", 1.23}, {"UpdatePackSize", 4096}}),
                                  [wifi] { DeviceBridgeM->device().setOnWifi(wifi); }));
    ASSERT_TRUE(until([&] { return notice<inforUpdate>() != nullptr; }));
    // The size shown is the total of the file list, not the 4096 the zone reply announced.
    EXPECT_NE(notice<inforUpdate>()->shownText().find(updateSizeText(heroText.size())), std::string::npos);
    ASSERT_NE(c()->updateBar(), nullptr);
    press(notice<inforUpdate>()->sureBtn());
    ASSERT_TRUE(until([&] { return notice<inforIsWifi>() != nullptr; }));
    EXPECT_EQ(notice<inforIsWifi>()->shownText().find(getLangTxt("消耗流量")) != std::string::npos, !wifi);
    if (!wifi) {
      client.reset();  // cancel leaves the game; the next round confirms
      resetUiKitState();
      continue;
    }
    press(notice<inforIsWifi>()->sureBtn());
    ASSERT_TRUE(until([&] { return notice<noticeUpdateSuccess>() != nullptr; }));
    EXPECT_EQ(c()->updateBar()->dlData()->getString(), "    100 %");
    frame(0);
    // The new row is in force before the success notice is confirmed and without a restart.
    EXPECT_EQ(props::heroprop().getProp(1)->HP, oldHp + 1);
    EXPECT_EQ(MyUpdate::readUpVersion(), Version::fromThousandths(1230));
    EXPECT_EQ(c()->versionLabel()->getString(), getLangTxt("VER ") + "1.230");
    runFor(0.3);
    ASSERT_FALSE(notice<noticeUpdateSuccess>()->closing());
    int reloads = 0;
    // Counts how often the content is read again after OK. The listener holds a reference to the
    // local counter and is removed by its number before that goes out of scope.
    const int counter = addContentReloadListener([&reloads] { ++reloads; });
    // A weak reference to the current screen. Its expiry later proves that the login runs on a new
    // screen and not on the old one refreshed.
    const auto updatedScreen = loginGlobals().LOGIN_UIC;
    press(notice<noticeUpdateSuccess>()->sureBtn());
    runFor(0.3);  // the notice shrinks away; the content is read again
    EXPECT_EQ(reloads, 1);
    removeContentReloadListener(counter);
    // The login starts over on the new content: a new screen, no update bar,
    // the updated row still in force, and no second update.
    runFor(3.0);  // the scene fades over and its start-up notice fades
    ASSERT_TRUE(until([&] { return updatedScreen.expired() && c() && c()->loginPanel(); }));
    EXPECT_EQ(c()->updateBar(), nullptr);
    EXPECT_EQ(props::heroprop().getProp(1)->HP, oldHp + 1);
    runFor(0.5);
    // The zone reply still announces 1.230, now the installed version, so no update is offered a
    // second time.
    EXPECT_EQ(notice<inforUpdate>(), nullptr);
  }
}

// The update screens as a player sees them, drawn in pixels: the download
// bar and then the install bar at 40 %, each filled over two fifths of its
// track and no further, with its own text (ORVANE_SHOT_DIR keeps the pictures).
class LoginRoadShot : public LoginRoad {
 protected:
  // Turns on real pixels at 1136 by 640 and puts real glyphs in place before any screen is built;
  // the rest of the fixture works as in LoginRoad.
  LoginRoadShot() : LoginRoad(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  // Along the bar's middle row: where the fill's colour gives way to the
  // track's, as a share of the fill's width. The two must differ.
  static double filledShare(const engine::Image& shot, const UpdateDownload& bar) {
    const engine::Vec2 left = bar.load()->convertToWorldSpace({0, bar.load()->getContentSize().height / 2});
    const int width = static_cast<int>(bar.load()->getContentSize().width);
    // World coordinates count upwards from the bottom and image rows downwards from the top, so y
    // is taken from the image's height.
    const int x0 = static_cast<int>(left.x), y = shot.height - static_cast<int>(left.y);
    auto at = [&](int x) { return shot.pixel(x, y).value_or(engine::Color4B{}); };
    // The samples are taken at a tenth and at nine tenths of the width, so this works only for a
    // fill that ends between the two.
    const engine::Color4B fill = at(x0 + width / 10), track = at(x0 + width * 9 / 10);
    EXPECT_NE(fill, track);
    int end = x0 + width / 10;
    while (end < x0 + width && at(end + 1) != track) ++end;
    // `end` is the last pixel before the track's colour starts. With a width of 200 and the fill's
    // last pixel at x0 + 79, this gives 80 / 200 = 0.4.
    return static_cast<double>(end + 1 - x0) / width;
  }
  void keep(const engine::Image& shot, const char* name) {
    if (const char* dir = std::getenv("ORVANE_SHOT_DIR")) engine::writePng(shot, std::string(dir) + "/" + name);
  }
};

TEST_F(LoginRoadShot, TheUpdateBarsAtFortyPercent) {
  const std::string text(4096, 'x');
  uc.route("/cliup/1.230/fileLst",
           orv::test::HttpRoute().withBody(nlohmann::json{{"totalSize", text.size()},
                                                          {"fileLst",
                                                           {{{"Path", "res/props"},
                                                             {"File", "notes.txt"},
                                                             {"MD5", platform::md5Hex(text)},
                                                             {"FileSize", text.size()}}}}}
                                               .dump()));
  ASSERT_NO_FATAL_FAILURE(start(zoneReply({{"CliVersion", 1.23}, {"UpdatePackSize", 4096}})));
  ASSERT_TRUE(until([&] { return notice<inforUpdate>() != nullptr; }));
  UpdateDownload* download = c()->updateBar();
  ASSERT_NE(download, nullptr);
  // Takes the prompt away without answering it: the update does not go on by itself and nothing
  // covers the bar.
  notice<inforUpdate>()->removeFromParent();
  // The total comes first, then the part done: 40 of 100.
  download->setData(100, 40);
  runFor(0.5);
  auto shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  keep(*shot, "update_download_40.png");
  EXPECT_EQ(download->dlData()->getString(), "    40 %");
  // One hundredth of the bar's width allows for the rounding of the fill to whole pixels.
  EXPECT_NEAR(filledShare(*shot, *download), 0.4, 0.01);

  auto install = UpdateInstall::create();
  // The install bar goes to the same parent and depth, and the download bar is hidden, so that the
  // pixels measured belong to the new bar alone.
  download->getParent()->addChild(install, download->getLocalZOrder());
  download->setVisible(false);
  install->setData(100, 40);
  runFor(0.1);
  shot = director->readLastFrame();
  ASSERT_TRUE(shot);
  keep(*shot, "update_install_40.png");
  EXPECT_NE(install->desc()->getString(), download->desc()->getString());
  EXPECT_NEAR(filledShare(*shot, *install), 0.4, 0.01);
}

// The account panel and the zone entry panel in one language: each line
// they show (a field's hint and the agreement's line of the Chinese build
// among them) stands inside its panel and clear of the others.
class LoginPanelsShot : public LoginRoadShot {
 protected:
  void expectInside(engine::Node& panel, const char* shot) {
    runFor(0.6);  // the panel has popped in
    auto frame = director->readLastFrame();
    ASSERT_TRUE(frame);
    keep(*frame, shot);
    const engine::Rect box = orv::test::worldBox(panel);
    const auto texts = orv::test::shownTexts(panel);
    ASSERT_FALSE(texts.empty());
    for (size_t i = 0; i < texts.size(); ++i) {
      // A text with no visible height takes no part in the check of the borders.
      const engine::Rect a = orv::test::seenBox(*texts[i]);
      if (a.size.height <= 0) continue;
      EXPECT_GE(a.minX(), box.minX() - 1) << texts[i]->getString();
      EXPECT_LE(a.maxX(), box.maxX() + 1) << texts[i]->getString();
      EXPECT_GE(a.minY(), box.minY() - 1) << texts[i]->getString();
      EXPECT_LE(a.maxY(), box.maxY() + 1) << texts[i]->getString();
      // Each pair is compared once, as the inner loop starts behind the outer one.
      for (size_t j = i + 1; j < texts.size(); ++j)
        EXPECT_FALSE(orv::test::drawnOver(a, orv::test::seenBox(*texts[j])))
            << "\"" << texts[i]->getString() << "\" over \"" << texts[j]->getString() << "\"";
    }
  }
  void inLanguage(const char* language) {
    // Starts from the settings in force, which hold the peer's addresses, and changes the language
    // only. This has to happen before start, since the screens take their texts as they are built.
    BuildConfig b = config();
    b.ORVANE_LANGUAGE = language;
    ScopedBuildConfig scoped(b);
    ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
    ASSERT_NO_FATAL_FAILURE(waitForAccountPanel());
    const std::string lang = language;
    // The account panel is measured before the login, as the step to the zone entry takes it off
    // the screen.
    ASSERT_NO_FATAL_FAILURE(expectInside(*c()->loginPanel(), ("login_account_panel_" + lang + ".png").c_str()));
    ASSERT_NO_FATAL_FAILURE(toZoneEntry());
    ASSERT_NO_FATAL_FAILURE(expectInside(*c()->zoneEntryPanel(), ("login_zone_panel_" + lang + ".png").c_str()));
    // The way back to the account panel shows the kit's back arrow, not a
    // bare button face.
    EXPECT_EQ(c()->zoneEntryPanel()->backBtn().getNormalTexture().name, PanelBackButton::kPicture);
  }
};

TEST_F(LoginPanelsShot, TheirLinesStandInsideThePanelsInEnglish) { inLanguage("en"); }
TEST_F(LoginPanelsShot, TheirLinesStandInsideThePanelsInChinese) { inLanguage("cn"); }

TEST_F(LoginRoad, AnAndroidLoginWaitsForTheExpansionFileOfItsVersion) {
  BuildConfig b = uc.config();
  b.NeedCkGooglePlayObbFlag = true;
  ScopedBuildConfig obb(b);
  struct Case {
    const char* what;
    std::optional<std::string> record;  // the record file's text
    std::optional<int> versionCode;     // getVersionCode's answer; none: the call fails
    bool waits;
  } cases[] = {
      {"first start", std::nullopt, 7, true},
      {"the same code", "7", 7, false},
      {"another code", "6", 7, true},
      {"the code call fails", "7", std::nullopt, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    client.reset();
    resetUiKitState();
    // The rounds share one writable folder, so the record of the last one has to go for "first
    // start" and "another code" to mean what they say.
    fs::removeFile(fs::joinPath(fs::writableDir(), kObbRecordFile));
    if (k.record) {
      ASSERT_TRUE(fs::writeFileAtomic(fs::joinPath(fs::writableDir(), kObbRecordFile), *k.record));
    }
    // Counted before the start, because the peer remembers the requests of every round.
    const std::size_t zoneAsks = uc.requests("/getallzone").size();
    int downloads = 0;
    ASSERT_NO_FATAL_FAILURE(start(zoneReply(), [&] {
      DeviceBridgeM->setPlatform(platform::TargetPlatform::Android);
      auto& phone = DeviceBridgeM->phone();
      phone.setHandler("AppActivity", "getVersionCode", [&k](const nlohmann::json&) {
        // A default result stands for a failed call. Without a code to compare, even a matching
        // record does not let the login go on.
        return k.versionCode ? platform::BridgeResult{true, *k.versionCode} : platform::BridgeResult{};
      });
      phone.setHandler("AppActivity", "checkDownloadObbFile", [&downloads](const nlohmann::json&) {
        ++downloads;
        return platform::BridgeResult{true, true};
      });
    }));
    pumpFor();
    EXPECT_EQ(downloads, k.waits ? 1 : 0);
    EXPECT_EQ(obbLoading() != nullptr, k.waits);
    // While the expansion file is outstanding, no zone list is asked for; the login resumes only
    // after the unpack has been reported.
    EXPECT_EQ(uc.requests("/getallzone").size() > zoneAsks, !k.waits);
  }
  // Waiting: a failed unpack shows the phone's code; a good one records its
  // code and asks for the zones.
  onUnZipObbFileNotFound(12);
  // The steps from here on need the client of the last case, which is still waiting. Reordering
  // the cases so that a non-waiting one comes last would break them.
  ASSERT_NE(notice<noticeUpdateSuccess>(), nullptr);
  EXPECT_EQ(notice<noticeUpdateSuccess>()->message(), getLangTxt("解压扩展数据失败,请重新打开游戏再试试") + "(12)");
  const std::size_t zoneAsks = uc.requests("/getallzone").size();
  // The phone's own code reports through the bridge, by name.
  ASSERT_TRUE(DeviceBridgeM->phone().deliver("onUnZipObbFileOk", nlohmann::json::array({"7"})));
  // The code handed over by the phone becomes the record, so the next start with code 7 does not
  // wait.
  EXPECT_EQ(fs::readFile(fs::joinPath(fs::writableDir(), kObbRecordFile)), "7");
  EXPECT_EQ(obbLoading(), nullptr);
  ASSERT_TRUE(until([&] { return uc.requests("/getallzone").size() > zoneAsks; }));
}

// The tester panel exists only in builds with the tester back doors.
#ifdef ORVANE_DEV_TOOLS
TEST_F(LoginRoad, TheTesterPanelOpensOnNineQuickCornerTapsAndRunsItsCommands) {
  // Both codes are in place before the client starts and are known to this test only, so no local
  // file of secrets is needed.
  ScopedLocalSecrets secrets(LocalSecrets::fromText(
      R"({"TesterSkipGuideCode": "ab", "TesterTestServerCode": "cd"})", "test secrets"));
  ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
  ASSERT_NO_FATAL_FAILURE(waitForAccountPanel());
  auto* panel = dynamic_cast<InternalUpdataTest*>(c()->testerPanel());
  ASSERT_NE(panel, nullptr);
  const engine::Size screen = screenSize();
  // A control under the top-left corner.
  int under = 0;
  // Covers the same corner as the hidden tap area. It shows that counting the taps does not take
  // them away from the controls beneath.
  auto below = engine::ui::Layout::create();
  below->setContentSize({100, 100});
  below->setPosition(0, screen.height - 100);
  below->setTouchEnabled(true);
  below->addTouchEventListener([&under](engine::ui::Widget&, engine::ui::TouchEventType t) {
    if (t == engine::ui::TouchEventType::Ended) ++under;
  });
  loginLayer()->addChild(below, 1);
  auto topLeft = [&](int n) {
    for (int i = 0; i < n; ++i) {
      tap(50, screen.height - 50);
      runFor(0.2);
    }
  };
  // Eight quick taps, a pause and a ninth do not open the box: the pause has broken the row.
  topLeft(8);
  runFor(1.0);
  topLeft(1);
  EXPECT_EQ(panel->openBox(), nullptr);
  panel->resetClick();
  topLeft(4);
  // A tap in another place breaks the row as well: four, one elsewhere and four more make nine
  // taps but do not count as nine in the corner.
  tap(screen.width - 50, 50);
  runFor(0.2);
  topLeft(4);
  EXPECT_EQ(panel->openBox(), nullptr);
  panel->resetClick();
  under = 0;
  topLeft(9);
  auto box = panel->openBox();
  ASSERT_NE(box, nullptr);
  // All nine taps also reached the control below, the one that opened the box included.
  EXPECT_EQ(under, 9);

  // Typing is cut at 30 characters; an empty text keeps the box open.
  box->editBox().setText(std::string(31, '1'));
  // Called directly with the name of the change event, as the edit box would do while someone
  // types: 31 characters are cut to 30.
  box->limitImputLen("changed");
  EXPECT_EQ(box->editBox().getText(), std::string(30, '1'));
  panel->runCommand(*box, "");
  EXPECT_TRUE(logs.contains("toast: " + getLangTxt("请输入测试热更版本号")));
  panel->runCommand(*box, "1.2x");
  // "1.2x" is neither a code nor a readable version, so it leaves the flag alone.
  EXPECT_FALSE(loginGlobals().TESTUPFLAG);

  // The test server: the open connection goes first, then the test address.
  ASSERT_TRUE(until([&] { return peer.hasClient(); }));
  // The wait above makes sure that a connection exists; otherwise its closing, checked below,
  // would prove nothing.
  panel->runCommand(*box, "cd");
  EXPECT_TRUE(testZone().TestZoneFlag);
  EXPECT_EQ(testZone().TestZoneIP, "127.0.0.1");
  EXPECT_EQ(testZone().TestZonePort, 33999);
  ASSERT_TRUE(until([&] { return !peer.hasClient(); }));
  panel->runCommand(*box, "ab");
  EXPECT_TRUE(sessionGlobals().IsSkipGuideF);

  // The installed version still forces the update.
  const int runs = c()->updateRuns();
  panel->runCommand(*box, MyUpdate::readUpVersion().value_or(config().BaseVersion).label());
  EXPECT_TRUE(loginGlobals().TESTUPFLAG);
  EXPECT_EQ(c()->updateRuns(), runs + 1);
}

TEST_F(LoginRoad, WithoutTesterCodesTwoLettersAreNotConfigured) {
  ScopedLocalSecrets none{LocalSecrets{}};
  ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
  ASSERT_NO_FATAL_FAILURE(waitForAccountPanel());
  EXPECT_TRUE(logs.contains("tester codes not configured"));
  auto* panel = dynamic_cast<InternalUpdataTest*>(c()->testerPanel());
  ASSERT_NE(panel, nullptr);
  auto box = InternalUpdataTestEditBox::create();
  // Cleared so that only lines written by the command itself can satisfy the check.
  logs.clear();
  // Without configured codes, two letters get a toast and change neither flag; they are not taken
  // for a version either.
  panel->runCommand(*box, "qv");
  EXPECT_TRUE(logs.contains("toast: not configured"));
  EXPECT_FALSE(loginGlobals().TESTUPFLAG);
  EXPECT_FALSE(sessionGlobals().IsSkipGuideF);
}

#endif  // ORVANE_DEV_TOOLS

TEST_F(LoginRoad, ANewerShippedPackageWipesTheUpdateAndShowsItsVersion) {
  BuildConfig b = uc.config();
  b.BaseVersion = Version::fromThousandths(1200);
  ScopedBuildConfig newer(b);
  const std::string versionFile = fs::joinPath(fs::writableDir(), MyUpdate::kVersionFile);
  ASSERT_TRUE(fs::makeDirectories(fs::joinPath(fs::writableDir(), "src")));
  // The installed update is 1.100 and the shipped package 1.200. The older update must go, or its
  // files would hide the newer content.
  ASSERT_TRUE(fs::writeFileAtomic(versionFile, MyUpdate::upVersionLine(Version::fromThousandths(1100))));
  ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
  ASSERT_NO_FATAL_FAILURE(waitForAccountPanel());
  EXPECT_FALSE(fs::isFile(versionFile));
  EXPECT_EQ(c()->versionLabel()->getString(), getLangTxt("VER ") + "1.200");
}

TEST_F(LoginRoad, APlayerIdThatIsNoNumberSendsNothingAndFreesTheButton) {
  ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
  ASSERT_NO_FATAL_FAILURE(toZoneEntry());
  // The reply has a good ErrCode but an id that cannot be used, so the failure shows only when the
  // id is read.
  uc.answer("/selzone", {{"ErrCode", 0}, {"PlayerID", "x"}});
  ASSERT_NO_FATAL_FAILURE(pressEnter());
  ASSERT_TRUE(until([&] { return !PromptPanel::last().empty(); }));
  EXPECT_EQ(lastPrompt(), errorPromptText(53).value_or("?"));
  pumpFor();
  EXPECT_TRUE(peer.framesNamed("msgid_P_ENTERGS_REQ").empty());
  // The button was locked by the tap. Without this release the player could not try again.
  EXPECT_TRUE(c()->zoneEntryPanel()->enterBtn().isTouchEnabled());
}

TEST_F(LoginRoad, OneEnterRequestPerAttemptWhateverTheConnectionEvents) {
  // Zone 4 lives on a server of its own, so entering it needs a new connection.
  ASSERT_NO_FATAL_FAILURE(start(zoneReply(nlohmann::json::object(), peer2.port())));
  ASSERT_NO_FATAL_FAILURE(toZoneEntry(nlohmann::json::array({{{"ZoneID", 4}, {"MTime", 9}}})));
  uc.answer("/selzone", {{"ErrCode", 0}, {"PlayerID", 9001}});
  // The peer takes the request but sends no answer, so the attempt stays open while a second
  // connection event arrives.
  peer2.drop("msgid_P_ENTERGS_REQ");
  ASSERT_NO_FATAL_FAILURE(pressEnter());
  ASSERT_TRUE(until([&] { return !peer2.framesNamed("msgid_P_ENTERGS_REQ").empty(); }));
  // The listener for the new connection is gone as soon as it has sent the request. The event
  // posted by hand below would otherwise send a second one.
  EXPECT_FALSE(c()->establishListening());
  ObjNotificationM->postEvent(ESTABLISH);
  pumpFor();
  EXPECT_EQ(peer2.framesNamed("msgid_P_ENTERGS_REQ").size(), 1u);
}

TEST_F(LoginRoad, EnterGameErrorsAndTheSecondAttempt) {
  ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
  ASSERT_NO_FATAL_FAILURE(toZoneEntry());
  uc.answer("/selzone", {{"ErrCode", 0}, {"PlayerID", 9001}});
  // Answers the box through its first button. The assertions leave the lambda only, hence the
  // wrapper at each call; the pumping afterwards lets the button's action take effect.
  auto clickBox = [&] {
    auto* box = c()->enterGameBox();
    ASSERT_NE(box, nullptr);
    auto b = box->buttons().at(0).target.lock();
    ASSERT_TRUE(b);
    tapNode(*b);
    pumpFor();
  };

  // 16: the box, then the enter button takes touches again.
  peer.answer("msgid_P_ENTERGS_REQ", "msgid_P_ENTERGS_ACK", R"({"ErrCode":16})");
  ASSERT_NO_FATAL_FAILURE(pressEnter());
  ASSERT_TRUE(until([&] { return c()->enterGameBox() != nullptr; }));
  EXPECT_EQ(c()->enterGameBox()->label().getText(), errorOwnText(16).value_or(getLangTxt(kUnknownErrorText)));
  // The enter button stays locked as long as the box is open and is released by the box's button,
  // not by the arrival of the error.
  EXPECT_FALSE(c()->zoneEntryPanel()->enterBtn().isTouchEnabled());
  ASSERT_NO_FATAL_FAILURE(clickBox());
  EXPECT_TRUE(c()->zoneEntryPanel()->enterBtn().isTouchEnabled());

  // 98: back to the account panel.
  peer.answer("msgid_P_ENTERGS_REQ", "msgid_P_ENTERGS_ACK", R"({"ErrCode":98})");
  ASSERT_NO_FATAL_FAILURE(pressEnter());
  // The peer still holds the first request, so the second attempt is recognised by a count of 2.
  ASSERT_TRUE(until([&] { return peer.framesNamed("msgid_P_ENTERGS_REQ").size() == 2 && c()->enterGameBox(); }));
  const std::string text = c()->enterGameBox()->label().getText();
  const std::string tail = getLangTxt("，") + getLangTxt("点击确定返回登录");
  ASSERT_GE(text.size(), tail.size());
  // Only the end of the text is pinned, since the first part depends on the error's own wording.
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  ASSERT_NO_FATAL_FAILURE(clickBox());
  EXPECT_EQ(c()->zoneEntryPanel(), nullptr);
  ASSERT_NE(c()->loginPanel(), nullptr);
  EXPECT_TRUE(c()->loginPanel()->isVisible());

  // The same handler serves the next attempt, which succeeds.
  ASSERT_NO_FATAL_FAILURE(toZoneEntry());
  peer.answer("msgid_P_ENTERGS_REQ", "msgid_P_ENTERGS_ACK", orv::test::testDataText("entergame_minimal.json"));
  ASSERT_NO_FATAL_FAILURE(pressEnter());
  ASSERT_TRUE(until([&] { return ModM && !ModM->lastInitSteps().empty(); }));
}

TEST(AccountRow, ShortNamesCountWideCharactersTwice) {
  struct Case {
    std::string name, shown;
  } cases[] = {
      {"abcdefghijk", "abcdefghijk"},
      {"abcdefghijkl", "abcdefghijk..."},
      {"abcdefghijklmno", "abcdefghijk..."},
      {"\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80",
       "\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80..."},
      {"abcdefghi\xEF\xBC\xA1", "abcdefghi\xEF\xBC\xA1"},    // a full-width A: width 11
      {"abcdefghij\xEF\xBC\xA1", "abcdefghij\xEF\xBC\xA1..."},  // width 12
  };
  // A name wider than 11 is cut after the character that reaches or passes 11. Six wide characters
  // have a width of 12; the fifth stands at 10 and the sixth passes the limit, so all six stay and
  // the dots are still added.
  for (auto& k : cases) EXPECT_EQ(accountLayout::GetShortName(k.name, 11, 11), k.shown) << k.name;
}

TEST_F(LoginRoad, TheRememberedAccountsDropDownShrinksAsAccountsGo) {
  ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
  ASSERT_NO_FATAL_FAILURE(waitForAccountPanel());
  ASSERT_TRUE(GameDataM->setState(GAMEDATA_SLOT_ACCOUNTS));
  for (int i = 1; i <= 5; ++i) GameDataM->saveIDNode(AccountRecord{"1000" + std::to_string(i), "pw" + std::to_string(i), 5});
  // The accounts were saved after the login screen had opened, so the first one is read again and
  // the panel rebuilt to show them.
  c()->getFirstCacheUser();
  c()->initLogin();
  auto* panel = dynamic_cast<loginSelectAccount*>(c()->loginPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->accountText()->getString(), "10005");  // the newest first
  EXPECT_EQ(panel->getPassword(), "pw5");
  EXPECT_FALSE(panel->dropDownOpen());
  // The height is the same for five accounts as for the three left below, so it stops growing at
  // some point and the list scrolls.
  EXPECT_EQ(panel->dropDownBackground()->getContentSize().height, 160);
  ASSERT_EQ(panel->dropDownList()->getItemCount(), 5u);
  auto row = [&](size_t i) { return static_cast<accountLayout*>(panel->dropDownList()->getItem(i)); };
  // Deletes the first row each time, because the remaining rows move up.
  row(0)->deleteAccount();
  row(0)->deleteAccount();
  EXPECT_EQ(panel->dropDownBackground()->getContentSize().height, 160);  // three rows
  EXPECT_EQ(panel->accountText()->getString(), "10005");  // what is shown stays
  // The bound of three keeps a row that refuses to go from turning this into an endless loop.
  for (int i = 0; i < 3 && panel->dropDownList()->getItemCount() > 0; ++i) row(0)->deleteAccount();
  EXPECT_EQ(panel->dropDownList()->getItemCount(), 0u);
  // Even with no account left, the drop-down keeps the height of one row.
  EXPECT_EQ(panel->dropDownBackground()->getContentSize().height, 40);
  EXPECT_TRUE(GameDataM->accounts().empty());
  // The other-account row: an empty account panel with a back arrow.
  ObjNotificationM->postEvent(LOGIN_OTHER_ACCOUNT);
  ASSERT_NE(c()->loginPanel(), nullptr);
  EXPECT_EQ(dynamic_cast<loginSelectAccount*>(c()->loginPanel()), nullptr);
  EXPECT_NE(c()->loginPanel()->backArea(), nullptr);
}

TEST_F(LoginRoad, TypingAnAccountPutsTheDefaultPasswordAndAQuickAccountGoesFirst) {
  BuildConfig b = uc.config();
  b.DefaultPassword = "246810";
  ScopedBuildConfig withDefault(b);
  ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
  ASSERT_NO_FATAL_FAILURE(waitForAccountPanel());
  auto& box = c()->loginPanel()->accountBox();
  c()->loginPanel()->setPassword("typed");
  // The box takes inserted text only while it holds the input focus, so it is attached first.
  box.attachWithIME();
  // Typing by hand fires the edit event that puts the default password in; the password set just
  // before is overwritten.
  box.insertText("7");
  EXPECT_EQ(c()->loginPanel()->getPassword(), "246810");

  ASSERT_TRUE(GameDataM->setState(GAMEDATA_SLOT_ACCOUNTS));
  GameDataM->saveIDNode(AccountRecord{"old@x.com", "pw-old", std::nullopt});
  uc.answer("/quickreg", {{"ErrCode", 0}, {"UserName", "700001"}, {"Password", "qk-pass"}});
  c()->loginPanel()->quickReg();
  ASSERT_TRUE(until([&] { return c()->loginPanel()->quickResult() != nullptr; }));
  // The result shows the handed-out account in clear; its OK remembers it.
  auto* result = c()->loginPanel()->quickResult();
  EXPECT_EQ(result->shownUserID(), "700001");
  EXPECT_EQ(result->shownPw(), "qk-pass");
  // The handed-out account is not saved while the result is still showing: the list holds just the
  // old one.
  EXPECT_EQ(GameDataM->accounts().size(), 1u);
  // Closing the result is what saves the account and puts it at the front of the list.
  result->cancel();
  runFor(0.5);
  ASSERT_EQ(GameDataM->accounts().size(), 2u);
  EXPECT_EQ(GameDataM->accounts().front().userName, "700001");
  EXPECT_EQ(GameDataM->accounts().front().password, "qk-pass");
  // The login shows the handed-out account, remembered.
  auto* panel = dynamic_cast<loginSelectAccount*>(c()->loginPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getAccount(), "700001");
}

// A channel's plug-in that hands the login screen what the test gives it.
// Both links' words are hidden in this build: a finger on the blank spot
// where either stood starts no registration and opens no password services.
TEST_F(LoginRoad, TheHiddenSignUpAndPasswordLinksTakeNoFinger) {
  ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
  ASSERT_NO_FATAL_FAILURE(waitForAccountPanel());
  runFor(0.5);
  // The answer is prepared although no request is expected: a link that did take the finger would
  // then also show its result.
  uc.answer("/quickreg", {{"ErrCode", 0}, {"UserName", "700001"}, {"Password", "qk-pass"}});
  for (engine::ui::Widget* area : {&c()->loginPanel()->quickResArea(), &c()->loginPanel()->forgetArea()}) {
    SCOPED_TRACE(area->getName());
    const engine::Rect box = orv::test::worldBox(*area);
    // The area still has its size, so the tap below really lands on it and the test does not pass
    // for lack of a target.
    ASSERT_GT(box.size.width, 0);
    tap(box.minX() + box.size.width / 2, box.minY() + box.size.height / 2);
    // First real time for a request to reach the peer, then game time for a panel to open.
    pumpFor(0.3);
    runFor(0.3);
    EXPECT_TRUE(uc.requests("/quickreg").empty());
    EXPECT_EQ(c()->loginPanel()->quickResult(), nullptr);
    EXPECT_EQ(findNode<passwordSever>(c()->basePanel()), nullptr);
  }
}

struct TestChannel : ChannelPlugin {
  std::function<void(const ChannelLoginRecord&)> success;
  void init4first() override {}
  // Keeps the callback for the test to call later. It is empty until the login screen asks the
  // channel for a login, so waiting for it also shows that the screen has got that far.
  void init4Login(LoginControl, ChannelLoginCallbacks cb) override { success = std::move(cb.loginSuccess); }
};

TEST_F(LoginRoad, AChannelLoginSendsItsTextIdAndItsTokenAndAnEmptyNameIsIgnored) {
  auto plugin = std::make_unique<TestChannel>();
  // The raw pointer is taken before ownership moves to ZARConfig and is valid only while this
  // plug-in stays installed.
  TestChannel* channel = plugin.get();
  ZARConfig::install(std::move(plugin));
  struct Off {
    // The plug-in is process-wide; the destructor removes it even when an assertion ends the test
    // early.
    ~Off() { ZARConfig::install(nullptr); }
  } off;
  ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
  MenuM->clickLogin();  // a channel build opens it after the channel's first step
  ASSERT_TRUE(until([&] { return c() && channel->success; }));
  // An empty name and the text "0" both mean that the channel gave no account, and neither may
  // lead to a request.
  for (const char* name : {"", "0"}) {
    channel->success({"77", name, "tok-secret"});
    pumpFor();
    EXPECT_TRUE(uc.requests("/login").empty()) << name;
  }
  uc.answer("/login", {{"ErrCode", 0}, {"UserID", 880001}, {"SID", kSid}});
  uc.answer("/getplayerlst", {{"ErrCode", 0}});
  channel->success({"77", "880001", "tok-secret"});
  ASSERT_TRUE(until([&] { return c()->zoneEntryPanel() != nullptr; }));
  const auto login = uc.requests("/login").at(0);
  // A channel's id goes out as text, unlike the number 0 of a login without a channel.
  EXPECT_EQ(login["ChannelID"], "77");
  EXPECT_EQ(login["UserName"], "880001");
  EXPECT_EQ(login["Password"], "tok-secret");
  ASSERT_TRUE(GameDataM->setState(GAMEDATA_SLOT_ACCOUNTS));
  EXPECT_TRUE(GameDataM->accounts().empty());  // a channel's token is never remembered
  for (const auto& line : logs.lines()) EXPECT_EQ(line.find("tok-secret"), std::string::npos) << line;
}

// The store edition's plug-in: which of its logins the screen asked for.
struct StoreChannel : ChannelPlugin {
  // Each login call only counts itself and drops its callbacks, so no login completes and the
  // counters show just what the screen asked for.
  int weixin = 0, qq = 0, surno = 0, resets = 0;
  void init4first() override {}
  std::string moduleName() const override { return "app.ZAR.ZARSurno"; }
  void init4Login(LoginControl, ChannelLoginCallbacks) override { ++surno; }
  void init4Login_weixin(LoginControl, ChannelLoginCallbacks) override { ++weixin; }
  void init4Login_qq(LoginControl, ChannelLoginCallbacks) override { ++qq; }
  void resetAppstoreLogin() override { ++resets; }
};

TEST_F(LoginRoad, TheStoreEditionResumesItsRememberedLoginType) {
  // A fixed clock makes the ages in the table exact to the second.
  constexpr int64_t kNow = 1767225600;
  struct Case {
    const char* type;
    int64_t age;
    bool fromGame;
    int weixin, qq, resets;
    const char* marker;  // on the button of the type
  } cases[] = {
      {"weixin", 172800, false, 0, 0, 1, "上次登录方式"},
      {"weixin", 172799, false, 1, 0, 0, "当前登录方式"},
      {"qq", 999999, false, 0, 1, 0, "当前登录方式"},
      {"surno", 0, false, 0, 0, 0, "上次登录方式"},
      {"weixin", 0, true, 0, 0, 1, "上次登录方式"},
  };
  BuildConfig b = uc.config();
  b.AppStorePackge = true;
  ScopedBuildConfig store(b);
  struct Off {
    ~Off() { ZARConfig::install(nullptr); }
  } off;
  for (auto& k : cases) {
    SCOPED_TRACE(std::string(k.type) + " " + std::to_string(k.age) + (k.fromGame ? " from the game" : ""));
    client.reset();
    resetUiKitState();
    auto plugin = std::make_unique<StoreChannel>();
    StoreChannel* channel = plugin.get();
    ZARConfig::install(std::move(plugin));
    ASSERT_NO_FATAL_FAILURE(start(zoneReply(), [&] {
      // Replaces the way the login screen is made, so that it gets the fixed clock. It has to
      // happen in the hook, before the screen is first opened.
      MenuM->setController(menu_entry::Login, [](const Menu::ScreenArgs&) -> UIControllerPtr {
        return std::make_shared<UILoginController>(LoginDeps{nullptr, nullptr, [] { return kNow; }});
      });
      ASSERT_TRUE(GameDataM->setState(GAMEDATA_SLOT_COMMON));
      GameDataM->save("AppstoreLoginType", k.type);
      GameDataM->save("LoginTime", kNow - k.age);
    }));
    // Set after the start and right before the screen opens, in every round, so that no value
    // carries over.
    screenGlobals().ReturnLoginFlag = k.fromGame;
    MenuM->clickLogin();  // a channel build opens it after the channel's first step
    ASSERT_TRUE(until([&] { return c() && c()->storeButton("surno"); }));
    EXPECT_TRUE(loginGlobals().AppStorePackgeAndSWQ);
    EXPECT_EQ(channel->weixin, k.weixin);
    EXPECT_EQ(channel->qq, k.qq);
    EXPECT_EQ(channel->resets, k.resets);
    // The button says "current" in the rounds where a login was resumed and "last" in the others.
    EXPECT_EQ(c()->loginTypeMarker(k.type), getLangTxt(k.marker));
  }
}

TEST_F(LoginRoad, TheStoreEditionBackFromTheGameLogsSurnoInAgainAtOnce) {
  BuildConfig b = uc.config();
  b.AppStorePackge = true;
  ScopedBuildConfig store(b);
  ZARConfig::install(std::make_unique<StoreChannel>());
  struct Off {
    ~Off() { ZARConfig::install(nullptr); }
  } off;
  uc.answer("/login", {{"ErrCode", 0}, {"UserID", 501}, {"SID", kSid}});
  uc.answer("/getplayerlst", {{"ErrCode", 0}});
  ASSERT_NO_FATAL_FAILURE(start(zoneReply(), [&] {
    ASSERT_TRUE(GameDataM->setState(GAMEDATA_SLOT_COMMON));
    GameDataM->save("AppstoreLoginType", "surno");
  }));
  screenGlobals().ReturnLoginFlag = true;
  auto& g = sessionGlobals();
  // The values of the session before the return. They have to be set before clickLogin, which uses
  // them for the new login.
  g.UserID = 501;
  g.SID = "sid-before";
  g.ChannelID = "9";
  MenuM->clickLogin();
  ASSERT_TRUE(until([&] { return !uc.requests("/login").empty(); }));
  const auto login = uc.requests("/login").at(0);
  EXPECT_EQ(login["UserName"], "501");
  // The old session id takes the place of the password and the user id that of the name, so nobody
  // has to type anything.
  EXPECT_EQ(login["Password"], "sid-before");
  EXPECT_EQ(login["ChannelID"], "9");
  EXPECT_FALSE(c()->storeButton("surno")->isVisible());
}

// Gives position p of the list the id 100 + p, so a check can turn one into the other. No zone is
// new, so an account without players gets the last one.
nlohmann::json manyZones(size_t n, uint16_t port) {
  nlohmann::json all = nlohmann::json::array();
  for (size_t i = 1; i <= n; ++i)
    all.push_back({{"ZoneID", 100 + i}, {"ZoneName", "Z" + std::to_string(i)}, {"ZoneState", 1}, {"IsNew", 0},
                   {"IP", "127.0.0.1"}, {"Port", port}});
  return {{"ErrCode", 0}, {"AllZone", all}};
}

TEST_F(LoginRoad, TheZoneListPagesCountListPositionsFromTheTop) {
  struct Case {
    size_t zones;
    std::vector<std::pair<size_t, size_t>> pagesFromTop;  // after the own-teams page
  } cases[] = {{25, {{21, 25}, {11, 20}, {1, 10}}}, {11, {{11, 11}, {1, 10}}}};
  for (auto& k : cases) {
    SCOPED_TRACE(k.zones);
    client.reset();
    resetUiKitState();
    ASSERT_NO_FATAL_FAILURE(start(manyZones(k.zones, peer.port())));
    ASSERT_NO_FATAL_FAILURE(toZoneEntry());
    EXPECT_EQ(c()->severID(), static_cast<int64_t>(100 + k.zones));  // no players: the last zone
    // Built directly on the zone entry panel and not added to the scene; its page logic needs no
    // drawing.
    auto panel = severPanel::create(*c()->zoneEntryPanel());
    const auto& pages = panel->numList();
    auto top = panel->pageButtonsFromTop();
    ASSERT_EQ(top.size(), k.pagesFromTop.size() + 1);
    EXPECT_EQ(top[0], pages.back().button.get());
    EXPECT_FALSE(pages.back().floor);  // the own-teams page, selected first
    EXPECT_EQ(panel->selectDesc().getString(), getLangTxt("本账号拥有的战队"));
    // No team of the account yet: its page says so, and a zone page hides the line.
    ASSERT_NE(panel->emptyTeamsLine(), nullptr);
    EXPECT_TRUE(panel->emptyTeamsLine()->isVisible());
    EXPECT_EQ(panel->emptyTeamsLine()->getString(), getLangTxt(severPanel::kNoTeamText));
    for (size_t i = 0; i < k.pagesFromTop.size(); ++i) {
      // The page list runs from the bottom up and ends with the own-teams page. With 25 zones it
      // has four entries: index 3 is the own teams, 2 holds 21-25, 1 holds 11-20 and 0 holds 1-10.
      const size_t index = pages.size() - 2 - i;
      EXPECT_EQ(top[i + 1], pages[index].button.get());
      EXPECT_EQ(pages[index].floor, k.pagesFromTop[i].first);
      EXPECT_EQ(pages[index].ceil, k.pagesFromTop[i].second);
    }
    // The top block shows its last position first; unused slots go.
    const auto [floor, ceil] = k.pagesFromTop.front();
    panel->listBtnEvent(pages.size() - 2);
    EXPECT_FALSE(panel->emptyTeamsLine()->isVisible());
    for (size_t slot = 0; slot < 10; ++slot) {
      // For 21-25 the difference is 4, so slots 0 to 4 are used; slot 0 shows position 25, zone
      // 125, and slot 4 position 21.
      const bool used = slot <= ceil - floor;
      EXPECT_EQ(panel->severView()[slot]->isEnabled(), used) << slot;
      if (used) {
        EXPECT_EQ(panel->severView()[slot]->zone()->ZoneID, static_cast<int64_t>(100 + ceil - slot)) << slot;
      }
    }
  }
}

TEST_F(LoginRoad, ANewZoneInMaintenanceIsRecommendedAndItsRowSaysMaintenance) {
  nlohmann::json reply = zoneReply();
  // Two zones are new now, 5 and 7, and the later one in the list is picked although it is in
  // maintenance.
  reply["AllZone"][3]["IsNew"] = 1;  // zone 7, state 3
  ASSERT_NO_FATAL_FAILURE(start(reply, [] { MenuM->LOGINAGAIN = true; }));
  ASSERT_NO_FATAL_FAILURE(waitForAccountPanel());
  pumpFor();
  EXPECT_FALSE(peer.hasClient());  // a later login screen does not connect ahead
  ASSERT_NO_FATAL_FAILURE(toZoneEntry());
  ASSERT_EQ(c()->severID(), 7);
  // The same zone is described in two ways: being new wins on the entry panel, and its state wins
  // in the row of the list.
  EXPECT_EQ(c()->zoneEntryPanel()->severState().getString(), getLangTxt("推荐"));
  auto panel = severPanel::create(*c()->zoneEntryPanel());
  panel->listBtnEvent(0);  // the one page of positions 1-4
  ASSERT_TRUE(panel->severView()[0]->zone());
  // Rows run from the last position down: slot 0 is position 4, zone 7, and slot 3 is position 1,
  // zone 3.
  EXPECT_EQ(panel->severView()[0]->zone()->ZoneID, 7);
  EXPECT_EQ(panel->severView()[0]->state().getString(), getLangTxt("维护"));
  // A row's choice makes its zone the chosen one and closes the list.
  c()->setZoneListPanel(panel);
  // Posts the event that a row's tap stands for. The chosen zone has to reach the controller and
  // the session alike.
  ObjNotificationM->postEvent(LOGIN_SEL_ZONE, EventData{{"zone", zoneToJson(*panel->severView()[3]->zone())}});
  EXPECT_EQ(c()->severID(), 3);
  EXPECT_EQ(sessionGlobals().ZoneID, 3);
  EXPECT_EQ(c()->zoneListPanel(), nullptr);
}

// The table fixes which message wins when several things are wrong: empty fields, then the length
// of the password, then the difference of the two, and the account's form last.
TEST(LoginForms, ChecksRunInTheirOrder) {
  const std::string pw16(16, 'p'), pw17(17, 'p');
  // "@x.com1" has 7 bytes, so 29 letters make 36, the longest name a registration takes, and 30
  // make 37.
  const std::string mail36 = std::string(29, 'a') + "@x.com1", mail37 = std::string(30, 'a') + "@x.com1";
  ASSERT_EQ(mail36.size(), 36u);
  struct Case {
    const char* what;
    std::string account, pw, again;
    FormCheck registration, change;
  } cases[] = {
      {"all good", "a_b@x.com", "pw", "pw", FormCheck::Pass, FormCheck::Pass},
      {"16 bytes", "a_b@x.com", pw16, pw16, FormCheck::Pass, FormCheck::Pass},
      {"17 bytes beat a different confirmation", "a_b@x.com", pw17, "other", FormCheck::DiffPw2, FormCheck::DiffPw2},
      {"different", "a_b@x.com", "pw", "wp", FormCheck::DiffPw1, FormCheck::DiffPw1},
      {"empty confirmation", "a_b@x.com", "pw", "", FormCheck::NoneRes, FormCheck::Null},
      {"empty account", "", "pw", "pw", FormCheck::NoneRes, FormCheck::Null},
      {"no e-mail, passwords first", "12345", pw17, "pw", FormCheck::DiffPw2, FormCheck::DiffPw2},
      {"no e-mail", "12345", "pw", "pw", FormCheck::ErrorAcc1, FormCheck::ErrorAcc1},
      {"36 bytes", mail36, "pw", "pw", FormCheck::Pass, FormCheck::Pass},
      {"37 bytes", mail37, "pw", "pw", FormCheck::ErrorAcc2, FormCheck::Pass},
  };
  for (auto& k : cases) {
    EXPECT_EQ(checkRegistration(k.account, k.pw, k.again), k.registration) << k.what;
    // The change form's old password is given; its new one is `pw`.
    EXPECT_EQ(checkPasswordChange(k.account, "old", k.pw, k.again), k.change) << k.what;
  }
  // An empty new password with a filled confirmation: they differ.
  EXPECT_EQ(checkPasswordChange("a_b@x.com", "old", "", "pw"), FormCheck::DiffPw1);
  EXPECT_EQ(checkPasswordChange("a_b@x.com", "", "pw", "pw"), FormCheck::Null);
  EXPECT_EQ(checkBinding(""), FormCheck::EmptyEmail);
  EXPECT_EQ(checkBinding("abc"), FormCheck::EmailErr);
  EXPECT_EQ(checkBinding(mail37), FormCheck::ErrorAcc2);
  EXPECT_EQ(checkRecovery("a.b@x.com"), FormCheck::EmailErr);
  EXPECT_EQ(checkRecovery("a_b@x.com"), FormCheck::Pass);
}

TEST_F(LoginRoad, ARegistrationRemembersTheAccountAndTheLoginShowsIt) {
  ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
  ASSERT_NO_FATAL_FAILURE(waitForAccountPanel());
  c()->loginPanel()->resPanel();
  auto* form = findNode<registerAccount>(c()->basePanel());
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(c()->loginPanel()->blocker().isTouchEnabled());
  form->account().setText("new_1@x.com");
  // 17 bytes long and different from the confirmation: the length is reported first, as kind 2.
  form->pw().setText("pw17pw17pw17pw17p");
  form->againPw().setText("other");
  form->regAccount();
  EXPECT_NE(notice<noticeDiffPw>(), nullptr);
  EXPECT_EQ(notice<noticeDiffPw>()->kind(), 2);
  pumpFor();
  // A form that fails its checks sends nothing at all.
  EXPECT_TRUE(uc.requests("/reguser").empty());

  uc.answer("/reguser", {{"ErrCode", 0}, {"UserID", 777}});
  form->pw().setText("fresh-pw");
  form->againPw().setText("fresh-pw");
  form->regAccount();
  ASSERT_TRUE(until([&] { return notice<noticeResSuccess>() != nullptr; }));
  EXPECT_EQ(uc.requests("/reguser").at(0)["UserName"], "new_1@x.com");
  EXPECT_EQ(uc.requests("/reguser").at(0)["Password"], "fresh-pw");
  ASSERT_EQ(GameDataM->accounts().size(), 1u);
  EXPECT_EQ(GameDataM->accounts().front().userName, "new_1@x.com");
  // Success closes the form by itself, and the login below is rebuilt around the new account.
  EXPECT_EQ(findNode<registerAccount>(c()->basePanel()), nullptr);
  auto* panel = dynamic_cast<loginSelectAccount*>(c()->loginPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getAccount(), "new_1@x.com");
}

TEST_F(LoginRoad, APasswordChangeReplacesTheRememberedOneAndARecoveryKeepsItsForm) {
  ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
  ASSERT_NO_FATAL_FAILURE(waitForAccountPanel());
  ASSERT_TRUE(GameDataM->setState(GAMEDATA_SLOT_ACCOUNTS));
  GameDataM->saveIDNode(AccountRecord{"me_2@x.com", "old-pw", std::nullopt});
  // Saved second, so it stands at the front. The change below then has to move the first account
  // ahead of it as well as replace its password.
  GameDataM->saveIDNode(AccountRecord{"other@x.com", "o-pw", std::nullopt});
  c()->loginPanel()->forgetPassword();
  auto* menu = findNode<passwordSever>(c()->basePanel());
  ASSERT_NE(menu, nullptr);
  menu->changePassword();
  // Locked while the form is open, so a second form cannot be opened over it.
  EXPECT_FALSE(menu->changeBtn().isTouchEnabled());
  auto* change = findNode<passwordChange>(c()->basePanel());
  ASSERT_NE(change, nullptr);
  change->account().setText("12345");
  change->password().setText("old-pw");
  change->newPw().setText("new-pw");
  change->againPw().setText("new-pw");
  change->sendChgPw();
  ASSERT_NE(notice<noticeErrorAcc>(), nullptr);  // only after the passwords passed
  EXPECT_EQ(notice<noticeErrorAcc>()->kind(), 1);

  uc.answer("/chgpw", {{"ErrCode", 0}});
  change->account().setText("me_2@x.com");
  change->sendChgPw();
  ASSERT_TRUE(until([&] { return notice<noticeChangeSuccess>() != nullptr; }));
  // The device id differs between machines, so it is taken from the request itself; the comparison
  // then pins the other fields and that there are no more of them.
  EXPECT_EQ(uc.requests("/chgpw").at(0), (nlohmann::json{{"IP", "10.0.0.1"},
                                                         {"UserName", "me_2@x.com"},
                                                         {"OldPw", "old-pw"},
                                                         {"NewPw", "new-pw"},
                                                         {"DeviceID", uc.requests("/chgpw").at(0)["DeviceID"]}}));
  // Still two accounts: the record is replaced and not added again under the same name.
  ASSERT_EQ(GameDataM->accounts().size(), 2u);
  EXPECT_EQ(GameDataM->accounts().front().userName, "me_2@x.com");
  EXPECT_EQ(GameDataM->accounts().front().password, "new-pw");
  notice<noticeChangeSuccess>()->ok();
  runFor(0.5);
  EXPECT_EQ(findNode<passwordSever>(c()->basePanel()), nullptr);
  EXPECT_EQ(findNode<passwordChange>(c()->basePanel()), nullptr);

  // The recovery: its success leaves the form open.
  c()->loginPanel()->forgetPassword();
  menu = findNode<passwordSever>(c()->basePanel());
  ASSERT_NE(menu, nullptr);
  menu->findPassword();
  auto* find = findNode<passwordFind>(c()->basePanel());
  ASSERT_NE(find, nullptr);
  uc.answer("/findpw", {{"ErrCode", 0}});
  find->email().setText("me_2@x.com");
  find->sendChgPw();
  ASSERT_TRUE(until([&] { return notice<noticeSendSuccess>() != nullptr; }));
  EXPECT_EQ(uc.requests("/findpw").at(0), (nlohmann::json{{"UserName", "me_2@x.com"}}));
  // The very same form is still open, not a new one of the same type.
  EXPECT_EQ(findNode<passwordFind>(c()->basePanel()), find);
  find->back();
  runFor(0.5);
  EXPECT_TRUE(menu->changeBtn().isTouchEnabled());
}

// Login with a field left empty: the notice opens above every panel of the
// login layer, its OK takes the tap, and editing the account with no default
// password configured leaves the typed password alone.
TEST_F(LoginRoad, TheEmptyFieldNoticeOpensInFrontAndTypingKeepsThePassword) {
  ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
  ASSERT_NO_FATAL_FAILURE(waitForAccountPanel());
  auto* panel = c()->loginPanel();
  panel->setPassword("typed");
  panel->accountBox().attachWithIME();
  panel->accountBox().insertText("7");
  // With no default password configured, the edit event leaves the field alone, in contrast to the
  // test with a default.
  EXPECT_EQ(panel->getPassword(), "typed");

  panel->setAccount("");
  runFor(0.5);
  auto& enter = panel->enterBtn();
  tapNode(enter);
  auto* shown = notice<noticeNull>();
  ASSERT_NE(shown, nullptr);
  // The notice has to be strictly higher than each of its siblings: at equal depth the order would
  // depend on which was added last.
  for (const auto& sibling : shown->getParent()->getChildren()) {
    if (sibling.get() != shown) {
      EXPECT_LT(sibling->getLocalZOrder(), shown->getLocalZOrder()) << sibling->getName();
    }
  }
  runFor(0.5);
  auto& ok = shown->sureBtn();
  tapNode(ok);
  // The tap reached the notice's own button and no panel beneath it.
  EXPECT_TRUE(shown->closing());
}

// The connection opened before login may drop without a word; entering a
// zone connects again. In the game, a server that stops answering heartbeats
// is a lost connection with its Reconnect / Quit prompt.
TEST_F(LoginRoad, TheEarlyConnectionDropsSilentlyAndASilentServerIsNoticedInTheGame) {
  ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
  ASSERT_NO_FATAL_FAILURE(waitForAccountPanel());
  ASSERT_TRUE(until([&] { return peer.hasClient() && NetworkM->isConnect(); }));
  // Kept so that the reconnection can be told from the first connection, as hasClient alone would
  // look the same.
  const int accepted = peer.acceptedCount();
  peer.closeClient();
  // Waits until the client itself has noticed the loss; before that, the missing prompt below
  // would prove nothing.
  ASSERT_TRUE(until([&] { return !NetworkM->isConnect(); }));
  pumpFor();
  EXPECT_EQ(client->reconnect().reconnectPromptPanel(), nullptr);

  ASSERT_NO_FATAL_FAILURE(toZoneEntry());
  uc.answer("/selzone", {{"ErrCode", 0}, {"PlayerID", 9001}});
  peer.answer("msgid_P_ENTERGS_REQ", "msgid_P_ENTERGS_ACK", orv::test::testDataText("entergame_full.json"));
  ASSERT_NO_FATAL_FAILURE(pressEnter());
  ASSERT_TRUE(until([&] { return !peer.framesNamed("msgid_P_ENTERGS_REQ").empty(); }));
  // More connections were accepted than before, so entering the zone opened a new one.
  EXPECT_GT(peer.acceptedCount(), accepted);
  ASSERT_TRUE(until([&] { return ModM && !ModM->lastInitSteps().empty(); }));
  runFor(2.0);
  ASSERT_FALSE(screenGlobals().MaincityUIC.expired());
  EXPECT_EQ(client->reconnect().reconnectPromptPanel(), nullptr);

  // The scripted server never answers a heartbeat.
  for (int i = 0; i < 45 * 4 && NetworkM->isConnect(); ++i) {
    pump();
    runFor(0.25);
  }
  EXPECT_FALSE(NetworkM->isConnect());
  ASSERT_TRUE(until([&] { return client->reconnect().reconnectPromptPanel() != nullptr; }));
}

// The account's teams are a list of their own: their rows stay inside it,
// and a zone page hides them.
TEST_F(LoginRoad, TheOwnTeamRowsStayInTheirListWhichAZonePageHides) {
  ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
  ASSERT_NO_FATAL_FAILURE(toZoneEntry(nlohmann::json::array({{{"ZoneID", 3}, {"MTime", 100}, {"Nickname", "Birch"}, {"Lvl", 7}},
                                                            {{"ZoneID", 4}, {"MTime", 200}, {"Nickname", "Elm"}, {"Lvl", 8}},
                                                            {{"ZoneID", 5}, {"MTime", 50}, {"Nickname", "Ash"}, {"Lvl", 9}}})));
  auto panel = severPanel::create(*c()->zoneEntryPanel());
  // One row for each of the account's three players; the fourth zone, without a player, gets none.
  ASSERT_EQ(panel->bestView().size(), 3u);
  ASSERT_NE(panel->emptyTeamsLine(), nullptr);
  EXPECT_FALSE(panel->emptyTeamsLine()->isVisible());
  auto* list = panel->playerBg().getParent();
  ASSERT_NE(list, nullptr);
  auto worldBox = [](engine::Node& n) {
    auto lo = n.convertToWorldSpace({0, 0});
    auto hi = n.convertToWorldSpace({n.getContentSize().width, n.getContentSize().height});
    return engine::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
  };
  const auto listBox = worldBox(panel->playerBg());
  for (const auto& row : panel->bestView()) {
    const auto box = worldBox(*row);
    // Only the upper and lower edges are checked, as the rows stack vertically. Half a unit allows
    // for rounding.
    EXPECT_GE(box.minY(), listBox.minY() - 0.5f);
    EXPECT_LE(box.maxY(), listBox.maxY() + 0.5f);
  }
  engine::ui::ListView* listView = nullptr;
  // Climbs from the background's parent to the nearest list view, so the check does not depend on
  // how many holders lie between them.
  for (auto* n = list; n && !listView; n = n->getParent()) listView = dynamic_cast<engine::ui::ListView*>(n);
  ASSERT_NE(listView, nullptr);
  EXPECT_TRUE(listView->isEnabled());
  panel->listBtnEvent(0);
  // The whole list view is switched off, not just its rows, and the zone rows' background comes on
  // in its place.
  EXPECT_FALSE(listView->isEnabled());
  EXPECT_TRUE(panel->severBg().isEnabled());
}

// The update notice panel: its title, an empty list, and a tap on the veil
// that gives its opener back.
TEST_F(LoginRoad, TheUpdateNoticePanelClosesOnTheVeilAndFreesItsOwner) {
  ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
  ASSERT_NO_FATAL_FAILURE(waitForAccountPanel());
  auto owner = engine::ui::Layout::create();
  // Stands for the control that opened the panel and was disabled while it is open; the panel has
  // to enable it again when it closes.
  owner->setEnabled(false);
  loginLayer()->addChild(owner);
  auto panel = updatePanel::create(owner);
  loginLayer()->addChild(panel, MAXPRIORITY);
  EXPECT_EQ(panel->title().getString(), getLangTxt("版本更新公告"));
  EXPECT_TRUE(panel->labLv().getItems().empty());
  // The tap is near the bottom left corner of the screen, away from the notice, and has to remove
  // the panel from its parent at once.
  tap(5, 5);  // the veil, outside the notice
  EXPECT_EQ(panel->getParent(), nullptr);
  EXPECT_TRUE(owner->isEnabled());
}

// The Wi-Fi prompt's sentences follow the language; "WIFI" and its full-width
// comma and exclamation mark are shown as written in every language.
TEST_F(LoginRoad, TheWifiPromptShowsItsMarksAsWritten) {
  ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
  ASSERT_NO_FATAL_FAILURE(waitForAccountPanel());
  orv::test::inEachLanguage([&] {
    for (bool wifi : {true, false}) {
      SCOPED_TRACE(wifi);
      DeviceBridgeM->device().setOnWifi(wifi);
      // Made anew for each network state, as the sentences are chosen for the state set just
      // before.
      auto prompt = inforIsWifi::create();
      // The marks and "WIFI" are joined on outside getLangTxt, so a translation that brought its
      // own would show up as a difference.
      const std::string expected =
          wifi ? getLangTxt("尊敬的勇士，当前正在使用") + "WIFI" + "，" + getLangTxt("网络环境通畅，点击确定开始更新") + "！"
               : getLangTxt("尊敬的勇士，您当前的网络环境不是") + "WIFI" + getLangTxt("网络，更新内容将会") +
                     getLangTxt("消耗流量") + "，" + getLangTxt("是否继续？");
      EXPECT_EQ(prompt->shownText(), expected);
    }
  });
}

// The first minutes in both languages: login, the zone list, the zone entry
// and the main city, with the kit's dialogs opened there at depths below the
// screen. No drawn line is a picture's file name or a text of the other
// language (zone and player names come from the server and are plain here),
// and every dialog is in front of everything and on the screen.
TEST_F(LoginRoad, TheFirstScreensDrawNoFileNameAndStayInTheirLanguage) {
  for (const char* language : {"cn", "en"}) {
    SCOPED_TRACE(language);
    client.reset();
    resetUiKitState();
    BuildConfig b = uc.config();
    b.ORVANE_LANGUAGE = language;
    ScopedBuildConfig withLanguage(b);
    auto service = std::make_unique<DrawnTextService>();
    // The director owns the service. This pointer is good only until the text service is replaced
    // at the end of the round.
    auto* seen = service.get();
    director->setTextService(std::move(service));
    const bool english = std::string(language) == "en";
    auto check = [&] {
      for (const auto& line : seen->drawn) {
        EXPECT_FALSE(looksLikeFileName(line)) << line;
        EXPECT_FALSE(english ? hasCjk(line) : looksEnglish(line)) << line;
      }
      // Cleared after each frame, so a bad line is reported once and by the frame that drew it.
      seen->drawn.clear();
      expectDialogsInFront();
    };
    // Checked after every frame of the walk, so a dialog that shows only
    // for a moment (a spinner's notice, a prompt before a scene change) is
    // judged as well.
    afterEachFrame = check;
    ASSERT_NO_FATAL_FAILURE(start(zoneReply()));
    ASSERT_NO_FATAL_FAILURE(waitForAccountPanel());
    ASSERT_NO_FATAL_FAILURE(toZoneEntry());
    runFor(0.5);
    auto list = severPanel::create(*c()->zoneEntryPanel());
    // Added at a fixed depth and removed again before the enter button is tapped, as it would
    // cover the button.
    loginLayer()->addChild(list, 11);
    for (size_t page = 0; page < list->numList().size(); ++page) {
      list->listBtnEvent(page);
      runFor(0.2);
    }
    list->removeFromParent();
    uc.answer("/selzone", {{"ErrCode", 0}, {"PlayerID", 9001}});
    peer.answer("msgid_P_ENTERGS_REQ", "msgid_P_ENTERGS_ACK", orv::test::testDataText("entergame_full.json"));
    ASSERT_NO_FATAL_FAILURE(pressEnter());
    ASSERT_TRUE(until([&] { return ModM && !ModM->lastInitSteps().empty(); }));
    runFor(3.0);
    EXPECT_FALSE(screenGlobals().MaincityUIC.expired());
    // The kit's dialogs, each opened by a caller at a depth below the city.
    KitConnectionPrompts prompts;
    // Each opener gives back the dialog it made, so the loop can check that it opened and remove
    // it again.
    const std::vector<std::pair<const char*, std::function<std::shared_ptr<engine::Node>()>>> openers = {
        {"error prompt", [] {
           PromptPanel::open(53);
           auto open = PromptPanel::last();
           return open.empty() ? nullptr : std::static_pointer_cast<engine::Node>(open.back());
         }},
        {"message box", [&] {
           return prompts.openBox(getLangTxt("网络连接异常，请尝试重连"), {{getLangTxt("确定"), [] {}}}, -1);
         }},
        {"confirm dialog", [] {
           auto d = dialogBoxNew::create();
           d->init({});
           // Depth -1 is below the city. The kit has to raise the dialog by itself for the check
           // after each frame to pass.
           runningScene()->addChild(d, -1);
           return std::static_pointer_cast<engine::Node>(d);
         }},
    };
    for (const auto& [name, open] : openers) {
      SCOPED_TRACE(name);
      auto dialog = open();
      ASSERT_TRUE(dialog);
      runFor(0.5);
      // Removed before the next one opens, because two dialogs open together would fail the check
      // for being in front.
      dialog->removeFromParent();
    }
    afterEachFrame = nullptr;
    // The client goes before the text service is swapped, so no screen of this round draws with
    // the next service.
    client.reset();
    director->setTextService(std::make_unique<engine::FixedMetricsTextService>());
  }
}

}  // namespace
}  // namespace orv::app
