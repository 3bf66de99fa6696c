// The heroes fought as monsters and the second copies in the started client,
// end to end against the built server: their portraits are drawn by their
// models and their names follow the language, and the tester's battle of the
// elite heroes' waves is fought on the battle screen to its result.
#include <gtest/gtest.h>

#include <string>

#include "app/BattleM.h"
#include "app/battlem/ShownScreens.h"
#include "app/config/BuildConfig.h"
#include "app/host/DevBattle.h"
#include "app/login/DevServerClient.h"
#include "app/props/heroprop.h"
#include "app/props/monsterprop.h"
#include "app/uitab/common/actorIcon/HeroInfoPopup.h"
#include "app/uitab/common/actorIcon/superActorIcon.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "support/CheckoutPaths.h"

namespace orv::app {
namespace {

class MonsterRowsE2E : public DevServerClient {
 protected:
  void SetUp() override {
    server = std::make_unique<DevServerProcess>(serverDir);
    ASSERT_NO_FATAL_FAILURE(enterMainCity());
  }
  static HeroIconParams record(int64_t id) {
    HeroIconParams p;
    p.id = id;
    p.bgType = 1;
    p.color = 40;
    p.star = 3;
    p.lvl = "60";
    return p;
  }
};

// One server for the file: the portraits, the names in both languages and
// the tester's battle run against the same started client.
TEST_F(MonsterRowsE2E, PortraitsByModelNamesByLanguageAndTheEliteWavesFoughtToTheirResult) {
  struct Case {
    int64_t id;
    const char* picture;
  };
  for (const Case& c : {Case{20005, "res/common/texture/head/actor/5.png"},
                        Case{22043, "res/common/texture/head/actor/43.png"},
                        Case{14041, "res/common/texture/head/actor/10041.png"}}) {
    auto icon = myActorIconPlus::create(record(c.id));
    ASSERT_TRUE(icon && icon->uiMap().head) << c.id;
    EXPECT_EQ(icon->uiMap().head->getTexture().name, c.picture) << c.id;

    const props::MonsterRow* row = props::monsterprop().getProp(static_cast<int>(c.id));
    ASSERT_NE(row, nullptr) << c.id;
    for (const char* language : {"cn", "en"}) {
      BuildConfig lang = orv::app::config();
      lang.ORVANE_LANGUAGE = language;
      ScopedBuildConfig use(lang);
      auto popup = HeroInfoPopup::create();
      popup->doShow(*icon, record(c.id));
      EXPECT_EQ(popup->nameLabel().getString(), row->Name.pick(language)) << c.id << " " << language;
      EXPECT_FALSE(popup->nameLabel().getString().empty()) << c.id;
      popup->doHide();
    }
  }
  // A hero fought as a monster is named as its hero; the elite form of hero
  // 43 keeps its English name and marks the Chinese one.
  const props::HeroRow* five = props::heroprop().getProp(5);
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(props::monsterprop().getProp(20005)->Name.en, five->Name.en);
  EXPECT_EQ(props::monsterprop().getProp(22043)->Name.en, props::monsterprop().getProp(20043)->Name.en);
  EXPECT_EQ(props::monsterprop().getProp(22043)->Name.cn, props::monsterprop().getProp(20043)->Name.cn + "(精英)");

  // The tester's battle, as --dev-battle opens it in the started client.
  const std::string skirmish = orv::test::battleSkirmishFixture();
  const std::string file = skirmish.substr(0, skirmish.rfind('/')) + "/waves_elite_heroes_l80.json";
  std::string fault;
  auto fixture = readDevBattle(file, fault);
  ASSERT_TRUE(fixture) << fault;
  ASSERT_TRUE(startDevBattle(std::move(*fixture), fault)) << fault;
  // The fight lasts about 70 battle seconds: a bounded count of quarter-second frames.
  constexpr int kMaxFrames = 1200;
  int frames = 0;
  while (frames < kMaxFrames && !(shownBattleScreen() && shownBattleScreen()->result())) {
    frame(0.25);
    ++frames;
  }
  ASSERT_TRUE(shownBattleScreen());
  ASSERT_TRUE(shownBattleScreen()->result()) << "no result after " << frames << " frames";
  EXPECT_EQ(shownBattleScreen()->net()->droppedBodies(), 0);
  for (const std::string& line : logs.errors())
    if (line.find("monster:") != std::string::npos) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace orv::app
