/*
 * Opens the game's screens and pop-ups by entry name and brings the player into the main city and
 * back to the login screen. A name from the "menu" bus event goes through clickMenu to a click
 * method, which checks the feature's unlock level and any other precondition, builds a controller
 * from the registered factory and hands it to ScenesM. Rows registered through addScreen supply
 * layout, placement and gate, while the factories are held apart in their own tables. Contact with
 * the player, union, battle and boss models runs through optional hooks_, so every hook is tested
 * before it is called. returnLogin tears the session down in a fixed order and ends by registering
 * the "menu" listener again.
 */
#include "app/MenuM.h"

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/guide/GuideM.h"
#include "app/network/LoginReqCache.h"
#include "app/network/MsgID.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/UiKitState.h"
#include "base/Log.h"
#include "engine/core/Director.h"
#include "platform/JsonFields.h"

namespace orv::app {
namespace {

using Args = Menu::ScreenArgs;

}  // namespace

Menu::Menu() {
  // The default teardown drops every bus listener, the "menu" one included, which is why
  // returnLogin has to call init again after running this hook.
  hooks_.clearModels = [] {
    if (TimeEventM) TimeEventM->delAllEvent();
    if (ObjNotificationM) ObjNotificationM->removeAllEventListener();
  };
  hooks_.toast = [](const std::string& text, UIControl* parent) { showToast(text, parent); };
}

Menu::~Menu() { cleanup(); }

// ---- the "menu" listener ----

void Menu::init() {
  // Without the notification bus nothing is registered, and screens can then be opened only by
  // calling the methods directly.
  if (!ObjNotificationM) return;
  ObjNotificationM->addEventListener(
      kMenuEvent, guarded(alive_, [this](EventData* payload) {
        static const nlohmann::json kEmpty;
        // A null payload is read as an empty JSON value. Only a missing name is logged here; a
        // name that is there but unusable just ends the event.
        auto name = platform::readString(payload ? *payload : kEmpty, "name", "MenuM \"menu\" event");
        if (!name.present()) {
          if (name.absent()) logError("MenuM: a \"menu\" event without a name");
          return;
        }
        clickMenu(*name.value);
      }),
      MAXPRIORITY);
}

// The removal has to give the same event and priority as the registration in init. The destructor
// calls this too, hence the test for a bus that is null.
void Menu::cleanup() {
  if (ObjNotificationM) ObjNotificationM->removeEventListener(kMenuEvent, MAXPRIORITY);
}

// ---- registry ----

void Menu::addScreen(ScreenRow row) {
  // Registers or replaces one row. A row that brings no factory leaves a factory registered
  // earlier for that entry in place, so layout and factory can arrive separately.
  if (!row.entry) {
    logError("MenuM: a screen row without an entry is ignored");
    return;
  }
  const std::string entry = row.entry;
  const bool popup = row.place == ScreenPlace::Popup;
  // A pop-up row may carry only a popup factory, any other row only a controller factory. On a
  // misfit both factories are dropped, but the row itself is still stored, so its gate and layout
  // stay in force.
  if (popup ? row.controller != nullptr : row.popup != nullptr) {
    // A misfit would make a screen the stack cannot hold, or a node it never shows.
    logError("MenuM: the %s row's factory does not fit its place and is refused", entry.c_str());
    row.controller = nullptr;
    row.popup = nullptr;
  }
  if (row.controller) setController(entry, std::move(row.controller));
  if (row.popup) setPopup(entry, std::move(row.popup));
  // A moved-from function object has no guaranteed state, so both are emptied explicitly; rows_
  // then holds descriptions only, and the factory tables are the one place to look a factory up.
  row.controller = nullptr;
  row.popup = nullptr;
  for (auto& held : rows_)
    if (entry == held.entry) {
      held = std::move(row);
      return;
    }
  rows_.push_back(std::move(row));
}

// Returns nullptr for an unknown entry, and callers read that differently: gateOf lets it pass,
// open refuses it.
const ScreenRow* Menu::screenRow(std::string_view entry) const {
  for (const auto& row : rows_)
    if (entry == row.entry) return &row;
  return nullptr;
}

// An empty factory unregisters the entry, after which makeController shows the player the
// missing-screen notice instead of building anything.
void Menu::setController(const std::string& entry, ControllerFactory factory) {
  if (factory) factories_[entry] = std::move(factory);
  else factories_.erase(entry);
}

void Menu::setPopup(const std::string& entry, PopupFactory factory) {
  if (factory) popups_[entry] = std::move(factory);
  else popups_.erase(entry);
}

// Lists entries that have a factory, not entries that have a row; a row registered without a
// factory does not appear here.
std::vector<std::string> Menu::controllerEntries() const {
  std::vector<std::string> out;
  for (const auto& [entry, factory] : factories_) out.push_back(entry);
  return out;
}

std::vector<std::string> Menu::popupEntries() const {
  std::vector<std::string> out;
  for (const auto& [entry, factory] : popups_) out.push_back(entry);
  return out;
}

void Menu::noticeWithoutScreen(const std::string& entry) {
  logInfo("MenuM: the %s screen is not part of this build yet; the player is told so", entry.c_str());
  // Over the screen the player is looking at: a notice on the main city
  // would stand behind a screen opened over it.
  UIControlPtr top = ScenesM ? ScenesM->getCurCCSUI() : nullptr;
  // With no current screen top is null, and toast falls back to the main city.
  toast(getLangTxt(kNoScreenNotice), top.get());
}

// Returns null after telling the player when no factory is registered. The node is not attached to
// anything; the caller must add it to a scene.
engine::NodePtr Menu::makePopup(const std::string& entry, UIControl* parent, const ScreenArgs& args) {
  auto it = popups_.find(entry);
  // The hook hears of every request, with true or false for whether a factory was found, before
  // any notice or factory runs.
  if (hooks_.entryAsked) hooks_.entryAsked(entry, it != popups_.end());
  if (it == popups_.end()) {
    noticeWithoutScreen(entry);
    return nullptr;
  }
  auto factory = it->second;  // a factory may register others
  return factory(parent, args);
}

UIControllerPtr Menu::makeController(const std::string& entry, const ScreenArgs& args) {
  auto it = factories_.find(entry);
  if (hooks_.entryAsked) hooks_.entryAsked(entry, it != factories_.end());
  if (it == factories_.end()) {
    noticeWithoutScreen(entry);
    return nullptr;
  }
  // The copy also keeps the running function alive should the factory replace or erase its own
  // entry.
  auto factory = it->second;  // a factory may register others
  auto controller = factory(args);
  if (!controller) logError("MenuM: the %s factory made no controller", entry.c_str());
  return controller;
}

UIControlPtr Menu::openEntry(const std::string& entry, const ScreenArgs& args, const ScreenLayerPtr& parentLayer,
                             UIControl* toastParent) {
  // The gated way in: a locked feature has already shown its toast when this returns null. Methods
  // that decide on the gate themselves call open instead.
  if (!gateOf(entry, toastParent)) return nullptr;
  return open(entry, args, parentLayer);
}

UIControlPtr Menu::open(const std::string& entry, const ScreenArgs& args, const ScreenLayerPtr& parentLayer) {
  const ScreenRow* row = screenRow(entry);
  // Pop-up rows without a layout end here as well; they are shown through makePopup.
  if (!row || !row->layout) {
    logError("MenuM: the screen table has no screen for the %s entry", entry.c_str());
    return nullptr;
  }
  ScreenLayerPtr layer = parentLayer;
  // For a main-city row the caller's parentLayer is ignored. The layer is checked before the
  // controller is built, so a closed main city costs no factory call.
  if (row->place == ScreenPlace::MainCity) {
    layer = ScenesM ? ScenesM->MainCityLayer() : nullptr;
    if (!layer) {
      logError("MenuM: the %s screen goes on the main city, which is not open", entry.c_str());
      return nullptr;
    }
  }
  auto controller = makeController(entry, args);
  if (!controller || !ScenesM) return nullptr;
  return ScenesM->addCCSUI(controller, row->layout, row->screenName, layer);
}

bool Menu::gateOf(const std::string& entry, UIControl* toastParent) {
  // Gate 0 means the entry has no level requirement. An entry without a row passes too, since open
  // will refuse it anyway.
  const ScreenRow* row = screenRow(entry);
  if (!row || row->gate == 0) return true;
  return gate(row->gate, row->notice, toastParent);
}

// ---- gates and toasts ----

int Menu::playerLevel() const {
  // Without a player record the level counts as 1, so any feature that opens above level 1 stays
  // locked until the record exists.
  auto record = hooks_.player ? hooks_.player() : std::nullopt;
  return record ? record->level : 1;
}

void Menu::toast(const std::string& text, UIControl* parent) {
  // Declared outside the branch so that the main city control stays alive until the toast hook has
  // returned; parent is only a raw pointer into it.
  std::shared_ptr<UIControl> mainCity;
  if (!parent) {
    mainCity = screenGlobals().MaincityUIC.lock();
    parent = mainCity.get();
  }
  if (hooks_.toast) hooks_.toast(text, parent);
}

bool Menu::gate(int key, const char* featureText, UIControl* toastParent) {
  // A missing table row locks the feature rather than opening it, the opposite of a gate key of 0,
  // which never gets this far.
  const auto* row = props::buildopenprop().getProp(key);
  if (!row) {
    logError("MenuM: the feature-unlock table has no row for key %d; the feature stays locked", key);
    return false;
  }
  // The opening level itself is enough: with OpenLevel 30, level 30 passes, while level 29 gets a
  // toast built as 战队等级 + 30 + 级 + 开放 + the feature's name.
  if (playerLevel() >= row->OpenLevel) return true;
  if (hooks_.lockedFeature) hooks_.lockedFeature(featureText, row->OpenLevel);
  toast(getLangTxt("战队等级") + std::to_string(row->OpenLevel) + getLangTxt("级") + getLangTxt("开放") +
            getLangTxt(featureText),
        toastParent);
  return false;
}

// ---- the router's own operations ----

const std::vector<std::string>& Menu::buttonNames() {
  // These are the same names as the keys of clickMenu's table; a button added to one has to be
  // added to the other.
  static const std::vector<std::string> names = {
      "MainCity", "heroIcon",    "vipBg",     "Fendohero", "Fendobag",  "FendohandBook", "Fendofriend",
      "FendreBorn", "FendoAwaken", "ladder",  "instance",  "mailbox",   "shop",          "callingboard",
      "arena",    "quartermaster", "task",    "chatIcon",  "tower",     "speinsmid",     "privateShop",
      "lifestream", "achievement", "union",   "top",       "dixiakuangxue"};
  return names;
}

void Menu::clickMenu(const std::string& name) {
  logInfo("menu name=%s", name.c_str());
  // Built once, on the first call. The lambdas capture nothing, so they convert to plain function
  // pointers and receive the Menu as an argument. A name that is not in the table is logged above
  // and otherwise ignored.
  static const std::map<std::string, void (*)(Menu&)> table = {
      {"MainCity", [](Menu& m) { m.clickMainCity(); }},
      {"heroIcon", [](Menu& m) { m.clickHeroIcon(); }},
      {"vipBg", [](Menu& m) { m.clickVip(1); }},
      {"Fendohero", [](Menu& m) { m.heroPanel(); }},
      {"Fendobag", [](Menu& m) { m.bag(); }},
      {"FendohandBook", [](Menu& m) { m.clickHandBook(); }},
      {"Fendofriend", [](Menu& m) { m.clickFriend(); }},
      {"FendreBorn", [](Menu& m) { m.clickReBorn(); }},
      {"FendoAwaken", [](Menu& m) { m.clickAwaken(); }},
      {"ladder", [](Menu& m) { m.clickLadder(); }},
      {"instance", [](Menu& m) { m.clickInstance(); }},
      {"mailbox", [](Menu& m) { m.clickMailBox(); }},
      {"shop", [](Menu& m) { m.clickShop(); }},
      {"callingboard", [](Menu& m) { m.clickAltar(); }},
      {"arena", [](Menu& m) { m.clickArenaEntrance(); }},
      {"quartermaster", [](Menu& m) { m.clickQuartermaster(); }},
      {"task", [](Menu& m) { m.clicTask(); }},
      {"chatIcon", [](Menu& m) { m.clickChat(); }},
      {"tower", [](Menu& m) { m.clickClimbTower(); }},
      {"speinsmid", [](Menu& m) { m.clickWorldBoss(); }},
      {"privateShop", [](Menu& m) { m.clickPrivateShop(); }},
      {"lifestream", [](Menu& m) { m.clickLifestream(); }},
      {"achievement", [](Menu& m) { m.clickAchievement(); }},
      {"union", [](Menu& m) { m.clickUnion(); }},
      {"top", [](Menu& m) { m.clickTop(); }},
      {"dixiakuangxue", [](Menu& m) { m.clickMine(); }},
  };
  auto it = table.find(name);
  if (it != table.end()) it->second(*this);
}

void Menu::show(bool open) {
  auto bars = canHideUI;  // a bar's action may change the list
  // The bars are held weakly: one whose screen has gone is skipped, and its entry stays in
  // canHideUI until clickMainCity clears the list.
  for (auto& weak : bars)
    if (auto c = weak.lock()) c->menuAction(open, kMenuActionSeconds);
}

UIControlPtr Menu::clickLogin() { return openEntry(menu_entry::Login); }

void Menu::clickMainCity(bool firstEntry, const std::string& loginName) {
  // The old city's bars are forgotten before the new controller is made, so bars registered while
  // it is being built are kept.
  canHideUI.clear();
  auto controller = makeController(menu_entry::MainCity);
  mainCityController = controller;
  if (!controller || !ScenesM) return;
  if (firstEntry) {
    Scenes::SyncOptions options;
    options.cb = guarded(alive_, [this, loginName] {
      // An empty loginName leaves the screens alone. A name screenOf knows is taken as unique and
      // removes that one screen; otherwise it is treated as a screen name and every open screen
      // under it is removed.
      if (!loginName.empty()) {
        // The login screen passes its unique name or its screen name.
        auto names = ScenesM->screenOf(loginName) ? std::vector<std::string>{loginName}
                                                  : ScenesM->realNamesOf(loginName);
        for (auto& n : names) ScenesM->destroyCCSUI(n);
      }
      auto record = hooks_.player ? hooks_.player() : std::nullopt;
      // The first battle is for a brand-new player who already has a nickname: level 1 with 0 exp
      // starts it, level 1 with 5 exp does not. IsSkipGuideF turns it off.
      if (record && !record->nickName.empty() && record->exp == 0 && record->level == 1 &&
          !sessionGlobals().IsSkipGuideF && hooks_.startFirstTutorialBattle)
        hooks_.startFirstTutorialBattle();
      if (hooks_.unionId && hooks_.unionId() != 0 && hooks_.unionMercenaryRequest) hooks_.unionMercenaryRequest();
    });
    auto layer = ScenesM->addCCSUISync(controller, kMainCityLayout, kMainCityName, std::move(options));
    ScenesM->setMainCityLayer(layer);
  } else {
    auto wrapper = ScenesM->addCCSUI(controller, kMainCityLayout, kMainCityName);
    if (wrapper && hooks_.registerMail) hooks_.registerMail(wrapper);
    // A failed opening stores a null layer, so open then refuses main-city rows instead of placing
    // them on a layer of an earlier city.
    ScenesM->setMainCityLayer(wrapper ? wrapper->getLayer() : nullptr);
  }
  if (hooks_.unionFirstRequest) hooks_.unionFirstRequest();
}

void Menu::returnToZoneChoice() {
  // Tested before the flag is set: returnLogin does nothing without a main city, and the flag
  // would otherwise stay raised with no return under way.
  if (screenGlobals().MaincityUIC.expired()) return;
  screenGlobals().ReturnToZoneChoice = true;
  // Passing false keeps SID and UserID, so the player is still identified when choosing another
  // zone; the cached login request is wiped all the same.
  returnLogin(false);
}

void Menu::returnLogin(bool explicitLogout) {
  auto& g = screenGlobals();
  // The main city reference doubles as the guard. It is reset at once, so a second call during the
  // teardown, or one made at the login screen, returns here.
  if (g.MaincityUIC.expired()) return;
  g.MaincityUIC.reset();
  g.ReturnLoginFlag = true;
  if (hooks_.stopBattleLoop) hooks_.stopBattleLoop();
  if (GuideM) GuideM->guideCloseAll();
  if (ScenesM) {
    ScenesM->destroyAllUI();
    g.LoadComplete = false;
    ScenesM->closeLoadingTab();
  } else {
    g.LoadComplete = false;
  }
  // Must come before forgetGameServer, whose closing of the session would otherwise count as a
  // lost connection and prompt the player.
  if (NetworkM) NetworkM->notPromptDist = true;
  // The address goes, then the session closes (as a disconnect of our own,
  // which raises no reconnect prompt).
  if (NetworkM) NetworkM->forgetGameServer();
  g.MaincityUIC.reset();
  g.TaskUIC.reset();
  g.UIChptSelectUIC.reset();
  // The models' clear also takes the level-up panels, shown or waiting.
  if (hooks_.clearModels) hooks_.clearModels();
  if (NetworkM) {
    // A request held for the old account's re-entry must not reach the next one.
    NetworkM->clearLastSendMsg();
    NetworkM->clearExtCallbacks();
  }
  resetUiKitState();
  g_loginReqCache().wipe();
  if (explicitLogout) forgetLoginIdentity();
  // Set before clickLogin so that the login screen can already see it while it is being built.
  LOGINAGAIN = true;
  clickLogin();
  // Has to follow clearModels, whose default removes all listeners; registered any earlier, the
  // "menu" listener would be lost and the buttons of the next session would do nothing.
  init();
}

void forgetLoginIdentity() {
  g_loginReqCache().wipe();
  // The bytes are overwritten before clear, because clear only sets the length to zero and would
  // leave the old contents in the buffer.
  wipeSecret(sessionGlobals().SID);
  sessionGlobals().SID.clear();
  sessionGlobals().UserID.clear();
}

// ---- level-gated entries ----

UIControlPtr Menu::clickClimbTower() { return openEntry(menu_entry::ClimbTower); }

void Menu::clickTouchGold(UIControl* parent) {
  if (!gateOf(menu_entry::TouchGold, parent)) return;
  auto popup = makePopup(menu_entry::TouchGold, parent);
  auto* d = engine::Director::current();
  // Pop-ups go straight onto the running scene at z-order 1, not through ScenesM. With no running
  // scene the node is simply released.
  if (popup && d && d->getRunningScene()) d->getRunningScene()->addChild(popup, 1);
}

UIControlPtr Menu::clickFreePK(const nlohmann::json& argument) {
  // Arguments travel as a JSON array read by position. Args::array is spelled out because a bare
  // brace list of string-keyed pairs would turn into an object.
  return openEntry(menu_entry::FreePK, Args::array({argument}));
}

UIControlPtr Menu::clickLadder(UIControl* toastParent) {
  return openEntry(menu_entry::Escort, Args::array(), nullptr, toastParent);
}

UIControlPtr Menu::clickQuartermaster(const ScreenLayerPtr& parentLayer, const nlohmann::json& donation) {
  auto ui = openEntry(menu_entry::Donate, Args::array({donation}), parentLayer);
  // Only a screen that really opened is pushed; bag, heroPanel and heroEquip follow the same rule.
  if (ui) menuItemCtrl().push(ui);
  return ui;
}

UIControlPtr Menu::clickArena(const ScreenLayerPtr& parentLayer) {
  return openEntry(menu_entry::Arena, Args::array(), parentLayer);
}

UIControlPtr Menu::clickArenaEntrance() { return openEntry(menu_entry::ArenaEntrance); }

UIControlPtr Menu::clickPvpHall(int model, UIControl* toastParent) {
  if (model != 1 && model != 2) {
    logError("MenuM.clickPvpHall: model %d is neither the ladder (1) nor the arena (2)", model);
    return nullptr;
  }
  // The same unlocks as the free-duel and arena screens.
  if (!gateOf(model == 1 ? menu_entry::PvpHall : menu_entry::Arena, toastParent)) return nullptr;
  return open(menu_entry::PvpHall, Args::array({model}));
}

UIControlPtr Menu::clickShop(const ScreenLayerPtr& parentLayer, const nlohmann::json& options) {
  int type = SHOP_COMMON;
  // Anything but an object means the common shop. An object must carry a readable type, and one
  // without it opens nothing rather than falling back to the default.
  if (options.is_object()) {
    auto t = platform::readInt(options, "type", INT32_MIN, INT32_MAX, "MenuM.clickShop options");
    if (!t.present()) {
      logError("MenuM.clickShop: the options carry no usable shop type");
      return nullptr;
    }
    type = static_cast<int>(*t.value);
  }
  // Only the common shop is level-gated; other types open without a check, which is why this calls
  // open and not openEntry.
  if (type == SHOP_COMMON && !gateOf(menu_entry::Shop)) return nullptr;
  return open(menu_entry::Shop, Args::array({type}), parentLayer);
}

UIControlPtr Menu::clickUnion() {
  if (!gateOf(menu_entry::Union)) return nullptr;
  // Waiting for the union's data only makes sense when a screen will show it.
  UnionReadiness ready = hooks_.unionReadiness ? hooks_.unionReadiness() : UnionReadiness::NotAsked;
  // Without a registered screen the wait is skipped and open shows the missing-screen notice.
  // Otherwise the player is asked to wait, and data is requested only in the NotAsked state, so
  // taps in other unready states send nothing.
  if (hasController(menu_entry::Union) && ready != UnionReadiness::Ready) {
    toast(getLangTxt("营地正在大扫除中，请稍候几秒再进"));
    if (ready == UnionReadiness::NotAsked && hooks_.unionFirstRequest) hooks_.unionFirstRequest();
    return nullptr;
  }
  return open(menu_entry::Union, Args::array());
}

UIControlPtr Menu::clickLifestream(const std::optional<std::string>& kind, UIControl* toastParent) {
  // The kind is always the first argument, null when none was given, and both target screens
  // receive it. An empty optional never equals "midSpeIns", so it leads to LifeStream.
  Args args = Args::array({kind ? Args(*kind) : Args()});
  if (kind == "midSpeIns") return openEntry(menu_entry::SpeIns, args, nullptr, toastParent);
  return openEntry(menu_entry::LifeStream, args, nullptr, toastParent);
}

UIControlPtr Menu::clickMidSpeIns(UIControl* toastParent) {
  return clickLifestream(std::string("midSpeIns"), toastParent);
}

UIControlPtr Menu::clickMine() { return openEntry(menu_entry::Mine); }

// ---- entries with other preconditions ----

UIControlPtr Menu::clickSignIn(const nlohmann::json& kind, const nlohmann::json& tab) {
  // An unset hook counts as not ready. Once the table is ready it is requested again at each
  // opening, before the screen is built.
  if (!hooks_.activityTableReady || !hooks_.activityTableReady()) {
    toast(getLangTxt("活动内容初始化中，请稍后再试"));
    return nullptr;
  }
  if (hooks_.requestActivityTable) hooks_.requestActivityTable();
  return open(menu_entry::Activity, Args::array({kind, tab}));
}

UIControlPtr Menu::clickFriend(const nlohmann::json& startParams, UIControl* toastParent) {
  if (!hooks_.friendListReady || !hooks_.friendListReady()) {
    toast(getLangTxt("还没取得好友数据，请稍后再试"), toastParent);
    // The refused tap itself asks the server for the list. Nothing opens when the reply arrives,
    // as far as this method goes; the player taps again.
    if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_OPEN_FRIEND_REQ, nlohmann::json{{"Ext", 0}}, false);
    return nullptr;
  }
  return open(menu_entry::Friend, Args::array({startParams}));
}

void Menu::clickWorldBoss() {
  // A tap opens no screen; it only sends the request, and openWorldBoss does the opening. The
  // level serves the toast alone and reads 0 when its hook is unset.
  if (!hooks_.worldBossOpen || !hooks_.worldBossOpen()) {
    int level = hooks_.worldBossOpenLevel ? hooks_.worldBossOpenLevel() : 0;
    toast(getLangTxt("需要有任意一个玩家战队") + std::to_string(level) + getLangTxt("级") + getLangTxt("后开放"));
    return;
  }
  if (hooks_.worldBossRequest) hooks_.worldBossRequest();
}

UIControlPtr Menu::openWorldBoss() {
  // The refusal text doubles as the condition: an empty optional means the screen may open.
  if (auto refusal = hooks_.worldBossRefusal ? hooks_.worldBossRefusal() : std::nullopt) {
    toast(*refusal);
    return nullptr;
  }
  // A second reply (a double tap on the building) keeps the open screen.
  const ScreenRow* row = screenRow(menu_entry::WorldBoss);
  const char* name = row ? row->screenName : nullptr;
  if (ScenesM && name)
    if (auto shown = ScenesM->realNamesOf(name); !shown.empty()) return ScenesM->screenOf(shown.back());
  // Uses open, so a gate set on this row is not consulted here.
  return open(menu_entry::WorldBoss, Args::array());
}

UIControlPtr Menu::clickAwaken(const nlohmann::json& heroId) {
  if (!hooks_.awakenableHeroCount || hooks_.awakenableHeroCount() == 0) {
    std::shared_ptr<UIControl> current;
    if (auto c = screenGlobals().CurUiControler.lock()) current = c->uiCPtr();
    // Calls the hook directly rather than toast, so with no current screen the parent stays null
    // instead of becoming the main city. The local current keeps the control alive during the
    // call.
    if (hooks_.toast) hooks_.toast(getLangTxt("尚未拥有任何1个紫色五星的英雄，无法打开英雄觉醒"), current.get());
    return nullptr;
  }
  return open(menu_entry::Awaken, Args::array({heroId}));
}

UIControlPtr Menu::clickInstance(const ScreenLayerPtr& parentLayer, const nlohmann::json& params) {
  auto& g = screenGlobals();
  if (auto map = g.UIChptSelectUIC.lock()) {
    // The name is copied and the global reference dropped before the screen is destroyed, so
    // nothing run by the destruction finds the old map there.
    std::string name = map->getRealName();
    // A map that shares the layer of the screen it opened over goes alone:
    // the newer map replaces it, not the screen beneath.
    const bool shared = !map->isRoot();
    g.UIChptSelectUIC.reset();
    if (ScenesM) ScenesM->destroyCCSUI(name, shared);
  }
  g.UIChptSelectUIC.reset();
  auto ui = open(menu_entry::ChapterMap, Args::array({params}), parentLayer);
  // Assigned even when open failed: ui is then null and no map counts as open, the old one being
  // gone already.
  g.UIChptSelectUIC = ui;
  return ui;
}

// ---- plain entries ----

UIControlPtr Menu::clickTop() { return openEntry(menu_entry::RankList); }

UIControlPtr Menu::clickUnionRank(const nlohmann::json& chapterId) {
  return openEntry(menu_entry::RankList, Args::array({true, chapterId}));
}

// The null fills the chapter slot that clickUnionRank uses, so that 2 stays the third argument.
UIControlPtr Menu::clickLjrgRank() { return openEntry(menu_entry::RankList, Args::array({false, nullptr, 2})); }

UIControlPtr Menu::clickEvil() { return openEntry(menu_entry::Evil); }

UIControlPtr Menu::clickChat(const nlohmann::json& argument) {
  return openEntry(menu_entry::Chat, Args::array({argument}));
}

UIControlPtr Menu::clickVip(int tab) { return openEntry(menu_entry::Vip, Args::array({tab})); }

UIControlPtr Menu::bag() {
  auto ui = openEntry(menu_entry::Bag);
  if (ui) menuItemCtrl().push(ui);
  return ui;
}

UIControlPtr Menu::heroPanel(const ScreenLayerPtr& parentLayer, const nlohmann::json& options) {
  auto ui = openEntry(menu_entry::HeroPanel, Args::array({options}), parentLayer);
  if (ui) menuItemCtrl().push(ui);
  return ui;
}

UIControlPtr Menu::talent(const nlohmann::json& params) { return openEntry(menu_entry::Talent, Args::array({params})); }

UIControlPtr Menu::lineup(int formationType, const nlohmann::json& limitData) {
  return openEntry(menu_entry::Lineup, Args::array({formationType, limitData}));
}

UIControlPtr Menu::heroEquip(const nlohmann::json& data) {
  auto ui = openEntry(menu_entry::HeroEquip, Args::array({data}));
  if (ui) menuItemCtrl().push(ui);
  return ui;
}

UIControlPtr Menu::clickHeroIcon() { return openEntry(menu_entry::HeadAttr); }

UIControlPtr Menu::clickHandBook() { return openEntry(menu_entry::HandBook); }

UIControlPtr Menu::clickAltar(const ScreenLayerPtr& parentLayer) {
  return openEntry(menu_entry::Altar, Args::array(), parentLayer);
}

UIControlPtr Menu::clickUnionShop(const ScreenLayerPtr& parentLayer, int type) {
  return openEntry(menu_entry::UnionShop, Args::array({type}), parentLayer);
}

UIControlPtr Menu::clickDiscountShop() { return openEntry(menu_entry::DiscountShop); }

UIControlPtr Menu::clickAreaShop(int shopType) { return openEntry(menu_entry::AreaShop, Args::array({shopType})); }

UIControlPtr Menu::clickMailBox() { return openEntry(menu_entry::Mail); }

UIControlPtr Menu::clicTask() {
  auto ui = openEntry(menu_entry::Task);
  // Stored without a check, so a refused or failed opening also clears the reference to an earlier
  // task screen.
  screenGlobals().TaskUIC = ui;
  return ui;
}

UIControlPtr Menu::clickPrivateShop(const nlohmann::json& shopType) {
  return openEntry(menu_entry::PrivateShop, Args::array({shopType}));
}

UIControlPtr Menu::clickAchievement() { return openEntry(menu_entry::Achievement); }

UIControlPtr Menu::clickReBorn() { return openEntry(menu_entry::ReBorn); }

UIControlPtr Menu::clickHeroCard(const nlohmann::json& activity) {
  return openEntry(menu_entry::HeroCard, Args::array({activity}));
}

UIControlPtr Menu::clickWorldBossRank() { return openEntry(menu_entry::WorldBossRank); }

UIControlPtr Menu::clickMoneyTree(const nlohmann::json& activity) {
  return openEntry(menu_entry::MoneyTree, Args::array({activity}));
}

UIControlPtr Menu::clickWushuang() { return openEntry(menu_entry::Wushuang); }

UIControlPtr Menu::clickWushuangLineup(const nlohmann::json& argument) {
  return openEntry(menu_entry::WushuangLineup, Args::array({argument}));
}

UIControlPtr Menu::clickSky() { return openEntry(menu_entry::Sky); }

UIControlPtr Menu::clickClanWar() { return openEntry(menu_entry::ClanWar); }

// The data is wrapped in a one-element array even when it is null, so the factory finds it at
// index 0 in either case.
UIControlPtr Menu::dpsResult(const nlohmann::json& data) {
  return openEntry(menu_entry::DpsResult, Args::array({data}));
}

}  // namespace orv::app
