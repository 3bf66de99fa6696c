// The screen table against what the build registers: every entry a factory is
// registered under has exactly one row, no two rows share an entry, a row's
// place matches the kind of factory it has, and every built screen's layout
// ships and loads.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/MenuM.h"
#include "app/ScreenFactories.h"
#include "app/ScreenTable.h"
#include "engine/ui/LayoutLoader.h"
#include "platform/FileSystem.h"
#include "support/EngineFixture.h"

namespace orv::app::screens_test {
namespace {

class ScreenTableRows : public orv::test::EngineFixture {
 protected:
  ScreenTableRows() {
    registerScreenFactories(menu);
    // The login screen's factory is the application's own (it holds the app).
    menu.setController(menu_entry::Login, [](const Menu::ScreenArgs&) { return UIControllerPtr(); });
  }
  Menu menu;
};

TEST_F(ScreenTableRows, EveryRegisteredEntryHasExactlyOneRowAndNoTwoRowsShareAnEntry) {
  std::map<std::string, int> rowsOf;
  for (const auto& row : screenTable()) ++rowsOf[row.entry];
  for (const auto& [entry, count] : rowsOf) EXPECT_EQ(count, 1) << entry;

  const auto screens = menu.controllerEntries();
  const auto popups = menu.popupEntries();
  for (const auto& entry : screens) {
    SCOPED_TRACE(entry);
    const ScreenRow* row = menu.screenRow(entry);
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->place, ScreenPlace::Popup);
  }
  for (const auto& entry : popups) {
    SCOPED_TRACE(entry);
    const ScreenRow* row = menu.screenRow(entry);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->place, ScreenPlace::Popup);
  }
  // An entry is a screen or a pop-up, never both.
  std::set<std::string> both(screens.begin(), screens.end());
  for (const auto& entry : popups) EXPECT_TRUE(both.insert(entry).second) << entry;
}

TEST_F(ScreenTableRows, EachRowNamesItsScreenAndEveryBuiltScreensLayoutShipsAndLoads) {
  int built = 0;
  for (const auto& row : screenTable()) {
    SCOPED_TRACE(row.entry);
    // A gate's row always carries the feature's text for the locked toast.
    if (row.gate != 0) {
      EXPECT_TRUE(row.notice && *row.notice);
    }
    if (row.place == ScreenPlace::Popup) {
      EXPECT_EQ(row.layout, nullptr);
      continue;
    }
    ASSERT_TRUE(row.layout && row.screenName && *row.screenName);
    EXPECT_EQ(std::string(row.layout).rfind("res/", 0), 0u);
    // A feature this build has no screen for opens nothing (the router tells
    // the player so), and its layout is not shipped yet.
    if (!menu.hasController(row.entry)) continue;
    ++built;
    EXPECT_TRUE(fs::resourceExists(row.layout)) << row.layout;
    EXPECT_TRUE(engine::ui::loadLayout(row.layout)) << row.layout;
  }
  EXPECT_GT(built, 40);
}

TEST_F(ScreenTableRows, AnUnknownEntryHasNoRow) {
  EXPECT_EQ(menu.screenRow("noSuchEntry"), nullptr);
  EXPECT_EQ(menu.screenRow(""), nullptr);
}

TEST_F(ScreenTableRows, TheRouterHoldsEveryRowInOrderAndEachHasAFactoryOrIsAFeatureThisBuildLacks) {
  const auto& table = screenTable();
  ASSERT_EQ(menu.screenRows().size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(table[i].entry);
    const ScreenRow& held = menu.screenRows()[i];
    EXPECT_STREQ(held.entry, table[i].entry);
    EXPECT_EQ(held.layout, table[i].layout);
    EXPECT_EQ(held.screenName, table[i].screenName);
    EXPECT_EQ(held.place, table[i].place);
    EXPECT_EQ(held.gate, table[i].gate);
    EXPECT_EQ(held.notice, table[i].notice);
  }
  // The features the router tells the player are not open yet; a row added
  // without its factory shows up here.
  const std::set<std::string> lacking = {menu_entry::Donate,    menu_entry::Shop,     menu_entry::Union,
                                         menu_entry::UnionShop, menu_entry::AreaShop, menu_entry::ReBorn,
                                         menu_entry::ClanWar};
  std::set<std::string> without;
  for (const auto& row : table) {
    const bool built = row.place == ScreenPlace::Popup ? row.popup != nullptr : row.controller != nullptr;
    // The login screen's controller holds the application, which registers it.
    if (!built && std::string(row.entry) != menu_entry::Login) without.insert(row.entry);
  }
  EXPECT_EQ(without, lacking);
  Menu fresh;
  registerScreenFactories(fresh);
  EXPECT_FALSE(fresh.hasController(menu_entry::Login));
  for (const auto& entry : lacking) EXPECT_FALSE(fresh.hasController(entry)) << entry;
}

}  // namespace
}  // namespace orv::app::screens_test
