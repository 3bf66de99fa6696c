// The card-flip screen's result and hero panels against a scripted game
// server: the prayer rows by the hero's grade and count in both languages,
// prayers that succeed or fail as the server answers up to the third, each
// price checked first, a collect only once the server agrees, the stones the
// hero panel counts for the shown star, and replies that cannot be read or
// come after the panel is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/altar/heroCard/HeroCardResultHost.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/uitab/common/discountTag.h"
#include "app/uitab/common/ruleInfo.h"
#include "app/uitab/common/starImg.h"
#include "app/uitab/handbook/heroDetail/HeroDetailController.h"
#include "app/uitab/heroCard/heroArm.h"
#include "app/uitab/vip/costNotEnough.h"
#include "support/ChildrenOf.h"

namespace orv::app::hero_card_result_test {
namespace {

using cardFlip::heroCardResult;

constexpr int64_t kGradeThreeHero = 2;  // star 2 when first had
constexpr int64_t kGradeFourHero = 11;  // star 3 when first had

// Adds readers for the prayer widgets and a helper that plays one prayer through to its reply.
class HeroCardResult : public HeroCardResultHost {
 protected:
  // The slanted text the panel puts over the tag.
  std::string tagText() const {
    discountTag* tag = result->disTag();
    if (!tag) return "";
    // The tag's own label is a child too, so it is skipped and the first other text is returned. A
    // panel without a tag gives the same empty string as a tag without such a text.
    for (const auto& c : tag->getChildren())
      if (auto* t = dynamic_cast<engine::ui::Text*>(c.get()); t && t != tag->label()) return t->getString();
    return "";
  }
  // Shown and hidden are separate checks rather than opposites: a group with only some pieces
  // visible fails both.
  bool prayGroupShown() const {
    return std::all_of(result->labLst().begin(), result->labLst().end(), [](const auto& n) { return n->isVisible(); });
  }
  bool prayGroupHidden() const {
    return std::none_of(result->labLst().begin(), result->labLst().end(), [](const auto& n) { return n->isVisible(); });
  }
  // Taps pray with `gold` diamonds; the server answers `reply`, whose CurGold
  // tells when the client has read it.
  void prayWith(int64_t gold, const Json& reply) {
    // The balance set here must differ from the reply's CurGold, or the last wait below would end
    // before the reply was read.
    Player->setGold(gold, false);
    peer.answer("msgid_P_HEROCARD_PRAY_REQ", "msgid_P_HEROCARD_PRAY_ACK", reply.dump());
    // The peer keeps the requests of the whole test, so the wait compares with the count before
    // the tap.
    const size_t before = requests("msgid_P_HEROCARD_PRAY_REQ");
    tap(*result->prayBtn());
    ASSERT_TRUE(until([&] { return requests("msgid_P_HEROCARD_PRAY_REQ") > before; }));
    // A reply without CurGold falls back to -1 here, so every reply passed in should carry one.
    ASSERT_TRUE(until([&] { return Player->getGold() == reply.value("CurGold", int64_t{-1}); }));
  }
};

// One row of the prayer table. prayX, costX and iconX are the X positions of the first piece of
// the prayer line and of entries 5 and 7 of the label list. When canPray is false, rate and price
// are left empty and not compared.
struct RowCase {
  const char* label;
  const char* language;
  int64_t hero;
  int64_t prayed;
  const char* reward;
  bool canPray;
  const char* rate;
  const char* price;
  float prayX, costX, iconX;
  const char* tag;
};

// The reward doubles with each prayer that succeeded: 1 stone at count 0, 4 at 2 and 8 at 3.
// Chance and price depend on the count and on the hero's grade, so a first prayer costs 30 at
// grade 3 and 60 at grade 4. The rows enter with a stored count, as when a player comes back to a
// finished game.
TEST_F(HeroCardResult, ThePrayerRowsFollowTheHeroGradeAndTheStoredCountInBothLanguages) {
  const std::vector<RowCase> cases = {
      {"grade 3, no prayer yet", "cn", kGradeThreeHero, 0, "1", true, "90%", "30", 430, 430, 616, "8折"},
      {"grade 4 in English", "en", kGradeFourHero, 0, "1", true, "80%", "60", 380, 500, 571, "-20%"},
      {"grade 3 entered after two prayers", "cn", kGradeThreeHero, 2, "4", true, "20%", "15", 430, 430, 616, "8折"},
      {"grade 4 after three prayers", "cn", kGradeFourHero, 3, "8", false, "", "", 430, 430, 616, "8折"},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Switched before the panels are made, because the positions as well as the texts differ: the
    // prayer line starts at 430 in Chinese and at 380 in English.
    useLanguage(c.language);
    activity(c.hero);
    game(c.hero, {1, 3, 6}, c.prayed);
    panels();
    EXPECT_FALSE(result->isVisible()) << "hidden until a game is over";
    EXPECT_EQ(result->getLocalZOrder(), heroCardResult::kZ);
    result->show();
    EXPECT_TRUE(result->isVisible());
    EXPECT_EQ(result->chipNumLab()->getString(), c.reward);
    EXPECT_EQ(result->prayBtn()->isVisible(), c.canPray);
    // Without the pray button the collect button moves from 460 to 568.
    EXPECT_FLOAT_EQ(result->receiveBtn()->getPositionX(), c.canPray ? 460.f : 568.f);
    if (c.canPray) {
      EXPECT_TRUE(prayGroupShown());
      EXPECT_EQ(result->rateLab()->getString(), c.rate);
      EXPECT_EQ(result->costLab()->getString(), c.price);
    } else {
      EXPECT_TRUE(prayGroupHidden()) << "texts, chance, price and icon go with the button";
    }
    // Positions and tag are checked for the last row too, where the group is hidden: the layout
    // does not depend on visibility.
    EXPECT_FLOAT_EQ(result->prayLine().front()->getPositionX(), c.prayX);
    EXPECT_FLOAT_EQ(result->labLst()[5]->getPositionX(), c.costX);
    EXPECT_FLOAT_EQ(result->labLst()[7]->getPositionX(), c.iconX);
    EXPECT_EQ(tagText(), c.tag);
    // Each piece of the prayer line starts where the one before ends.
    const auto line = result->prayLine();
    ASSERT_EQ(line.size(), 3u);
    for (size_t i = 1; i < line.size(); ++i)
      EXPECT_FLOAT_EQ(line[i]->getPositionX(), line[i - 1]->getPositionX() + line[i - 1]->getContentSize().width);
    // Takes this case's panel off the screen before the next case builds its own.
    result->removeFromParent();
  }
}

// The stored count runs 0, 1, 1, 2, 3 and the reward 1, 2, 2, 4, 8. A reply with ErrCode 0 is a
// success when its PrayNum is above the stored count and a failed prayer when it is the same; the
// error code does not tell them apart.
TEST_F(HeroCardResult, PrayersSucceedOrFailAsTheServerSaysUntilTheThirdAndEachPriceIsCheckedFirst) {
  activity(kGradeThreeHero);
  game(kGradeThreeHero, {1, 3, 6}, 0);
  panels();
  result->show();
  // Throws away what has sounded so far. Each later call returns only the sounds since the one
  // before, which lets the failure check below rule out the success sound.
  sounds();

  Player->setGold(29, false);
  tap(*result->prayBtn());
  // Leaves time for a request to go out, so that the zero below means none was sent and not that
  // it was still on its way.
  settle(0.2);
  EXPECT_EQ(requests("msgid_P_HEROCARD_PRAY_REQ"), 0u) << "29 diamonds do not pay 30";
  EXPECT_EQ(orv::test::countChildrenOf<costNotEnough>(layer.get()), 1u);

  prayWith(30, {{"ErrCode", 0}, {"CurGold", 0}, {"PrayNum", 1}});
  EXPECT_EQ(lastBody("msgid_P_HEROCARD_PRAY_REQ"), (Json{{"ActID", kActId}, {"Idx", obj()->getPropIdx()}}));
  EXPECT_EQ(obj()->getPrayCount(), 1);
  EXPECT_EQ(result->chipNumLab()->getString(), "2");
  EXPECT_EQ(result->rateLab()->getString(), "50%");
  EXPECT_EQ(result->costLab()->getString(), "25");
  EXPECT_FLOAT_EQ(result->chipNumLab()->getScale(), 1.f) << "the pulse starts from its own size";
  // The pulse is about twice the size after 0.2 s and back to its own size by 0.45 s.
  settle(0.2);
  EXPECT_NEAR(result->chipNumLab()->getScale(), 2.f, 0.1f);
  settle(0.25);
  EXPECT_FLOAT_EQ(result->chipNumLab()->getScale(), 1.f);
  auto played = sounds();
  EXPECT_NE(std::find(played.begin(), played.end(), heroCardResult::kSuccessSound), played.end());

  // A failure keeps count, reward and price; the next prayer costs the same.
  prayWith(25, {{"ErrCode", 0}, {"CurGold", 1}, {"PrayNum", 1}});
  EXPECT_EQ(obj()->getPrayCount(), 1);
  EXPECT_EQ(result->chipNumLab()->getString(), "2");
  EXPECT_EQ(result->costLab()->getString(), "25");
  played = sounds();
  EXPECT_NE(std::find(played.begin(), played.end(), heroCardResult::kFailSound), played.end());
  EXPECT_EQ(std::find(played.begin(), played.end(), heroCardResult::kSuccessSound), played.end());

  prayWith(100, {{"ErrCode", 0}, {"CurGold", 85}, {"PrayNum", 2}});
  EXPECT_EQ(result->chipNumLab()->getString(), "4");
  EXPECT_EQ(result->costLab()->getString(), "15");
  prayWith(15, {{"ErrCode", 0}, {"CurGold", 2}, {"PrayNum", 3}});
  EXPECT_EQ(result->chipNumLab()->getString(), "8");
  // A count of 3 is the end: no further prayer is offered and only the collect is left.
  EXPECT_FALSE(result->prayBtn()->isVisible());
  EXPECT_TRUE(prayGroupHidden());
  EXPECT_FLOAT_EQ(result->receiveBtn()->getPositionX(), 568.f);
  // Three successes and one failure; the tap with 29 diamonds sent nothing.
  EXPECT_EQ(requests("msgid_P_HEROCARD_PRAY_REQ"), 4u);
}

// Starts from three successful prayers, so 8 stones are due. The first collect is refused with an
// error code and must change nothing; the second is accepted and must reach the bag, the hero
// panel and the game record.
TEST_F(HeroCardResult, ACollectEndsTheGameOnlyOnceTheServerAgreesAndTheHeroPanelCountsTheNewStones) {
  activity(kGradeThreeHero);
  game(kGradeThreeHero, {1, 3, 6}, 3);
  panels();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->stoneLab()->getString(), "0/30");  // stars 1 and 2 of a hero not held
  result->show();

  // The refusal carries only an error code, which reaches the error prompt as it is.
  peer.answer("msgid_P_RCV_HEROCARD_ENC_REQ", "msgid_P_RCV_HEROCARD_ENC_ACK", Json{{"ErrCode", 41}}.dump());
  tap(*result->receiveBtn());
  ASSERT_TRUE(until([&] { return !prompts.empty(); }));
  EXPECT_EQ(prompts, std::vector<int>{41});
  EXPECT_TRUE(result->isVisible()) << "a refused collect leaves the panel up";
  EXPECT_EQ(collectedHooks, 0);
  EXPECT_EQ(obj()->getIniHCNum(), 9);

  // The stones' goods id is 30000 plus the hero id, here 30002. Both the amount won and the new
  // total are 8, since the player held none.
  const Json stones = {{"ID", 4}, {"Param1", 8}, {"Param2", 30000 + kGradeThreeHero}, {"CurValue", 8}};
  // Scripts a new answer for the same request, so the second tap is agreed to. Its record sets the
  // card and prayer counts back to 0.
  peer.answer(
      "msgid_P_RCV_HEROCARD_ENC_REQ", "msgid_P_RCV_HEROCARD_ENC_ACK",
      Json{{"ErrCode", 0},
           {"ActInfo", {{"ActType", 54}, {"ActCond", {{"IniHCNum", 0}, {"PrayNum", 0}, {"LstOpenT", now - 60}}}}},
           {"EncLst", {{"EncNum", 1}, {"EncInfo", Json::array({stones})}}}}
          .dump());
  tap(*result->receiveBtn());
  // The callback is the sign that the collect is complete: everything below is checked without
  // running further frames.
  ASSERT_TRUE(until([&] { return collectedHooks == 1; }));
  EXPECT_EQ(lastBody("msgid_P_RCV_HEROCARD_ENC_REQ"), (Json{{"ActID", kActId}, {"Idx", obj()->getPropIdx()}}));
  EXPECT_FALSE(result->isVisible());
  EXPECT_EQ(BagM->getNumById(30000 + kGradeThreeHero), 8);
  EXPECT_EQ(info->stoneLab()->getString(), "8/30");
  EXPECT_EQ(obj()->getIniHCNum(), 0);
  EXPECT_EQ(obj()->getPrayCount(), 0);
  EXPECT_FALSE(obj()->getIsEnd());
  // Ready for the next game's panel.
  EXPECT_TRUE(result->prayBtn()->isVisible());
  EXPECT_TRUE(prayGroupShown());
  EXPECT_FLOAT_EQ(result->receiveBtn()->getPositionX(), 460.f);
}

// One hero as the hero panel shows it. An empty ownStar means the player does not hold the hero.
// fill is held over needed, capped at 1: 40 of 80 gives 0.5 and 400 of 300 gives 1.
struct StoneCase {
  const char* label;
  int64_t hero;
  std::optional<int> ownStar;
  int64_t held;
  int stars, sparkling;
  int64_t needed;
  float fill;
};

// A hero not held needs the stones of every star up to its table star together; a held one needs
// the row of the next star, or at star 10 that row itself. At most five stars are drawn, and those
// above five turn that many sparkling: star 7 shows five stars with two sparkling.
TEST_F(HeroCardResult, TheHeroPanelCountsTheStonesTheShownStarNeeds) {
  const std::vector<StoneCase> cases = {
      {"not held, table star 3: stars 1 to 3 together", kGradeFourHero, std::nullopt, 40, 3, 0, 80, 0.5f},
      {"held at star 4: the star-5 row", kGradeThreeHero, 4, 75, 4, 0, 150, 0.5f},
      {"held at star 10: the star-10 row, five sparkling", kGradeThreeHero, 10, 400, 5, 5, 300, 1.f},
      {"held at star 7: two sparkling", kGradeThreeHero, 7, 0, 5, 2, 200, 0.f},
  };
  for (const StoneCase& c : cases) {
    SCOPED_TRACE(c.label);
    heroPanel->removeAllChildren();
    // The hero panel widget is shared by all cases, so the old children must really be gone before
    // new ones with the same names go in.
    for (const char* name : {"progress_img", "lab_lst", "Button_rule"}) ASSERT_EQ(heroPanel->seekByName(name), nullptr);
    auto bar = engine::ui::ImageView::create();
    bar->setName("progress_img");
    heroPanel->addChild(bar);
    auto list = engine::ui::ListView::create();
    list->setName("lab_lst");
    list->setContentSize({300, 150});
    // The rule button is not put back: the panel must also come up on a layout without it.
    heroPanel->addChild(list);
    if (c.ownStar) {
      // Three cases use the same hero, so it is added once and later cases only change its star.
      if (!HeroM->getHeroById(static_cast<int>(c.hero)))
        HeroM->addHero(
            Json{{"ID", c.hero}, {"Color", 10}, {"Star", 1}, {"Lvl", 5}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
      ASSERT_TRUE(HeroM->getHeroById(static_cast<int>(c.hero)));
      HeroM->getHeroById(static_cast<int>(c.hero))->getData().star = *c.ownStar;
    }
    // Set before the panel is made, so the count it shows first is already this one.
    BagM->setGoodsNumByID(static_cast<int>(30000 + c.hero), c.held, false);
    activity(c.hero);
    info = cardFlip::cardHeroInfo::create(uiC.get(), heroPanel.get(), kActId);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->stonesNeeded(), c.needed);
    // The text shows the held amount uncapped, 400/300, while the bar stops at full.
    EXPECT_EQ(info->stoneLab()->getString(), std::to_string(c.held) + "/" + std::to_string(c.needed));
    EXPECT_FLOAT_EQ(info->progress()->getScaleX(), c.fill);
    const auto stars = info->stars();
    ASSERT_EQ(static_cast<int>(stars.size()), c.stars);
    int sparkling = 0;
    // A star with no effect and one whose effect is hidden both count as not sparkling.
    for (starImg* s : stars) sparkling += s->effect() && s->effect()->isVisible() ? 1 : 0;
    EXPECT_EQ(sparkling, c.sparkling);
    // Centred on the name: the first and last star lie either side of it alike.
    EXPECT_NEAR(stars.front()->getPositionX() + stars.back()->getPositionX(), 2 * 328.f, 0.01);
    ASSERT_TRUE(info->labList());
    EXPECT_EQ(info->labList()->getItems().size(), 1u) << "the description";
    ASSERT_TRUE(info->figure());
    EXPECT_EQ(info->figure()->heroId(), c.hero);
  }
}

// The catalogue card does not exist until the head icon is tapped, which the null check before the
// tap pins down. No game record is needed for either button.
TEST_F(HeroCardResult, TheHeadIconOpensTheHeroCatalogueCardAndTheRuleButtonTheCardFlipRules) {
  activity(kGradeThreeHero);
  panels();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->heroDetail(), nullptr);
  ASSERT_TRUE(info->headFrame());
  tap(*info->headFrame());
  ASSERT_TRUE(info->heroDetail());
  EXPECT_TRUE(info->heroDetail()->isOpen());
  auto* rule = heroPanel->seekByNameAs<engine::ui::Widget>("Button_rule");
  ASSERT_TRUE(rule);
  tap(*rule);
  auto* rules = orv::test::firstChildOf<ruleInfo>(layer.get());
  ASSERT_TRUE(rules);
  EXPECT_EQ(rules->type(), 14);
}

// Each bad reply has ErrCode 0 and a readable CurGold, and only PrayNum is at fault: absent, above
// the three prayers there are, or text. The balance is still taken over, which lets prayWith see
// that the reply was read, while count, reward and price stay as they were.
TEST_F(HeroCardResult, APrayerReplyThatCannotBeReadOrComesAfterThePanelIsGoneChangesNothing) {
  activity(kGradeThreeHero);
  game(kGradeThreeHero, {1, 3, 6}, 1);
  panels();
  result->show();
  for (const Json& bad : {Json{{"ErrCode", 0}, {"CurGold", 7}}, Json{{"ErrCode", 0}, {"CurGold", 8}, {"PrayNum", 7}},
                          Json{{"ErrCode", 0}, {"CurGold", 9}, {"PrayNum", "2"}}}) {
    SCOPED_TRACE(bad.dump());
    prayWith(100, bad);
    EXPECT_EQ(obj()->getPrayCount(), 1);
    EXPECT_EQ(result->chipNumLab()->getString(), "2");
    EXPECT_EQ(result->costLab()->getString(), "25");
  }
  // The model keeps the panel's callback; the panel goes with its screen.
  std::weak_ptr<heroCardResult> gone = result;
  // The parent's reference and the fixture's are both dropped. If anything else, such as the
  // stored callback, held the panel, the weak pointer would not expire.
  result->removeFromParent();
  result.reset();
  ASSERT_TRUE(gone.expired());
  // Set to 0 so that the 11 in the reply can be seen to arrive.
  Player->setGold(0, false);
  // Pushed without a request. With the panel alive, PrayNum 2 over a stored 1 would be a success;
  // with it gone only the balance changes.
  peer.push("msgid_P_HEROCARD_PRAY_ACK", Json{{"ErrCode", 0}, {"CurGold", 11}, {"PrayNum", 2}}.dump());
  ASSERT_TRUE(until([&] { return Player->getGold() == 11; }));
  EXPECT_EQ(obj()->getPrayCount(), 1);
}

}  // namespace
}  // namespace orv::app::hero_card_result_test
