// A screen that is only a row of the router's table: openEntry opens it with
// the row's gate, layout, name and place, and the router tells the player
// when the row's feature is locked or has no screen in this build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/ClientConstants.h"
#include "app/config/BuildConfig.h"
#include "app/props/buildopenprop.h"
#include "app/screens/ScreenFixture.h"
#include "support/LogCapture.h"

namespace orv::app::screens_test {
namespace {

constexpr const char* kPondLayout = "res/uitab/uiPond/uiPond.json";

// The toast and locked-feature hooks record instead of acting, so a case reads what the player was
// told from `toasts` and `locked`, and what the factory was handed from `madeArgs`.
class OpenEntry : public ScreenFixture {
 protected:
  OpenEntry() : cn(cnBuild()) {
    files.write(kPondLayout, layoutJson());
    auto& h = MenuM->hooks();
    // Reads `level` at each call, so a case moves the player to another level by assigning the
    // field, without setting the hook again.
    h.player = [this]() -> std::optional<PlayerView> { return PlayerView{level, "Hero", 100}; };
    h.toast = [this](const std::string& text, UIControl* parent) { toasts.push_back({text, parent}); };
    // Feature and level are joined into one string, such as "钓鱼池@12" for level 12, so that one
    // comparison checks both.
    h.lockedFeature = [this](const std::string& feature, int openLevel) {
      locked.push_back(feature + "@" + std::to_string(openLevel));
    };
  }
  static BuildConfig cnBuild() {
    BuildConfig c;
    c.ORVANE_LANGUAGE = "cn";
    return c;
  }
  // A row nothing but the table names: its entry, layout and factory are written in it alone.
  ScreenRow pondRow(ScreenPlace place = ScreenPlace::OwnLayer, int gate = 0) {
    // The arguments are noted before the probe is made, so an empty `madeArgs` shows that the
    // router never got as far as the factory.
    auto make = [this](const Menu::ScreenArgs& args) -> UIControllerPtr {
      madeArgs.push_back(args);
      return probe("pond");
    };
    // Only a gated row carries a feature name, which the locked toast quotes; with gate 0 it stays
    // null.
    return {"pond", kPondLayout, "uiPond", place, gate, gate ? "钓鱼池" : nullptr, make};
  }
  // Registers the opened screen by hand as the main city, both in the screen globals and as
  // ScenesM's main-city layer. The cases on the fallback toast parent and on the MainCity place
  // count on this.
  UIControlPtr openCity() {
    auto city = open("city", nullptr, Menu::kMainCityName);
    screenGlobals().MaincityUIC = city;
    ScenesM->setMainCityLayer(city->getLayer());
    return city;
  }

  struct Toast {
    std::string text;
    UIControl* parent;
  };
  ScopedBuildConfig cn;
  int level = 1;
  std::vector<Menu::ScreenArgs> madeArgs;
  std::vector<Toast> toasts;
  std::vector<std::string> locked;
};

TEST_F(OpenEntry, ARowOfItsOwnOpensWithItsLayoutNameAndArgumentsOnANewLayerOrTheOpenersLayer) {
  MenuM->addScreen(pondRow());
  auto ui = MenuM->openEntry("pond", Menu::ScreenArgs::array({7, "deep"}));
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->getName(), "uiPond");
  EXPECT_EQ(ui->controllerPtr(), P("pond"));
  // Comparing the whole vector checks two things at once: the arguments arrive unchanged, and the
  // factory ran exactly once.
  EXPECT_EQ(madeArgs, (std::vector<Menu::ScreenArgs>{Menu::ScreenArgs::array({7, "deep"})}));
  EXPECT_TRUE(ui->isRoot());
  EXPECT_EQ(ScenesM->realNamesOf("uiPond").size(), 1u);
  // Over an opener's layer it shares that layer.
  auto host = open("host");
  // The first pond screen is still open, so this also shows that a second one under the same
  // screen name is accepted.
  auto over = MenuM->openEntry("pond", Menu::ScreenArgs::array(), host->getLayer());
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(over->getLayer(), host->getLayer());
  EXPECT_TRUE(toasts.empty());
}

TEST_F(OpenEntry, AGatedRowOpensAtItsLevelAndOneLevelBelowToastsOverTheGivenParent) {
  const auto* unlock = props::buildopenprop().getProp(OSTREL_OPEN);
  ASSERT_NE(unlock, nullptr);
  // The case plays at OpenLevel - 1, which must still be a level of at least 1. The level comes
  // from the props table, so the case follows the table when it changes: with 20 there, 19 would
  // be refused and 20 let in.
  ASSERT_GT(unlock->OpenLevel, 1);
  MenuM->addScreen(pondRow(ScreenPlace::OwnLayer, OSTREL_OPEN));
  auto city = openCity();
  auto top = open("top");
  struct Case {
    const char* label;
    UIControl* toastParent;
    UIControl* expectedParent;
  };
  // Without a parent the locked toast goes to the main city, although `top` was opened after it.
  // The notice for a row without a factory goes to the top screen instead.
  const Case cases[] = {{"no parent: the main city", nullptr, city.get()}, {"the top screen", top.get(), top.get()}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    // The recorders belong to the fixture and outlive a pass, so they are emptied for the counts
    // below to speak of this pass alone.
    toasts.clear();
    locked.clear();
    madeArgs.clear();
    level = unlock->OpenLevel - 1;
    EXPECT_EQ(MenuM->openEntry("pond", Menu::ScreenArgs::array(), nullptr, k.toastParent), nullptr);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, "战队等级" + std::to_string(unlock->OpenLevel) + "级开放钓鱼池");
    EXPECT_EQ(toasts[0].parent, k.expectedParent);
    EXPECT_EQ(locked, std::vector<std::string>{"钓鱼池@" + std::to_string(unlock->OpenLevel)});
    // Refused before its controller is made.
    EXPECT_TRUE(madeArgs.empty());
    EXPECT_TRUE(ScenesM->realNamesOf("uiPond").empty());
    // The gate includes its own level: a player exactly at OpenLevel gets in.
    level = unlock->OpenLevel;
    auto ui = MenuM->openEntry("pond", Menu::ScreenArgs::array(), nullptr, k.toastParent);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->getName(), "uiPond");
    // Still the one toast from the refusal above; opening adds none.
    EXPECT_EQ(toasts.size(), 1u);
    // The next pass expects no open "uiPond" after its refusal, so this one has to go first.
    ScenesM->destroyCCSUI(ui->getRealName());
  }
}

TEST_F(OpenEntry, AMainCityRowGoesOnTheMainCitysLayerAndRefusesWithoutOne) {
  MenuM->addScreen(pondRow(ScreenPlace::MainCity));
  {
    test::LogCapture logs;
    // Has to run before openCity(), as the refusal depends on there being no main city yet.
    EXPECT_EQ(MenuM->openEntry("pond"), nullptr);
    EXPECT_TRUE(logs.contains("the pond screen goes on the main city, which is not open"));
    EXPECT_TRUE(madeArgs.empty());
  }
  auto city = openCity();
  auto host = open("host");
  // The main city's layer, whatever layer the opener gives.
  auto ui = MenuM->openEntry("pond", Menu::ScreenArgs::array(), host->getLayer());
  ASSERT_NE(ui, nullptr);
  // `host` has a layer of its own and passes it in, so a match with the city's layer shows that
  // the row's place wins over the argument.
  EXPECT_EQ(ui->getLayer(), city->getLayer());
}

TEST_F(OpenEntry, ARowWithoutAFactoryTellsThePlayerItIsNotOpenOverTheTopScreen) {
  ScreenRow row = pondRow();
  // With neither a controller nor a popup factory the row is still accepted, but its entry counts
  // as not built, which is the false that `entryAsked` reports.
  row.controller = nullptr;
  MenuM->addScreen(row);
  std::vector<std::pair<std::string, bool>> asked;
  MenuM->hooks().entryAsked = [&asked](const std::string& entry, bool built) { asked.push_back({entry, built}); };
  openCity();
  // Opened after the city, so the notice's parent tells the top screen apart from the main city.
  auto top = open("top");
  const auto before = ScenesM->openScreens();
  EXPECT_EQ(MenuM->openEntry("pond"), nullptr);
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].text, Menu::kNoScreenNotice);
  EXPECT_EQ(toasts[0].parent, top.get());
  EXPECT_EQ(asked, (std::vector<std::pair<std::string, bool>>{{"pond", false}}));
  EXPECT_EQ(ScenesM->openScreens(), before);
}

TEST_F(OpenEntry, AnEntryWithoutARowOrAPopupsRowOpensNothingAndSaysWhy) {
  int made = 0;
  // A popup row leaves layout, screen name and controller null and fills only the last field, its
  // popup factory.
  MenuM->addScreen({"pondNotice", nullptr, nullptr, ScreenPlace::Popup, 0, nullptr, nullptr,
                    [&made](UIControl*, const Menu::ScreenArgs&) -> engine::NodePtr {
                      ++made;
                      return engine::Node::create();
                    }});
  // Two different causes end in the same log line: the first entry has no row at all, the second
  // has a row whose place is Popup. The `made` counter shows that openEntry does not run the
  // popup's factory on the way.
  for (const char* entry : {"noSuchEntry", "pondNotice"}) {
    SCOPED_TRACE(entry);
    test::LogCapture logs;
    EXPECT_EQ(MenuM->openEntry(entry), nullptr);
    EXPECT_TRUE(logs.contains(std::string("the screen table has no screen for the ") + entry + " entry"));
  }
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(toasts.empty());
  // The pop-up's own call makes it.
  EXPECT_NE(MenuM->makePopup("pondNotice", nullptr), nullptr);
  EXPECT_EQ(made, 1);
}

TEST_F(OpenEntry, AFactoryThatDoesNotFitItsPlaceIsRefusedAndALaterRowReplacesTheEarlier) {
  {
    test::LogCapture logs;
    // The two rows are mirror images: a popup factory on a row placed on its own layer, then a
    // controller factory on a row placed as a popup. Either way hasController() must stay false,
    // so the mismatch shows when the row is added and not when a player asks for it.
    ScreenRow screenWithPopup = pondRow();
    screenWithPopup.controller = nullptr;
    screenWithPopup.popup = [](UIControl*, const Menu::ScreenArgs&) { return engine::Node::create(); };
    MenuM->addScreen(screenWithPopup);
    EXPECT_TRUE(logs.contains("the pond row's factory does not fit its place"));
    EXPECT_FALSE(MenuM->hasController("pond"));
    ScreenRow popupWithController = pondRow(ScreenPlace::Popup);
    popupWithController.entry = "pondPopup";
    MenuM->addScreen(popupWithController);
    EXPECT_TRUE(logs.contains("the pondPopup row's factory does not fit its place"));
    EXPECT_FALSE(MenuM->hasController("pondPopup"));
  }
  const size_t rows = MenuM->screenRows().size();
  MenuM->addScreen(pondRow());
  // Rows are keyed by their entry. This one repeats "pond" with another screen name, so both the
  // lookup and the screen that openEntry makes must carry "uiPond2".
  ScreenRow renamed = pondRow();
  renamed.screenName = "uiPond2";
  MenuM->addScreen(renamed);
  EXPECT_EQ(MenuM->screenRows().size(), rows);
  ASSERT_NE(MenuM->screenRow("pond"), nullptr);
  EXPECT_STREQ(MenuM->screenRow("pond")->screenName, "uiPond2");
  auto ui = MenuM->openEntry("pond");
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->getName(), "uiPond2");
}

}  // namespace
}  // namespace orv::app::screens_test
