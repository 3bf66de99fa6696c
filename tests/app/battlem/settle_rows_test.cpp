// The result screens' player row and item grid: what the row shows for each
// field and its absence, and the grid's rows of seven with touches reported
// to the owning screen.
#include "BattleFixture.h"

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/battleSettlement/pieces/SettleJumpList.h"
#include "app/uitab/battleSettlement/pieces/SettleRows.h"

namespace orv::app::battlem_test {
namespace {

class SettleRows : public BattleFixture {
 protected:
  static std::vector<std::string> textsOf(const SettlePlayerInfo& row) {
    std::vector<std::string> out;
    for (const auto& t : row.texts()) out.push_back(t->getString());
    return out;
  }
};

TEST_F(SettleRows, ThePlayerRowShowsEachFieldItHas) {
  struct Case {
    SettlePlayerRecord record;
    std::vector<std::string> texts;
    size_t icons;
  };
  const std::string lvl = std::to_string(Player->getLvl());
  const std::vector<Case> cases{
      {{12, 340, 50, {}, {}}, {"12", "340", "50"}, 3},
      // Without a level the player's own; the cap reads as text.
      {{{}, -1, {}, {}, {}}, {lvl, getLangTxt("已达上限")}, 2},
      // A rank change stands where the experience would; 0 shows no bar.
      {{3, {}, {}, -5, 0}, {"3", getLangTxt("排名"), "-5"}, 2},
      {{3, {}, 10, {}, 7}, {"3", getLangTxt("积分"), "+7", "10"}, 3},
  };
  for (const Case& c : cases) {
    auto row = SettlePlayerInfo::create(c.record);
    EXPECT_EQ(textsOf(*row), c.texts);
    EXPECT_EQ(row->icons().size(), c.icons);
    EXPECT_FLOAT_EQ(row->getHeight(), 25);
  }
  auto down = SettlePlayerInfo::create({3, {}, {}, -5, {}});
  ASSERT_EQ(down->texts().size(), 3u);
  EXPECT_EQ(down->texts()[2]->getColor(), (engine::Color3B{255, 0, 0}));
  EXPECT_EQ(down->icons().back()->getTexture().name, SettlePlayerInfo::kDownMark);
}

TEST_F(SettleRows, EightItemsGiveRowsOfSevenAndOneAndTouchesReachTheScreen) {
  std::vector<BonusItem> items;
  for (int i = 0; i < 8; ++i) items.push_back({12001 + i, i + 1, 2, i == 0});
  auto grid = SettlePropList::create(items);
  ASSERT_EQ(grid->icons().size(), 8u);
  const float top = grid->icons()[0]->getPosition().y;
  for (int i = 1; i < 7; ++i) EXPECT_FLOAT_EQ(grid->icons()[i]->getPosition().y, top);
  EXPECT_LT(grid->icons()[7]->getPosition().y, top);
  EXPECT_FLOAT_EQ(grid->icons()[7]->getPosition().x, grid->icons()[0]->getPosition().x);
  EXPECT_TRUE(grid->icons()[0]->marker());
  EXPECT_FALSE(grid->icons()[1]->marker());

  std::vector<std::pair<int64_t, bool>> seen;
  grid->setController([&](const std::optional<SettlePropTouch>& info, bool show) {
    seen.emplace_back(info ? info->id : 0, show);
  });
  auto* picture = grid->icons()[2]->picture();
  ASSERT_TRUE(picture);
  picture->simulateTouch(engine::ui::TouchEventType::Began);
  picture->simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_EQ(seen, (std::vector<std::pair<int64_t, bool>>{{12003, true}, {0, false}}));

  // Without an owning screen a touch does nothing.
  auto lone = SettlePropList::create(items);
  lone->icons()[0]->picture()->simulateTouch(engine::ui::TouchEventType::Began);

  // Each icon pops in after the ones before it.
  director->getRunningScene()->addChild(grid);
  grid->appear(0.6, 0.5);
  EXPECT_FALSE(grid->isVisible());
  runFor(0.65);
  EXPECT_TRUE(grid->isVisible());
  EXPECT_FALSE(grid->icons()[7]->isVisible());
  runFor(0.6);
  EXPECT_TRUE(grid->icons()[7]->isVisible());
}

}  // namespace
}  // namespace orv::app::battlem_test

namespace orv::app::battlem_test {
namespace {

TEST_F(SettleRows, TheJumpListNamesTheUnlockLevelOfAClosedFeature) {
  auto list = SettleJumpList::create(nullptr, std::nullopt);
  for (const auto& e : SettleJumpList::entries()) ASSERT_TRUE(list->tile(e.id)) << e.id;
  EXPECT_EQ(list->tile(7)->titleLabel().getString(), getLangTxt("天赋调整"));
  EXPECT_FLOAT_EQ(list->getHeight(), 120);
  // Talents open at 38, gems at 32, artifacts at 30.
  Player->setLvl(29);
  EXPECT_TRUE(SettleJumpList::lockedNotice(ARTIFACT_OPEN));
  Player->setLvl(30);
  EXPECT_FALSE(SettleJumpList::lockedNotice(ARTIFACT_OPEN));
  Player->setLvl(31);
  const std::string talents = config().isEnglish() ? "Academy Unlock at Lv.38" : "38战队等级开放天赋研究院";
  EXPECT_EQ(SettleJumpList::lockedNotice(TALENT_OPEN), std::optional<std::string>(talents));
  EXPECT_TRUE(SettleJumpList::lockedNotice(INLAY_OPEN));
  Player->setLvl(32);
  EXPECT_FALSE(SettleJumpList::lockedNotice(INLAY_OPEN));
  EXPECT_TRUE(SettleJumpList::lockedNotice(TALENT_OPEN));
  Player->setLvl(38);
  EXPECT_FALSE(SettleJumpList::lockedNotice(TALENT_OPEN));
  // A feature without a row counts as open.
  EXPECT_FALSE(SettleJumpList::lockedNotice(999));
}

}  // namespace
}  // namespace orv::app::battlem_test
