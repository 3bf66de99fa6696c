// The entries a control asks for and that this build has no screen for: each
// tells the player so in the player's language, over the screen the player
// is looking at, and nothing else happens (no screen, no request, no wait for
// data a screen would need).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/NetworkM.h"
#include "app/config/BuildConfig.h"
#include "app/screens/ScreenFixture.h"
#include "app/uitab/ladder/ladderMainScreen.h"

namespace orv::app::screens_test {
namespace {

// Records the toasts, the entries asked for and the union requests, so a case can check both that
// the notice came and that nothing else did.
class RouterNotice : public ScreenFixture {
 protected:
  RouterNotice() {
    auto& h = MenuM->hooks();
    // A high level, so that a level gate does not answer first with a toast of its own.
    h.player = [] { return std::optional<PlayerView>(PlayerView{99, "Hero", 100}); };
    h.toast = [this](const std::string& text, UIControl* parent) { toasts.push_back({text, parent}); };
    h.unionFirstRequest = [this] { ++unionAsks; };
    // `built` is false for an entry that has no screen to open.
    h.entryAsked = [this](const std::string& entry, bool built) { asked.push_back({entry, built}); };
  }
  static BuildConfig build(const char* language) {
    BuildConfig c;
    c.ORVANE_LANGUAGE = language;
    return c;
  }

  struct Toast {
    std::string text;
    UIControl* parent;
  };
  std::vector<Toast> toasts;
  std::vector<std::pair<std::string, bool>> asked;
  int unionAsks = 0;
};

TEST_F(RouterNotice, EveryEntryWithoutAScreenShowsTheNoticeInThePlayersLanguageOverTheTopScreenAndNothingElse) {
  struct Row {
    const char* label;
    const char* entry;
    // The click methods take different arguments, so each row wraps its own call into one common
    // signature.
    std::function<UIControlPtr(Menu&)> click;
  };
  // Two rows share the Shop entry and differ only in the arguments: a shop type passed along must
  // not change the answer.
  const Row rows[] = {
      {"academy", menu_entry::Donate, [](Menu& m) { return m.clickQuartermaster(); }},
      {"reborn", menu_entry::ReBorn, [](Menu& m) { return m.clickReBorn(); }},
      {"common shop", menu_entry::Shop, [](Menu& m) { return m.clickShop(); }},
      {"ladder hall's shop", menu_entry::Shop,
       [](Menu& m) {
         return m.clickShop(nullptr, {{"type", ladderMainScreen::kShopType}});
       }},
      {"arena shop", menu_entry::AreaShop, [](Menu& m) { return m.clickAreaShop(SHOP_ARENA); }},
      {"union", menu_entry::Union, [](Menu& m) { return m.clickUnion(); }},
      {"union shop", menu_entry::UnionShop, [](Menu& m) { return m.clickUnionShop(nullptr, SHOP_UNION); }},
      {"clan war", menu_entry::ClanWar, [](Menu& m) { return m.clickClanWar(); }},
  };
  struct Language {
    const char* code;
    const char* notice;
  };
  const Language languages[] = {
      {"cn", "该功能尚未开放，敬请期待"},
      {"en", "This feature is not open yet. Stay tuned!"},
  };
  for (const Language& lang : languages) {
    // Set before any screen opens or any entry is clicked, and it lasts for one pass, so each
    // language has its own configuration.
    ScopedBuildConfig cfg(build(lang.code));
    auto city = open("city", nullptr, Menu::kMainCityName);
    screenGlobals().MaincityUIC = city;
    // Opened over the registered main city, so the parent check tells the two apart: the notice
    // belongs on the screen in front.
    auto top = open("top");
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(lang.code) + " " + row.label);
      toasts.clear();
      asked.clear();
      // Taken anew for each row and compared after the click, so a screen opened or closed by that
      // click would show.
      const auto screensBefore = ScenesM->openScreens();
      EXPECT_EQ(row.click(*MenuM), nullptr);
      EXPECT_EQ(asked, (std::vector<std::pair<std::string, bool>>{{row.entry, false}}));
      ASSERT_EQ(toasts.size(), 1u);
      EXPECT_EQ(toasts[0].text, lang.notice);
      EXPECT_EQ(toasts[0].parent, top.get());
      EXPECT_EQ(ScenesM->openScreens(), screensBefore);
      EXPECT_EQ(unionAsks, 0);
      // Stays empty through all the rows: not one click has sent a message to the server.
      EXPECT_FALSE(NetworkM->lastSendMsg());
    }
    // The next language opens its own city and top screen, so those of this pass must not stay
    // behind.
    ScenesM->destroyAllUI();
  }
}

TEST_F(RouterNotice, APopupWithoutAFactoryShowsTheNoticeTooAndAnEntryWithAScreenShowsNone) {
  ScopedBuildConfig cfg(build("en"));
  auto top = open("top");
  // Nothing was registered under this name. The router answers with the notice and a null popup,
  // so a caller has to expect null.
  EXPECT_EQ(MenuM->makePopup("noSuchPopup", top.get()), nullptr);
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].text, "This feature is not open yet. Stay tuned!");
  // Emptied so that the last check speaks only of the entry that has a factory.
  toasts.clear();
  MenuM->setController("withScreen", [this](const Menu::ScreenArgs&) { return probe("withScreen"); });
  EXPECT_NE(MenuM->makeController("withScreen"), nullptr);
  EXPECT_TRUE(toasts.empty());
}

}  // namespace
}  // namespace orv::app::screens_test
