// The reward pop-ups: their attachment rows, the text list, the title's
// scale, the order of the actions on OK and on X, two stacked pop-ups, and
// the task pop-up's condition row.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/mail/MailFixture.h"
#include "app/uitab/encourage/encBase.h"
#include "app/uitab/encourage/encTask.h"
#include "app/models/BagM.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/text/CustomLabel.h"
#include "app/uitab/common/text/FittedLabel.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;
using Rows = std::vector<std::pair<std::string, std::string>>;

class RewardPopups : public MailFixture {
 protected:
  // The stack of dark backgrounds is reached through static calls, so it is not tied to one
  // fixture. It is reset here because a pop-up left open by one test would be counted by the next
  // that expects an exact stack size.
  ~RewardPopups() override { CenterLayoutBackgroundColorCtrl::reset(); }
  // Returns the same pointer in its own type, so a pop-up is created and put in the scene in one
  // expression and its own methods stay reachable.
  template <typename P>
  std::shared_ptr<P> shown(std::shared_ptr<P> p) {
    scene->addChild(p);
    return p;
  }
};

TEST_F(RewardPopups, CollectAllMergesAnItemOfTwoMailsAndDropsEmptyAmounts) {
  // Item 20001 comes twice, 2 in the first mail and 3 in the second, and has to end as one row of
  // 5. The coin of 0 must not add a second row.
  MailM->init(Json::array({rewardEnvelope(1, MAIL_ARENA_RANK_ENC_TYPE, 100, 0, Json::array({enc(ERK_Item, 2, 20001), enc(ERK_Coin, 0)})),
                           rewardEnvelope(2, MAIL_ARENA_RANK_ENC_TYPE, 200, 0, Json::array({enc(ERK_Item, 3, 20001)}))}));
  auto all = shown(encAll::create());
  all->setEncourage(MailM->getSortEncLst(nullptr));
  const Rows rows = all->encourageRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].second, "5");
  // An item of count 0 still has its row; a coin of 0 has none.
  auto one = shown(encEmail::create(false));
  // An item entry carries its counts in the list of id and count pairs, while coin and experience
  // carry theirs in the second field. That is why the two zeros behave differently: the item's
  // pair still makes a row, the coin's amount does not.
  Mailbox::RewardEntry item{ERK_Item, 0, 0, {{20001, 0}}};
  Mailbox::RewardEntry coin{ERK_Coin, 0, 0, {}};
  Mailbox::RewardEntry exp{ERK_Exp, 7, 0, {}};
  one->setEncourage({item, coin, exp});
  const Rows mixed = one->encourageRows();
  ASSERT_EQ(mixed.size(), 2u);
  EXPECT_EQ(mixed[0].second, "0");
  EXPECT_EQ(mixed[1].second, "7");
}

TEST_F(RewardPopups, TextRowsTitleScaleAndLineBreaks) {
  auto mail = shown(encEmail::create(true));
  mail->setStr("one{n}two");
  mail->setSender("Aster", false);
  mail->setTime(2024, 3, 5);
  const auto texts = mail->Lst_1()->rowTexts();
  // The text, its gap and the date are checked by position; row 2 is only counted. The date comes
  // last whatever the length of the text above it.
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "one\ntwo");
  EXPECT_EQ(texts[1], "");  // the gap under the text
  EXPECT_EQ(texts[3], getLangTxt("日期") + ": 2024/3/5");
  EXPECT_EQ(mail->Lst_1()->getContentSize().height, encBase::kStrLstMaxHeight + encBase::kStrOnlyExtra);
  struct Case { size_t bytes; float scale; };
  // The lengths sit on both sides of the two steps: 31 keeps 1.0 and 32 gives 0.9, 35 keeps 0.9
  // and 36 gives 0.8. They fall on one and the same title, so the last case also shows that the
  // scale goes back up.
  for (const Case c : {Case{36, 0.8f}, Case{35, 0.9f}, Case{33, 0.9f}, Case{32, 0.9f}, Case{31, 1.0f}}) {
    mail->setTitle(std::string(c.bytes, 'a'));
    EXPECT_FLOAT_EQ(mail->title()->getScaleX(), c.scale) << c.bytes;
  }
}

TEST_F(RewardPopups, OkAndCloseRunTheirActionsInOrder) {
  std::vector<std::string> log;
  auto withAttach = shown(encEmail::create(false));
  withAttach->setBtnEvent([&] { log.push_back("ok"); });
  withAttach->setExitEvent([&] { log.push_back("exit"); });
  withAttach->setXbtnEvent([&] { log.push_back("x"); });
  withAttach->tapOk();
  withAttach->tapOk();  // already closing: nothing more
  // OK runs the button's action before the exit action and leaves the X action out.
  EXPECT_EQ(log, (std::vector<std::string>{"ok", "exit"}));
  log.clear();
  // No time has run since the first pop-up was tapped, so it is still closing while this one
  // opens. Both write to the same log, hence the clear above.
  auto x = shown(encEmail::create(false));
  x->setBtnEvent([&] { log.push_back("ok"); });
  x->setExitEvent([&] { log.push_back("exit"); });
  x->setXbtnEvent([&] { log.push_back("x"); });
  x->tapClose();
  // X runs the exit action first, then its own, and leaves the button's out. Work that must happen
  // on either way of closing therefore belongs in the exit action.
  EXPECT_EQ(log, (std::vector<std::string>{"exit", "x"}));
  // Both close in 0.2 s and remove themselves.
  runFor(0.5);
  // The local pointers keep both pop-ups alive after they leave the scene, so their parent can
  // still be asked.
  EXPECT_EQ(withAttach->getParent(), nullptr);
  EXPECT_EQ(x->getParent(), nullptr);
}

TEST_F(RewardPopups, OnlyTheUpperOfTwoPopupsIsTheDarkOne) {
  auto lower = shown(encEmail::create(true));
  auto upper = shown(encAll::create());
  // stack is a copy, so it has to be fetched again after the close. The last entry is the
  // uppermost pop-up.
  auto stack = CenterLayoutBackgroundColorCtrl::childs();
  ASSERT_EQ(stack.size(), 2u);
  EXPECT_EQ(stack.back(), upper);
  upper->tapClose();
  runFor(0.5);
  stack = CenterLayoutBackgroundColorCtrl::childs();
  ASSERT_EQ(stack.size(), 1u);
  EXPECT_EQ(stack.back(), lower);
}

TEST_F(RewardPopups, TaskConditionShowsProgressOnlyWhileUnmet) {
  struct Case {
    bool showProgress;
    int64_t current, target;
    bool progressShown;
  };
  // Progress needs both the flag and a current value below the target: 4/5 and 0/1 show it, 5/5
  // and 6/5 count as met, and 0/5 stays hidden because the flag is off.
  for (const Case c : {Case{true, 4, 5, true}, Case{true, 5, 5, false}, Case{true, 6, 5, false},
                       Case{false, 0, 5, false}, Case{true, 0, 1, true}}) {
    SCOPED_TRACE(testing::Message() << c.showProgress << " " << c.current << "/" << c.target);
    auto task = shown(encTask::create(encBase::kGoTo));
    EXPECT_EQ(task->btn()->getOutlineTitle().getString(), getLangTxt("前 往"));
    ASSERT_NE(task->Lst_1(), nullptr);
    ASSERT_NE(task->Lst_2(), nullptr);
    ASSERT_NE(task->info_bg(), nullptr);
    EXPECT_EQ(task->Lst_2()->getParent(), task->info_bg());
    task->setCondition("Win three duels in the arena", c.showProgress, c.current, c.target);
    ASSERT_EQ(task->Lst_1()->getItemCount(), 1u);
    auto& row = *task->Lst_1()->getItems()[0];
    auto* condition = dynamic_cast<CustomLabel*>(row.getChildByName("condition"));
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->getText(), "Win three duels in the arena");
    auto* current = dynamic_cast<engine::ui::Text*>(row.getChildByName("current"));
    EXPECT_EQ(current != nullptr, c.progressShown);
    // The expected height is built up as the row is: text and padding first, then the progress
    // line if there is one, and at the end the least height as a floor.
    float expected = condition->getHeight() + encTask::kRowPadding;
    // Both numbers are separate texts, "4" and "/5" for the first case, so each is looked up by
    // its own name. Without progress there is nothing more to add to the height.
    if (current) {
      EXPECT_EQ(current->getString(), std::to_string(c.current));
      EXPECT_EQ(current->getTextColor().r, 255);
      EXPECT_EQ(current->getTextColor().g, 0);
      auto* target = dynamic_cast<engine::ui::Text*>(row.getChildByName("target"));
      ASSERT_NE(target, nullptr);
      EXPECT_EQ(target->getString(), "/" + std::to_string(c.target));
      // Right-aligned at the row's end, under the text.
      EXPECT_NEAR(target->getPositionX() + target->getContentSize().width, row.getContentSize().width - 5, 0.5);
      expected += current->getContentSize().height;
    }
    EXPECT_FLOAT_EQ(row.getContentSize().height, std::max(encTask::kMinRowHeight, expected));
    EXPECT_FLOAT_EQ(row.getContentSize().width, task->Lst_1()->getContentSize().width);
  }
}

TEST_F(RewardPopups, TaskPopupTakesItsButtonTypeAndRewards) {
  auto claim = shown(encTask::create(encBase::kClaim));
  EXPECT_EQ(claim->btn()->getOutlineTitle().getString(), getLangTxt("领 取"));
  Mailbox::RewardEntry coin{ERK_Coin, 300, 0, {}};
  // The coin amount sits in the second field and becomes the row's text unchanged.
  claim->setEncourage({coin});
  ASSERT_EQ(claim->encourageRows().size(), 1u);
  EXPECT_EQ(claim->encourageRows()[0].second, "300");
  // An empty condition still gets the least row height.
  claim->setCondition("", false, 0, 0);
  EXPECT_FLOAT_EQ(claim->Lst_1()->getItems()[0]->getContentSize().height, encTask::kMinRowHeight);
  auto back = shown(encTask::create(encBase::kBack));
  EXPECT_EQ(back->btn()->getOutlineTitle().getString(), getLangTxt("返 回"));
}

TEST_F(RewardPopups, ItemRowsCarryTheirBadgeAndHeroRowsTheirPortrait) {
  auto mail = shown(encEmail::create(false));
  // The item entry holds two pairs, so two entries make three rows: goods 30001, goods 1, then the
  // hero.
  Mailbox::RewardEntry items{ERK_Item, 0, 0, {{30001, 2}, {1, 3}}};
  Mailbox::RewardEntry hero{ERK_Hero, 1, 7, {}};
  mail->setEncourage({items, hero});
  const auto& rows = mail->Lst_2()->getItems();
  ASSERT_EQ(rows.size(), 3u);
  auto nameOf = [](engine::Node& row) { return dynamic_cast<specialLabel*>(row.getChildByName("name")); };
  // A shard: the badge before its name, cut before the bracket, " x" after,
  // and the label moved right to make room.
  auto* shard = nameOf(*rows[0]);
  ASSERT_NE(shard, nullptr);
  ASSERT_NE(shard->icon(), nullptr);
  std::string name = Bag::newObj(30001)->getName();
  // find() gives npos for a bracket that is not there, so the smaller result is the first bracket
  // of either width. With neither, substr() keeps the whole name.
  name = name.substr(0, std::min(name.find('('), name.find("（")));
  EXPECT_EQ(shard->getString(), name + " x");
  auto* plain = nameOf(*rows[1]);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->icon(), nullptr);
  // Plain goods take "x" with no space before it, unlike the shard's " x".
  EXPECT_EQ(plain->getString(), Bag::newObj(1)->getName() + "x");
  // Both labels start from the same place, so their difference is the room made for the badge:
  // half its scaled width plus 5.
  EXPECT_NEAR(shard->getPositionX() - plain->getPositionX(),
              specialLabel::kIconScale * shard->icon()->getContentSize().width / 2 + 5, 1e-3);
  // The count stands right after the name.
  auto* count = rows[0]->getChildByName("count");
  EXPECT_NEAR(count->getPositionX(), shard->getPositionX() + shard->getWidth(), 1e-3);
  // The hero's row shows its portrait.
  EncImg* heroIcon = nullptr;
  // The portrait is found by its type among the row's children, not by a name.
  for (auto& c : rows[2]->getChildren())
    if (auto* i = dynamic_cast<EncImg*>(c.get())) heroIcon = i;
  ASSERT_NE(heroIcon, nullptr);
  ASSERT_NE(heroIcon->heroIcon(), nullptr);
  EXPECT_EQ(heroIcon->goodsID(), 30007);
}

}  // namespace
}  // namespace orv::app::models_test
