#pragma once
// A row of the router's screen table: one per router entry, saying which
// layout the entry's screen is built from, the name it is stacked under,
// where it goes on the stack, which unlock row gates it and what makes its
// controller (or, for a pop-up, its node). The shell holds the build's rows
// (ScreenFactories), because only it sees the screens' classes; the router
// is handed them and opens any row by its entry, so adding a screen is one
// row, its controller and its layout. The controllers that load their own
// layout read the constants below, which the rows use too.
#include <functional>
#include <nlohmann/json.hpp>

#include "app/UIControl.h"

namespace orv::app {

// Every layout a router entry opens, written once. A controller that needs
// its own layout path uses the constant of its row.
namespace screen_layout {
inline constexpr const char* Login = "res/uitab/uiLogin/uiLogin.json";
inline constexpr const char* MainCity = "res/uitab/uiMainCity/uiMainCity.json";
inline constexpr const char* ResMenu = "res/uitab/uiResMenu/uiResMenu.json";
inline constexpr const char* MainMenu = "res/uitab/uiMainMenu/uiMainMenu.json";
inline constexpr const char* ChatMenu = "res/uitab/uiChatMenu/uiChatMenu.json";
inline constexpr const char* ClimbTower = "res/uitab/uiClimbTower/uiClimbTower.json";
inline constexpr const char* FreePK = "res/uitab/uiLadder/uiFreePK.json";
inline constexpr const char* Escort = "res/uitab/uiEscort/uiEscort.json";
inline constexpr const char* Bag = "res/uitab/uiBag/uiBag.json";
inline constexpr const char* Arena = "res/uitab/arena/UIArenaMain2.json";
inline constexpr const char* SpeIns = "res/uitab/uiSpeIns/uiSpeIns.json";
inline constexpr const char* PvpHall = "res/uitab/uiLadder/UILadder.json";
inline constexpr const char* Shop = "res/uitab/uiShop/uiShop.json";
inline constexpr const char* Union = "res/uitab/uiUnion/uiUnion.json";
inline constexpr const char* Mine = "res/uitab/uiMine/uiMine.json";
inline constexpr const char* Activity = "res/uitab/uiActivity/uiActivity.json";
inline constexpr const char* Friend = "res/uitab/uiFriend/uiFriend.json";
inline constexpr const char* WorldBoss = "res/uitab/uiWorldBoss/uiWorldBoss.json";
inline constexpr const char* WorldBossRank = "res/uitab/uiWorldBoss/uiWorldBossHurtRank.json";
inline constexpr const char* Awaken = "res/uitab/uiAwaken/uiAwaken.json";
inline constexpr const char* ChapterMap = "res/uitab/uiChptSelect/uiChptSelect.json";
inline constexpr const char* RankList = "res/uitab/uiRankList/uiRankList.json";
inline constexpr const char* Evil = "res/uitab/uiEvil/uiEvil.json";
inline constexpr const char* Chat = "res/uitab/uiChat/uiChat.json";
inline constexpr const char* Vip = "res/uitab/uiVip/uiVip.json";
inline constexpr const char* HeroPanel = "res/uitab/uiHeroPanel/uiHeroPanel.json";
inline constexpr const char* Talent = "res/uitab/uiTalent/UITalent.json";
inline constexpr const char* Lineup = "res/uitab/uiLineup/uiLineup.json";
inline constexpr const char* HeroEquip = "res/uitab/uiHeroEquip/uiHeroEquip.json";
inline constexpr const char* HeadAttr = "res/uitab/uiHeadAttr/uiHeadAtrr.json";
inline constexpr const char* HandBook = "res/uitab/uiHandBook/uiHandBook.json";
inline constexpr const char* Altar = "res/uitab/uiAltar/uiAltar.json";
inline constexpr const char* Mail = "res/uitab/uiMail/uiMail.json";
inline constexpr const char* Task = "res/uitab/uiTask/uiTask.json";
inline constexpr const char* PrivateShop = "res/uitab/uiPrivateShop/uiPrivateShop.json";
inline constexpr const char* Achievement = "res/uitab/uiAchievement/uiAchievement.json";
inline constexpr const char* ReBorn = "res/uitab/uiReBorn/reBorn.json";
inline constexpr const char* HeroCard = "res/uitab/uiHeroCard/HeroCard.json";
inline constexpr const char* MoneyTree = "res/uitab/uiMoneyTree/uiMoneyTree.json";
inline constexpr const char* Wushuang = "res/uitab/uiWushuang/wushuang.json";
inline constexpr const char* WushuangLineup = "res/uitab/uiWushuang/wushuangLineup.json";
inline constexpr const char* ClanWar = "res/uitab/uiClanWar/uiClanWar.json";
inline constexpr const char* DpsResult = "res/uitab/uiDpsResult/uiDpsResult.json";
inline constexpr const char* BattleReady = "res/uitab/uiBattleReady/uiBattleReadyNew.json";
}  // namespace screen_layout

// Where a row's screen goes.
enum class ScreenPlace {
  OwnLayer,     // a new layer, or the layer its opener gives
  MainCity,     // the main city's layer (the router refuses while no main city is open)
  Bar,          // a bar the screens add to themselves (resource, main menu and chat bars)
  Popup,        // a node over its parent screen, not a screen of the stack
};

// What makes a screen's controller from the opener's arguments (a JSON array,
// in the order the screen takes them); none when the arguments name nothing
// that can be shown.
using ScreenControllerFactory = std::function<UIControllerPtr(const nlohmann::json& args)>;
// What makes a pop-up for its parent screen (none: the running scene's).
using ScreenPopupFactory = std::function<engine::NodePtr(UIControl* parent, const nlohmann::json& args)>;

struct ScreenRow {
  const char* entry;
  // The layout and the stack name; none for a pop-up.
  const char* layout;
  const char* screenName;
  ScreenPlace place;
  // The feature-unlock row that gates the entry (0: none) and the feature's
  // text in the locked toast.
  int gate;
  const char* notice;
  // The screen's controller, or the pop-up's node: the one that fits the
  // place. Neither for a feature this build has no screen for (the router
  // then tells the player it is not open yet) or whose maker is not the
  // table's to know (the login screen's holds the application).
  ScreenControllerFactory controller = nullptr;
  ScreenPopupFactory popup = nullptr;
};

}  // namespace orv::app
