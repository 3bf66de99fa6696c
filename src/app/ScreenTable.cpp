/*
 * Holds the screen rows as constant data and finds one by its entry. The table is built on the
 * first call to screenTable; screenRow walks it from the top and hands out a pointer into it, so
 * both share one set of rows. The rows describe the screens and leave the controller and popup
 * makers empty. Entry is the lookup key, because layouts, stack names and gates repeat between
 * rows.
 */
#include "app/ScreenTable.h"

#include "app/MenuM.h"
#include "app/common/ClientConstants.h"
#include "app/uitab/common/MenuBars.h"

namespace orv::app {
namespace {

namespace L = screen_layout;
namespace E = menu_entry;
// Short names for the places that many rows use; ScreenPlace::MainCity has none because the Mail
// row alone needs it.
constexpr ScreenPlace Own = ScreenPlace::OwnLayer;
constexpr ScreenPlace Popup = ScreenPlace::Popup;
constexpr ScreenPlace Bar = ScreenPlace::Bar;

}  // namespace

// Rows may share everything but the entry. The four shop entries use the same layout and the same
// stack name, yet Shop is gated by SHOP_OPEN and the other three have gate 0. The four
// battle-ready entries share a layout but keep separate stack names. A second row with an entry
// already listed would never be found by screenRow, which stops at the first match.
const std::vector<ScreenRow>& screenTable() {
  // Values fill ScreenRow's fields by position, and several neighbours are plain C strings, so
  // swapping a layout with a screen name still compiles. Gate and notice go together: gate 0 comes
  // with a null notice, any other gate with its text. Pop-up rows have a null layout and name, so
  // look at place before making a string of either.
  static const std::vector<ScreenRow> rows = {
      // entry, layout, screen name, place, gate, the feature's text in the locked toast
      {E::Login, L::Login, Menu::kLoginName, Own, 0, nullptr},
      {E::MainCity, L::MainCity, Menu::kMainCityName, Own, 0, nullptr},
      {E::ResMenu, L::ResMenu, menu_bar::kResName, Bar, 0, nullptr},
      {E::MainMenu, L::MainMenu, menu_bar::kMainName, Bar, 0, nullptr},
      {E::ChatMenu, L::ChatMenu, menu_bar::kChatName, Bar, 0, nullptr},
      {E::ClimbTower, L::ClimbTower, "uiClimbTower", Own, OSTREL_OPEN, "遗迹秘境"},
      {E::TouchGold, nullptr, nullptr, Popup, TOUCHGOLD_OPEN, "点金之手"},
      {E::FreePK, L::FreePK, "uiFreePK", Own, LADDER_OPEN, "自由PK"},
      {E::Escort, L::Escort, "UIEscortController", Own, ESCORT_OPEN, "神石护送"},
      // The talent donation is a page of the bag-like screens.
      {E::Donate, L::Bag, "uiDonate", Own, TALENT_OPEN, "天赋研究院"},
      {E::Arena, L::Arena, "UIArena", Own, EBK_Arena, "竞技场"},
      {E::ArenaEntrance, L::SpeIns, "uiArenaEntranceController", Own, EBK_Arena, "竞技场"},
      // The ladder model's gate; the arena model takes the arena's row.
      {E::PvpHall, L::PvpHall, "UILadderController", Own, LADDER_OPEN, "自由PK"},
      // Only the common shop is gated (the router asks for the gate by type).
      {E::Shop, L::Shop, "uiShop", Own, SHOP_OPEN, "商店"},
      {E::Union, L::Union, "uiUnion", Own, EBK_Union, "公会"},
      {E::SpeIns, L::SpeIns, "uiSpeInsController", Own, MID_SPEINS_OPEN, "挑战之境"},
      {E::LifeStream, L::SpeIns, "uiLifeStreamController", Own, SPEINS_OPEN, "试炼之地"},
      {E::Mine, L::Mine, "uiMine", Own, MINE_OPEN, "地下矿穴"},
      {E::Activity, L::Activity, "uiActivity", Own, 0, nullptr},
      {E::Friend, L::Friend, "uiFriend", Own, 0, nullptr},
      {E::Awaken, L::Awaken, "uiAwaken", Own, 0, nullptr},
      {E::ChapterMap, L::ChapterMap, "uiChptSelect", Own, 0, nullptr},
      {E::RankList, L::RankList, "uiRankList", Own, 0, nullptr},
      {E::Evil, L::Evil, "uiEvil", Own, 0, nullptr},
      {E::Chat, L::Chat, "uiChat", Own, 0, nullptr},
      {E::Vip, L::Vip, "uiVip", Own, 0, nullptr},
      {E::Bag, L::Bag, "uiBag", Own, 0, nullptr},
      {E::HeroPanel, L::HeroPanel, "uiHeroPanel", Own, 0, nullptr},
      {E::Talent, L::Talent, "uiTalent", Own, 0, nullptr},
      {E::Lineup, L::Lineup, "uiLineup", Own, 0, nullptr},
      {E::HeroEquip, L::HeroEquip, "uiHeroEquip", Own, 0, nullptr},
      {E::HeadAttr, L::HeadAttr, "uiHeadAtrr", Own, 0, nullptr},
      {E::HandBook, L::HandBook, "uiHandBook", Own, 0, nullptr},
      {E::Altar, L::Altar, "uiAltar", Own, 0, nullptr},
      {E::UnionShop, L::Shop, "uiShop", Own, 0, nullptr},
      {E::DiscountShop, L::Shop, "uiShop", Own, 0, nullptr},
      {E::AreaShop, L::Shop, "uiShop", Own, 0, nullptr},
      {E::Mail, L::Mail, "uiMail", ScreenPlace::MainCity, 0, nullptr},
      {E::Task, L::Task, "uiTaskController", Own, 0, nullptr},
      {E::BattleReady, L::BattleReady, "UIBattleReadyControllerNew", Own, 0, nullptr},
      {E::PrivateShop, L::PrivateShop, "uiPrivateShopController", Own, 0, nullptr},
      {E::Achievement, L::Achievement, "uiAchievement", Own, 0, nullptr},
      {E::ReBorn, L::ReBorn, "uiReBorn", Own, 0, nullptr},
      {E::HeroCard, L::HeroCard, "uiHeroCard", Own, 0, nullptr},
      {E::WorldBossRank, L::WorldBossRank, "uiWorldBossRank", Own, 0, nullptr},
      {E::WorldBoss, L::WorldBoss, "UIWorldBossController", Own, 0, nullptr},
      {E::MoneyTree, L::MoneyTree, "uiMoneyTree", Own, 0, nullptr},
      {E::Wushuang, L::Wushuang, "uiWushuang", Own, 0, nullptr},
      {E::WushuangLineup, L::WushuangLineup, "uiWushuangLineup", Own, 0, nullptr},
      // The sky arena shares the series arenas' layout.
      {E::Sky, L::Wushuang, "uiSky", Own, 0, nullptr},
      {E::ClanWar, L::ClanWar, "uiClanWar", Own, 0, nullptr},
      {E::DpsResult, L::DpsResult, "uiDpsResult", Own, 0, nullptr},
      {E::EvilBattleReady, L::BattleReady, "UIEvilBattleReadyController", Own, 0, nullptr},
      {E::SpeInsBattleReady, L::BattleReady, "UISpeInsBattleReadyControllerNew", Own, 0, nullptr},
      {E::UnionInsBattleReady, L::BattleReady, "UIUnionInsBattleReady", Own, 0, nullptr},
      {E::KickOutNotice, nullptr, nullptr, Popup, 0, nullptr},
      {E::GoodsInfo, nullptr, nullptr, Popup, 0, nullptr},
      {E::GoodsSource, nullptr, nullptr, Popup, 0, nullptr},
      {E::GoodsCompose, nullptr, nullptr, Popup, 0, nullptr},
      {E::UseGoods, nullptr, nullptr, Popup, 0, nullptr},
      {E::EquipCompose, nullptr, nullptr, Popup, 0, nullptr},
  };
  // The vector is const and never grows, so references and row pointers taken from it stay valid
  // between calls.
  return rows;
}

const ScreenRow* screenRow(std::string_view entry) {
  // Comparing through string_view matches the text exactly, case included, not the address. The
  // scan is linear: E::Login matches on the first row, E::EquipCompose only after all the others.
  for (const auto& row : screenTable())
    if (entry == row.entry) return &row;
  // An entry without a row gives null, so check the result before reading a field.
  return nullptr;
}

}  // namespace orv::app
