#pragma once
// The screen router: the one place that knows how to open each feature's
// screen. A click function checks what its feature needs (most often the
// player's team level against the feature's unlock row), shows a toast when
// the player may not enter yet, and otherwise opens the screen on the stack
// with its controller, layout file and screen name. Menu bars, buildings and
// the chat bar post the bus event "menu" with the touched button's name; the
// router maps it to a click function. It also opens the login screen and the
// main city and returns from the game to the login screen.
//
// The router knows its screens by the rows of the screen table (ScreenTable.h)
// the shell hands it: each row's entry, layout, place, gate and the factory of
// its controller or pop-up. openEntry opens any row by its entry, so a screen
// needs no click function of its own; the click functions below are the
// entries' historical names, with the checks their features add. An entry
// without a factory opens nothing and tells the player that the feature is not
// open yet (a toast over the top screen, and a log line). A factory gets the
// controller's constructor arguments as a JSON array, in the order the screen
// takes them.
//
// What the router asks of other subsystems (the player's record, the union,
// the activity table, the friend list, the world boss, the battle, mail,
// tutorials, the models) goes through hooks(), each with a safe default.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScreenLayer.h"
#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "base/LifeToken.h"
#include "base/ServiceRef.h"

namespace orv::app {

// Shop types of the router's shop functions.
inline constexpr int SHOP_COMMON = 1;
inline constexpr int SHOP_BLACK = 2;
inline constexpr int SHOP_ARENA = 3;
inline constexpr int SHOP_CLIMB = 4;
inline constexpr int SHOP_UNION = 5;
inline constexpr int SHOP_WAREHOUSE = 6;
inline constexpr int SHOP_AL = 7;
inline constexpr int SHOP_SKY = 8;
inline constexpr int SHOP_HEROCHIP = 9;

// The entries of the shipped rows that code names; a row nothing names but
// the table can write its entry in the row alone.
namespace menu_entry {
inline constexpr const char* Login = "login";
inline constexpr const char* MainCity = "mainCity";
inline constexpr const char* ResMenu = "resMenu";
inline constexpr const char* MainMenu = "mainMenu";
inline constexpr const char* ChatMenu = "chatMenu";
inline constexpr const char* ClimbTower = "climbTower";
inline constexpr const char* TouchGold = "touchGold";
inline constexpr const char* FreePK = "freePK";
inline constexpr const char* Escort = "escort";
inline constexpr const char* Donate = "donate";
inline constexpr const char* Arena = "arena";
inline constexpr const char* ArenaEntrance = "arenaEntrance";
// The PvP hall (argument: the model, 1 ladder or 2 arena).
inline constexpr const char* PvpHall = "pvpHall";
inline constexpr const char* Shop = "shop";
inline constexpr const char* Union = "union";
inline constexpr const char* SpeIns = "speIns";
inline constexpr const char* LifeStream = "lifeStream";
inline constexpr const char* Mine = "mine";
inline constexpr const char* Activity = "activity";
inline constexpr const char* Friend = "friend";
inline constexpr const char* Awaken = "awaken";
inline constexpr const char* ChapterMap = "chapterMap";
inline constexpr const char* RankList = "rankList";
inline constexpr const char* Evil = "evil";
inline constexpr const char* Chat = "chat";
inline constexpr const char* Vip = "vip";
inline constexpr const char* Bag = "bag";
inline constexpr const char* HeroPanel = "heroPanel";
inline constexpr const char* Talent = "talent";
inline constexpr const char* Lineup = "lineup";
inline constexpr const char* HeroEquip = "heroEquip";
inline constexpr const char* HeadAttr = "headAttr";
inline constexpr const char* HandBook = "handBook";
inline constexpr const char* Altar = "altar";
inline constexpr const char* UnionShop = "unionShop";
inline constexpr const char* DiscountShop = "discountShop";
inline constexpr const char* AreaShop = "areaShop";
inline constexpr const char* Mail = "mail";
inline constexpr const char* Task = "task";
// The battle preparation of one instance (arguments: instance id, sub-stage).
inline constexpr const char* BattleReady = "battleReady";
inline constexpr const char* PrivateShop = "privateShop";
inline constexpr const char* Achievement = "achievement";
inline constexpr const char* ReBorn = "reBorn";
inline constexpr const char* HeroCard = "heroCard";
inline constexpr const char* WorldBossRank = "worldBossRank";
// The world boss, opened on the reply to its record.
inline constexpr const char* WorldBoss = "worldBoss";
inline constexpr const char* MoneyTree = "moneyTree";
inline constexpr const char* Wushuang = "wushuang";
inline constexpr const char* WushuangLineup = "wushuangLineup";
inline constexpr const char* Sky = "sky";
inline constexpr const char* ClanWar = "clanWar";
inline constexpr const char* DpsResult = "dpsResult";
// The pre-battle screens of a demon invasion's stage (arguments: stage id,
// sub-id, the discoverer's id), of a special instance (line, level) and of a
// union instance (chapter, instance).
inline constexpr const char* EvilBattleReady = "evilBattleReady";
inline constexpr const char* SpeInsBattleReady = "speInsBattleReady";
inline constexpr const char* UnionInsBattleReady = "unionInsBattleReady";
// Pop-ups.
inline constexpr const char* KickOutNotice = "kickOutNotice";
// An item's information panel (arguments: the goods id).
inline constexpr const char* GoodsInfo = "goodsInfo";
// Where an item is found: drops, other sources, heroes (arguments: the goods id).
inline constexpr const char* GoodsSource = "goodsSource";
// The bag's compose dialog, its experience-book dialog and the compose page of
// an equipment item (arguments: the goods id; for the page the product's id).
inline constexpr const char* GoodsCompose = "goodsCompose";
inline constexpr const char* UseGoods = "useGoods";
inline constexpr const char* EquipCompose = "equipCompose";
}  // namespace menu_entry

// What the router reads of the player's record.
struct PlayerView {
  int level = 1;
  std::string nickName;
  int64_t exp = 0;
};

// The union model's answer to "is your data ready".
enum class UnionReadiness { NotAsked, Asked, Ready };

class Menu {
 public:
  using ScreenArgs = nlohmann::json;
  using ControllerFactory = ScreenControllerFactory;
  // A pop-up that is not a screen of the stack (the gold exchange, the
  // kick-out notice), for its parent screen (none: the running scene's) and
  // with its arguments as a JSON array.
  using PopupFactory = ScreenPopupFactory;

  static constexpr const char* kMenuEvent = "menu";
  static constexpr const char* kMainCityLayout = screen_layout::MainCity;
  static constexpr const char* kMainCityName = "uiMainCity";
  static constexpr const char* kLoginLayout = screen_layout::Login;
  static constexpr const char* kLoginName = "uiLogin";
  static constexpr double kMenuActionSeconds = 0.2;
  // What an entry without a screen in this build tells the player.
  static constexpr const char* kNoScreenNotice = "该功能尚未开放，敬请期待";

  struct Hooks {
    // The player's record; nothing before one exists (then the level counts as 1).
    std::function<std::optional<PlayerView>()> player = [] { return std::optional<PlayerView>(); };
    // The player's union id, 0 for none.
    std::function<int64_t()> unionId = [] { return int64_t{0}; };
    std::function<UnionReadiness()> unionReadiness = [] { return UnionReadiness::NotAsked; };
    std::function<void()> unionFirstRequest = [] {};
    std::function<void()> unionMercenaryRequest = [] {};
    // The server's activity table has been received; asking it again.
    std::function<bool()> activityTableReady = [] { return false; };
    std::function<void()> requestActivityTable = [] {};
    // The friend list has been received.
    std::function<bool()> friendListReady = [] { return false; };
    // The world boss: open, its opening level, and its request (which also
    // resets the world-boss model's screen flag).
    std::function<bool()> worldBossOpen = [] { return false; };
    std::function<int()> worldBossOpenLevel = [] { return 0; };
    std::function<void()> worldBossRequest = [] {};
    // The toast's text while the world-boss screen may not open; nothing when it may.
    std::function<std::optional<std::string>()> worldBossRefusal = [] { return std::optional<std::string>(); };
    // Heroes able to awaken.
    std::function<size_t()> awakenableHeroCount = [] { return size_t{0}; };
    // The first tutorial battle.
    std::function<void()> startFirstTutorialBattle = [] {};
    // Mail notifications taken while the main city lives.
    std::function<void(const UIControlPtr& mainCity)> registerMail = [](const UIControlPtr&) {};
    // Stops a running battle's client loop (when a battle exists).
    std::function<void()> stopBattleLoop = [] {};
    // Clears the models' records, every timer and every bus listener.
    std::function<void()> clearModels;
    // The kind of the battle being prepared (0 for campaign battles).
    std::function<int()> battlePvpType = [] { return 0; };
    // The toast over a screen (none: the main city's, else the running scene).
    std::function<void(const std::string& text, UIControl* parent)> toast;
    // Told of every entry asked for a controller or a pop-up, and whether
    // this build has one (tools that audit what a player reaches).
    std::function<void(const std::string& entry, bool built)> entryAsked;
    // Told of every feature refused by its unlock level (the feature's text
    // and the level it opens at).
    std::function<void(const std::string& feature, int openLevel)> lockedFeature;
  };

  Menu();
  ~Menu();
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  Hooks& hooks() { return hooks_; }

  // Listens to "menu" on the bus (a second init while it listens is ignored).
  void init();
  void cleanup();

  // ---- registry ----
  // Puts a row in the router's table (it replaces an earlier row of its
  // entry) and registers its factory when it has one; a factory that does not
  // fit the row's place (a controller for a pop-up, a pop-up for a screen) is
  // refused with a log line.
  void addScreen(ScreenRow row);
  // The row of an entry, or none.
  const ScreenRow* screenRow(std::string_view entry) const;
  const std::vector<ScreenRow>& screenRows() const { return rows_; }
  // A factory for an entry, replacing the row's (none removes it).
  void setController(const std::string& entry, ControllerFactory factory);
  void setPopup(const std::string& entry, PopupFactory factory);
  // A pop-up of the entry, or none (the player told, logged) when it has no factory.
  engine::NodePtr makePopup(const std::string& entry, UIControl* parent, const ScreenArgs& args = ScreenArgs::array());
  bool hasController(const std::string& entry) const { return factories_.count(entry) > 0; }
  // The entries with a controller factory, and those with a pop-up factory.
  std::vector<std::string> controllerEntries() const;
  std::vector<std::string> popupEntries() const;
  // A controller of the entry, or none (the player told, logged) when it has no factory.
  UIControllerPtr makeController(const std::string& entry, const ScreenArgs& args = ScreenArgs::array());

  // ---- the router's own operations ----
  // Opens the entry's screen by its row: the row's gate first (the locked
  // toast over toastParent, the main city's without one), then the screen
  // with the row's layout and name on its place: the given layer or a new
  // one, or the main city's. An entry without a row, or a pop-up's (which
  // makePopup makes for its parent), opens nothing and is logged; one without
  // a factory tells the player that the feature is not open yet.
  UIControlPtr openEntry(const std::string& entry, const ScreenArgs& args = ScreenArgs::array(),
                         const ScreenLayerPtr& parentLayer = nullptr, UIControl* toastParent = nullptr);
  // Runs the button table's entry for a widget name; other names do nothing.
  void clickMenu(const std::string& name);
  // Slides the hideable bars of the main city in or out.
  void show(bool open);
  UIControlPtr clickLogin();
  // Opens the main city: on the first entry behind the loading overlay, and
  // then closes the login screen (loginName: its unique or its screen name).
  void clickMainCity(bool firstEntry = false, const std::string& loginName = "");
  // Back from the game to the login screen (only while the main city exists).
  // Nothing of the account stays: screens, the models' records, timers and
  // listeners, the held request, the level-up panels, the kit's overlays and
  // the cached login. A logout (explicitLogout) also forgets the session
  // ticket and the user id, which otherwise stay for the next login.
  void returnLogin(bool explicitLogout = false);
  // The same, back to the zone choice: the login screen logs the remembered
  // account in again at once and shows its zones (a player who entered a
  // zone he did not mean to leaves it so).
  void returnToZoneChoice();

  // ---- level-gated entries ----
  UIControlPtr clickClimbTower();
  void clickTouchGold(UIControl* parent = nullptr);
  UIControlPtr clickFreePK(const nlohmann::json& argument = nullptr);
  UIControlPtr clickLadder(UIControl* toastParent = nullptr);
  UIControlPtr clickQuartermaster(const ScreenLayerPtr& parentLayer = nullptr,
                                  const nlohmann::json& donation = nullptr);
  UIControlPtr clickArena(const ScreenLayerPtr& parentLayer = nullptr);
  UIControlPtr clickArenaEntrance();
  // The PvP hall in its ladder (1) or arena (2) model (the PvP hub's ladder
  // button opens the ladder); a locked toast goes over toastParent.
  UIControlPtr clickPvpHall(int model = 1, UIControl* toastParent = nullptr);
  // options: nothing, or {type}; only the common shop is gated.
  UIControlPtr clickShop(const ScreenLayerPtr& parentLayer = nullptr, const nlohmann::json& options = nullptr);
  UIControlPtr clickUnion();
  // kind "midSpeIns": the challenge realm; otherwise the trial ground. A
  // locked toast goes over toastParent (the main city without one).
  UIControlPtr clickLifestream(const std::optional<std::string>& kind = std::nullopt, UIControl* toastParent = nullptr);
  UIControlPtr clickMidSpeIns(UIControl* toastParent = nullptr);
  UIControlPtr clickMine();

  // ---- entries with other preconditions ----
  UIControlPtr clickSignIn(const nlohmann::json& kind = nullptr, const nlohmann::json& tab = nullptr);
  UIControlPtr clickFriend(const nlohmann::json& startParams = nullptr, UIControl* toastParent = nullptr);
  void clickWorldBoss();
  // The world-boss screen, on the reply to the record that clickWorldBoss
  // asked for; a refusal of the hook gives its toast instead.
  UIControlPtr openWorldBoss();
  UIControlPtr clickAwaken(const nlohmann::json& heroId = nullptr);
  UIControlPtr clickInstance(const ScreenLayerPtr& parentLayer = nullptr, const nlohmann::json& params = nullptr);

  // ---- plain entries ----
  UIControlPtr clickTop();
  UIControlPtr clickUnionRank(const nlohmann::json& chapterId);
  UIControlPtr clickLjrgRank();
  UIControlPtr clickEvil();
  UIControlPtr clickChat(const nlohmann::json& argument = nullptr);
  UIControlPtr clickVip(int tab);
  UIControlPtr bag();
  // options {isTask: true} disable the roster's task button (the factory gets them).
  UIControlPtr heroPanel(const ScreenLayerPtr& parentLayer = nullptr, const nlohmann::json& options = nullptr);
  UIControlPtr talent(const nlohmann::json& params = nullptr);
  UIControlPtr lineup(int formationType, const nlohmann::json& limitData = nullptr);
  UIControlPtr heroEquip(const nlohmann::json& data);
  UIControlPtr clickHeroIcon();
  UIControlPtr clickHandBook();
  UIControlPtr clickAltar(const ScreenLayerPtr& parentLayer = nullptr);
  UIControlPtr clickUnionShop(const ScreenLayerPtr& parentLayer, int type);
  UIControlPtr clickDiscountShop();
  UIControlPtr clickAreaShop(int shopType);
  UIControlPtr clickMailBox();
  UIControlPtr clicTask();
  UIControlPtr clickPrivateShop(const nlohmann::json& shopType = nullptr);
  UIControlPtr clickAchievement();
  UIControlPtr clickReBorn();
  UIControlPtr clickHeroCard(const nlohmann::json& activity);
  UIControlPtr clickWorldBossRank();
  UIControlPtr clickMoneyTree(const nlohmann::json& activity);
  UIControlPtr clickWushuang();
  UIControlPtr clickWushuangLineup(const nlohmann::json& argument);
  UIControlPtr clickSky();
  UIControlPtr clickClanWar();
  // The damage statistics; the factory gets the data (for its setData).
  UIControlPtr dpsResult(const nlohmann::json& data);

  // ---- router state ----
  // Controllers that slide away while the main menu is open (emptied at each clickMainCity).
  std::vector<std::weak_ptr<UIController>> canHideUI;
  // The controller of the last main city opened.
  std::weak_ptr<UIController> mainCityController;
  // Set at the first return to the login screen (read by the login's zone step).
  bool LOGINAGAIN = false;

  // The 26 widget names of the button table, in table order.
  static const std::vector<std::string>& buttonNames();
  // The gate test: true when the player's level reaches the feature's
  // unlock row; otherwise the locked-feature toast (none for a key without
  // a row, which is logged and counts as locked).
  bool gate(int key, const char* featureText, UIControl* toastParent = nullptr);
  // The toast through the hook; no parent means the main city's screen.
  void toast(const std::string& text, UIControl* parent = nullptr);
  // The player's level as the router sees it: 1 before a record exists.
  int playerLevel() const;

 private:
  void noticeWithoutScreen(const std::string& entry);
  // The entry's screen from its row of the screen table, on the given layer or a new one.
  UIControlPtr open(const std::string& entry, const ScreenArgs& args, const ScreenLayerPtr& parentLayer = nullptr);
  // The gate of the entry's row (an entry without one passes).
  bool gateOf(const std::string& entry, UIControl* toastParent = nullptr);

  Hooks hooks_;
  std::vector<ScreenRow> rows_;
  std::map<std::string, ControllerFactory> factories_;
  std::map<std::string, PopupFactory> popups_;
  LifeToken alive_;
};

inline ServiceRef<Menu> MenuM{"MenuM"};

// After a logout: the session ticket, the user id and the cached login of
// the old account are forgotten, so nothing logs in as it again.
void forgetLoginIdentity();

}  // namespace orv::app
