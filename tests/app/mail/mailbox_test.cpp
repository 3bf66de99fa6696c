// The mailbox: loading and replacing mails with their events, the two groups,
// the totals and display lists, and the read/claim exchange against a
// loopback game server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ScreenGlobals.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/MailEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/mail/MailFixture.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/network/MsgID.h"
#include "support/LogCapture.h"

namespace orv::app::models_test {
namespace {

// The scripted peer is told what to answer, drop and send by these names, while the client's
// handler table is queried by the matching MsgID constant.
constexpr const char* kReq = "msgid_P_MAIL_READ_REQ";
constexpr const char* kAck = "msgid_P_MAIL_READ_ACK";
using Json = nlohmann::json;

// Keeps the order of the list it is given, so comparing the result with a literal list checks
// sorting as well as membership.
std::vector<int64_t> idsOf(const std::vector<Mailbox::MailPtr>& mails) {
  std::vector<int64_t> out;
  for (const auto& m : mails) out.push_back(m->getMailID());
  return out;
}

class MailboxModel : public MailFixture {
 protected:
  // The game clock with the time-zone difference taken off. The collect-all test places its
  // EndTime values around this, so it has to be the clock the mailbox judges expiry by.
  int64_t now() const { return TimeEventM->getTimes() - TimeEventM->timeZoneDifTime(); }
  // The reward records sit three levels down, at ReadIf, EncIf, EncInfo. The record array is
  // passed in whole, so a test can send several records, or broken ones, without rebuilding the
  // wrapping.
  Json claimReply(Json encInfo, int readType = 2) {
    return {{"ErrCode", 0}, {"ReadType", readType}, {"ReadIf", {{"EncIF", {{"EncInfo", std::move(encInfo)}}}}}};
  }
  // Sends a request and waits for its reply to be applied.
  void claim(std::optional<int64_t> id, int all, const Json& reply) {
    // The answer is scripted before the request goes out, so the peer already has it when the
    // request arrives. A failing ASSERT leaves this helper but not the test, which is why callers
    // wrap it in ASSERT_NO_FATAL_FAILURE.
    peer.answer(kReq, kAck, reply.dump());
    bool done = false;
    ASSERT_TRUE(MailM->callToServer(id, all, [&] { done = true; }, &owner));
    ASSERT_TRUE(until([&] { return done; }));
  }
};

TEST_F(MailboxModel, FirstUseStoresEveryMailAndALoadedMailboxOnlyNewOnes) {
  EXPECT_FALSE(MailM->loaded());
  // The arguments are id, type, send time and read state. Mails 1 and 3 are unread, so an unread
  // change comes before their add event; mail 2 is already read and posts the add event alone.
  MailM->init(Json::array({rewardEnvelope(1, 5, 100, 0), rewardEnvelope(2, 6, 200, 1), rewardEnvelope(3, 22, 300, 0)}));
  EXPECT_EQ(mailEvents(), (std::vector<std::string>{"MAIL_UNREAD_CHANGE", "MAIL_ADD_NEW_LETTER 1",
                                                     "MAIL_ADD_NEW_LETTER 2", "MAIL_UNREAD_CHANGE",
                                                     "MAIL_ADD_NEW_LETTER 3"}));
  EXPECT_EQ(MailM->getUnreadNum(), 2);
  posted.clear();
  // A loaded mailbox is given envelopes with the base record on top.
  Json stored = {{"MailType", 1}, {"BaseIf", {{"MailID", 2}, {"TypeID", 1}, {"ReadState", 0}}}};
  // Id 4 is unknown and gets added. Id 2 is offered again as unread, but the stored copy, already
  // read, wins: the unread count goes from 2 to 3, where overwriting mail 2 would give 4.
  Json fresh = {{"MailType", 1}, {"BaseIf", {{"MailID", 4}, {"TypeID", 1}, {"ReadState", 0}}}};
  MailM->init(Json::array({stored, fresh}));
  EXPECT_EQ(mailEvents(), (std::vector<std::string>{"MAIL_UNREAD_CHANGE", "MAIL_ADD_NEW_LETTER 4"}));
  EXPECT_EQ(MailM->getMail(2)->getReadState(), 1);
  EXPECT_EQ(MailM->getUnreadNum(), 3);
  // An empty list on first use makes an empty mailbox and posts nothing.
  MailM->clear();
  posted.clear();
  MailM->init(Json::array());
  // loaded() tells that a list has been received, not that there are mails in it. An empty mailbox
  // is therefore different from a cleared one.
  EXPECT_TRUE(MailM->loaded());
  EXPECT_TRUE(posted.empty());
}

TEST_F(MailboxModel, AMailOfAStoredIdReplacesItInTheEventOrder) {
  MailM->init(Json::array({rewardEnvelope(10, 5, 100, 0)}));
  // Kept to compare identity below. A mail updated in place would pass the send-time check but
  // fail the pointer check.
  auto old = MailM->getMail(10);
  posted.clear();
  ASSERT_TRUE(MailM->addMailData(rewardEnvelope(10, 5, 150, 0)));
  // The replacement runs as a removal followed by an addition, and both halves post their own
  // unread change. The count ends at 1 again; counting the new mail without dropping the old would
  // leave 2.
  EXPECT_EQ(mailEvents(), (std::vector<std::string>{"MAIL_UNREAD_CHANGE", "MAIL_DEL_LETTER 10",
                                                     "MAIL_UNREAD_CHANGE", "MAIL_ADD_NEW_LETTER 10"}));
  EXPECT_EQ(MailM->getUnreadNum(), 1);
  EXPECT_NE(MailM->getMail(10), old);
  EXPECT_EQ(MailM->getMail(10)->getSendTime(), 150);
}

TEST_F(MailboxModel, GroupsByTypeAndAttachmentStateNewestFirst) {
  MailM->init(Json::array({
      // compensation without attachments (kind 1): a notice
      {{"MailType", 1}, {"BaseIf", {{"MailID", 1}, {"TypeID", 3}, {"SendTime", 500}}}},
      // compensation with attachments: a reward
      rewardEnvelope(2, 3, 400, 0, Json::array({enc(ERK_Coin, 10)})),
      // compensation whose entries are all empty: in neither group
      rewardEnvelope(3, 3, 300, 0, Json::array({enc(0, 10), enc(0, 5)})),
      rewardEnvelope(4, 5, 600, 0, Json::array({enc(ERK_Gold, 5)})),
      rewardEnvelope(5, 6, 600, 0, Json::array({enc(ERK_Gold, 5)})),
      rewardEnvelope(6, MAIL_NOTICE_TYPE, 700, 0),
      rewardEnvelope(7, MAIL_LADDER_SEASON_INFORM_TYPE, 100, 0),
      // a type new to the client lists with the notices
      rewardEnvelope(8, 99, 50, 0),
  }));
  // Mails 4 and 5 share send time 600 and mail 2 has 400, so just the last place is certain. The
  // sort promises nothing for equal times, hence the set comparison of the first two.
  auto rewards = idsOf(MailM->getSortLstByGroupID(Mailbox::kRewardGroup));
  ASSERT_EQ(rewards.size(), 3u);
  EXPECT_EQ(rewards[2], 2);  // the two of equal time come first, in either order
  EXPECT_EQ(std::set<int64_t>(rewards.begin(), rewards.begin() + 2), (std::set<int64_t>{4, 5}));
  EXPECT_EQ(idsOf(MailM->getSortLstByGroupID(Mailbox::kNoticeGroup)), (std::vector<int64_t>{6, 1, 7, 8}));
  // Compensation with no attachments counts as already collected, which puts it among the notices.
  // Mail 3 has entries, but none usable, so its state has no value and neither group takes it.
  EXPECT_EQ(MailM->getMail(1)->getEncReadState(), 1);
  EXPECT_FALSE(MailM->getMail(3)->getEncReadState().has_value());
  // These sizes belong to the group tables, not to the loaded mails: three rewards are listed
  // above, yet the group has 24 entries. Adding an entry to a group means updating the number
  // here.
  EXPECT_EQ(MailM->group(1).size(), 24u);
  EXPECT_EQ(MailM->group(2).size(), 12u);
  // The ladder season notice is placed as a notice; a new type is kept.
  EXPECT_EQ(MailM->readGroupChange(MAIL_LADDER_SEASON_INFORM_TYPE).FROM, 2);
  EXPECT_EQ(MailM->readGroupChange(MAIL_LADDER_SEASON_INFORM_TYPE).TO, 2);
  EXPECT_EQ(MailM->readGroupChange(99).TO, 2);
  // FROM is the group before collection and TO the one after. Compensation goes from rewards to
  // notices, so a claimed one stays in the mailbox instead of being removed.
  EXPECT_EQ(MailM->readGroupChange(MAIL_COMPENSATION_ENC_TYPE).FROM, 1);
  EXPECT_EQ(MailM->readGroupChange(MAIL_COMPENSATION_ENC_TYPE).TO, 2);
}

TEST_F(MailboxModel, EnvelopeKindsPlaceTheBaseRecordValuesAndAttachments) {
  // The envelope kind decides where the parts are read from. Kinds 3 and 40 keep the base record
  // inside MailIf, kinds 9 and 10 have it on top; kind 9 puts its value directly in MailIf, the
  // others under MailCdt.
  MailM->init(Json::array({
      {{"MailType", 3},
       {"MailIf",
        {{"BaseIf", {{"MailID", 1}, {"TypeID", 6}}},
         {"MailCdt", {{"PreRank", 30}, {"PostRank", 7}, {"Other", 1}}},
         {"EncIf", {{"EncInfo", Json::array({enc(ERK_Gold, 20)})}}}}}},
      {{"MailType", 9}, {"BaseIf", {{"MailID", 2}, {"TypeID", 17}}}, {"MailIf", {{"UnionN", "Iron Wolves"}}}},
      {{"MailType", 10},
       {"BaseIf", {{"MailID", 3}, {"TypeID", 31}}},
       {"MailIf", {{"MailCdt", {{"WBRank", 4}}}, {"EncIf", {{"EncInfo", Json::array({enc(ERK_Coin, 9)})}}}}}},
      {{"MailType", 40},
       {"MailIf", {{"BaseIf", {{"MailID", 4}, {"TypeID", 10}}}, {"MailCdt", {{"GdTime", 600}}}}}},
  }));
  EXPECT_EQ(MailM->getMail(1)->getPreRank(), 30);
  // Condition values are picked by name rather than copied wholesale, so an unexpected key such as
  // this one never reaches the mail's data.
  EXPECT_FALSE(MailM->getMail(1)->baseData().contains("Other"));
  // MailEnc is written as kind, id, amount, while enc() takes kind, amount, id. An attachment
  // without an id gets 0 in the middle place.
  EXPECT_EQ(MailM->getMail(1)->getEncLst(), (std::vector<MailEnc>{{ERK_Gold, 0, 20}}));
  EXPECT_EQ(MailM->getMail(2)->text("UnionN"), "Iron Wolves");
  EXPECT_EQ(MailM->getMail(3)->whole("WBRank"), 4);
  EXPECT_EQ(MailM->getMail(3)->getEncLst().size(), 1u);
  EXPECT_EQ(MailM->getMail(4)->getGdTime(), 600);
}

TEST_F(MailboxModel, UnreadableEnvelopesAndAttachmentsAreSkippedAndTheRestLoads) {
  // The capture has to exist before init runs, since the errors it should hold are logged during
  // loading.
  test::LogCapture logs;
  MailM->init(Json::array({
      {{"MailType", 8}, {"MailIf", {{"MailID", 1}}}},                       // kind 8 takes BaseIf alone
      {{"MailType", 1}, {"BaseIf", {{"MailID", "2"}, {"TypeID", 1}}}},      // not an integer id
      {{"MailType", 1}, {"BaseIf", {{"MailID", 2.5}, {"TypeID", 1}}}},
      "not a record",
      rewardEnvelope(3, 5, 10, 0,
                     Json::array({enc(0, 5), {{"ID", ERK_Coin}, {"Param1", 1.5}}, enc(ERK_Gold, 7),
                                  {{"ID", ERK_Item}, {"Param1", 2}}, enc(ERK_Item, 2, 12001)})),
  }));
  ASSERT_EQ(MailM->mailLst()->size(), 1u);
  // Of five entries two survive. Kind 0, the fractional amount 1.5 and the item without an id are
  // dropped one by one, and the mail itself still loads with gold 7 and two of item 12001.
  EXPECT_EQ(MailM->getMail(3)->getEncLst(), (std::vector<MailEnc>{{ERK_Gold, 0, 7}, {ERK_Item, 12001, 2}}));
  // Four is the number of refused envelopes. The check is a lower bound, so log lines about the
  // bad attachments do not break it.
  EXPECT_GE(logs.errors().size(), 4u);
}

TEST_F(MailboxModel, TotalsAndDisplayLists) {
  MailM->init(Json::array({
      rewardEnvelope(1, 5, 10, 0, Json::array({enc(ERK_Coin, 100), enc(ERK_Item, 2, 1)})),
      rewardEnvelope(2, 5, 20, 0, Json::array({enc(ERK_Coin, 50)})),
  }));
  auto totals = MailM->getAllEncLst();
  // Sorted here because the order of the totals is not part of what is tested. Coins add up across
  // mails, 100 + 50 = 150.
  std::sort(totals.begin(), totals.end(), [](const MailEnc& a, const MailEnc& b) { return a.ERK_ID < b.ERK_ID; });
  EXPECT_EQ(totals, (std::vector<MailEnc>{{ERK_Coin, 0, 150}, {ERK_Item, 1, 2}}));

  Mail mail;
  mail.init({{"MailID", 9}, {"TypeID", 5}});
  mail.addEnc(ERK_Gold, 0, 30);
  mail.addEnc(ERK_Item, 2001, 1);
  mail.addEnc(ERK_Coin, 0, 500);
  mail.addEnc(ERK_Item, 1001, 4);
  mail.addEnc(ERK_Hero, 17, 1);
  mail.addEnc(ERK_Coin, 0, 5);
  // Six attachments give five rows: the two items share one row, while the two coin entries keep a
  // row each. The call also reorders the attachment list inside the mail it is given.
  auto shown = MailM->getSortEncLst(&mail);
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0].key, ERK_Coin);
  EXPECT_EQ(shown[1].key, ERK_Coin);
  // The two coin rows tie on kind, so either may come first; their sum, 500 + 5, does not depend
  // on that.
  EXPECT_EQ(shown[0].value + shown[1].value, 505);
  EXPECT_EQ(shown[2].key, ERK_Gold);
  EXPECT_EQ(shown[2].value, 30);
  EXPECT_EQ(shown[3].key, ERK_Item);
  EXPECT_EQ(std::set<int64_t>({shown[3].items[0].id, shown[3].items[1].id}), (std::set<int64_t>{1001, 2001}));
  EXPECT_EQ(shown[4].key, ERK_Hero);
  EXPECT_EQ(shown[4].id, 17);  // the hero stays named
  // The mail's own list is now in kind order.
  std::vector<int> kinds;
  for (const auto& e : mail.getEncLst()) kinds.push_back(e.ERK_ID);
  EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end()));
  // Without a mail: the collect-all totals.
  auto all = MailM->getSortEncLst(nullptr);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].value, 150);
  EXPECT_EQ(all[1].items, (std::vector<Mailbox::RewardItem>{{1, 2}}));
}

TEST_F(MailboxModel, ClearLeavesNothingAndPostsNothing) {
  MailM->init(Json::array({rewardEnvelope(1, 5, 10, 0)}));
  posted.clear();
  MailM->clear();
  EXPECT_FALSE(MailM->loaded());
  // The count falls from 1 to 0 without a MAIL_UNREAD_CHANGE, so a listener that relies on that
  // event does not hear of a clear.
  EXPECT_EQ(MailM->getUnreadNum(), 0);
  EXPECT_TRUE(posted.empty());
  EXPECT_TRUE(MailM->getSortLstByGroupID(1).empty());
}

TEST_F(MailboxModel, ASingleClaimAppliesTheTotalsRemovesTheMailAndPlaysTheGatherSound) {
  ASSERT_NO_FATAL_FAILURE(connect());
  MailM->init(Json::array({rewardEnvelope(5, 5, 10, 0, Json::array({enc(ERK_Coin, 500), enc(ERK_Gold, 30)}))}));
  auto mail = MailM->getMail(5);
  std::vector<std::string> mailSeen;
  // This event is raised on the mail object itself and not through the posted events, so it needs
  // its own listener, added before the claim.
  mail->addEventListener(Mail::DEL_ALL_ENC_EVENT, [&](const Json& e) { mailSeen.push_back(e["name"]); });
  posted.clear();
  // Called for its effect alone: reading the recorded sounds empties the record, so the later
  // check sees just those of the claim.
  sounds();
  peer.answer(kReq, kAck, claimReply({{{"ID", ERK_Coin}, {"CurValue", 1500}}, {{"ID", ERK_Gold}, {"CurValue", 80}}}).dump());
  // The value -1 means the callback has not run. Reading the coins inside the callback proves that
  // rewards are applied before the caller is told the claim is done.
  int64_t coinAtDone = -1;
  ASSERT_TRUE(MailM->callToServer(5, 0, [&] { coinAtDone = Player->getCoin(); }, &owner));
  EXPECT_TRUE(MailM->readPending());
  ASSERT_TRUE(until([&] { return coinAtDone >= 0; }));
  EXPECT_EQ(bodies(kReq), (std::vector<Json>{{{"MailID", 5}, {"Type", 0}}}));
  // CurValue is the new balance and not an amount to add. Starting from 1000 coins, adding 1500
  // would give 2500.
  EXPECT_EQ(coinAtDone, 1500);
  EXPECT_EQ(Player->getGold(), 80);
  EXPECT_EQ(MailM->getMail(5), nullptr);
  // A claim removes the mail without MAIL_DEL_LETTER, unlike replacement and collect-all, which
  // post it. Code that waits for that event to drop a row will not get it here.
  EXPECT_EQ(mailEvents(), (std::vector<std::string>{"MAIL_UNREAD_CHANGE"}));  // no MAIL_DEL_LETTER
  EXPECT_EQ(mailSeen, (std::vector<std::string>{"del_all_enc_event"}));
  EXPECT_EQ(mail->getReadState(), 1);
  EXPECT_EQ(sounds(), (std::vector<std::string>{Mailbox::kGatherSound}));
  EXPECT_FALSE(MailM->readPending());
  // A successful reply takes the handler down together with the pending state. After an error
  // reply the handler stays, as the one-request test shows.
  EXPECT_FALSE(NetworkM->hasHandler(MsgID::msgid_P_MAIL_READ_ACK));
}

TEST_F(MailboxModel, RewardKindsTheirSettersAndTheKindsLeftAlone) {
  ASSERT_NO_FATAL_FAILURE(connect());
  struct Case {
    const char* what;
    Json rewards;
    bool sound;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"skill points and a hero apply nothing",
       Json::array({{{"ID", ERK_SkillP}, {"CurValue", 9}}, {{"ID", ERK_Hero}, {"CurValue", 1}, {"Param2", 17}}}),
       false, [] { EXPECT_EQ(Player->getCoin(), 1000); }},
      {"stamina takes its countdown from Param2", Json::array({{{"ID", ERK_Vit}, {"CurValue", 90}, {"Param2", 240}}}),
       true, [] { EXPECT_EQ(Player->getData()->vit, 90); }},
      {"hero-spirit shards reach the player", Json::array({{{"ID", ERK_HeroChip}, {"CurValue", 333}}}), true,
       [] { EXPECT_EQ(Player->getHeroChip(), 333); }},
      {"items set the bag's count", Json::array({{{"ID", ERK_Item}, {"CurValue", 7}, {"Param2", 12001}}}), true,
       [] { EXPECT_EQ(BagM->getNumById(12001), 7); }},
      {"a total that is no whole number is skipped", Json::array({{{"ID", ERK_Coin}, {"CurValue", "lots"}}}), false,
       [] { EXPECT_EQ(Player->getCoin(), 1000); }},
  };
  // Every case needs a new id. The mailbox stays loaded between cases, and init ignores an
  // envelope whose id is already stored.
  int64_t id = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MailM->init(Json::array({rewardEnvelope(++id, 5, 10, 0, Json::array({enc(ERK_Coin, 1)}))}));
    sounds();
    ASSERT_NO_FATAL_FAILURE(claim(id, 0, claimReply(c.rewards)));
    // Player and bag are not reset between cases. The coin checks against 1000 hold because no
    // case here changes the coins; one that did would break the checks after it.
    c.check();
    EXPECT_EQ(!sounds().empty(), c.sound);
  }
}

// Differential: a claimed record lands where the player record's own reward
// record puts it, from the same start, kind by kind; the one rule of the
// mailbox's own is stamina's refill countdown, taken from Param2.
TEST_F(MailboxModel, AClaimedRecordLandsWhereTheRewardRecordPutsIt) {
  ASSERT_NO_FATAL_FAILURE(connect());
  // The snapshots compare these two events with their payloads, so they must be recorded from
  // before the first case.
  record({PLAYER_ADD_ENC, PLAYER_DATA_UPDATE});
  const Json start = {
      {"ID", 9001},   {"Nickname", "Aster"}, {"Lvl", 20},   {"Exp", 10},
      {"Coin", 1000}, {"Gold", 50},          {"VipLvl", 1}, {"VitIf", {{"CurVit", 40}, {"RefrCD", 100}}}};
  constexpr int kGoods = 12001, kHero = 7;
  HeroM->init(
      Json::array({{{"ID", kHero}, {"Color", 10}, {"Star", 1}, {"Lvl", 10}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}}}));
  // The snapshot and reset helpers below dereference this hero without checking, so the test stops
  // here if it was not created.
  ASSERT_NE(HeroM->getHeroById(kHero), nullptr);
  auto state = [&] {
    const PlayerData* d = Player->getData();
    const Hero* hero = HeroM->getHeroById(kHero);
    Json s = {{"bag", BagM->getNumById(kGoods)},
              {"vitRefrCD", d->vitRefrCD.value_or(-1)},
              {"lvl", Player->getLvl()},
              {"vipLvl", Player->getVipLvl()},
              {"hero", {hero->getData().lvl, hero->getData().exp}},
              {"panels", Player->levelUpPanelsShown() + Player->levelUpPanelsPending()},
              {"events", Json::array()}};
    // Relies on the kinds being consecutive from ERK_Coin to ERK_SkyCoin. A kind added after the
    // last one would be left out of the snapshot, and would also collide with the unknown-kind
    // case, which uses ERK_SkyCoin + 1.
    for (int kind = ERK_Coin; kind <= ERK_SkyCoin; ++kind)
      s["kind " + std::to_string(kind)] = Player->getEncNumByID(kind);
    // Other events are filtered out because the mail path also posts mailbox events, which the
    // direct path does not have. Order and payload of the remaining ones must match.
    for (const auto& p : posted)
      if (p.name == PLAYER_ADD_ENC || p.name == PLAYER_DATA_UPDATE)
        s["events"].push_back(p.name + " " + p.payload.dump());
    return s;
  };
  auto reset = [&] {
    Player->removeLevelUpPanels();
    Player->init(start);
    BagM->setGoodsNumByID(kGoods, 1, false);
    Hero* hero = HeroM->getHeroById(kHero);
    hero->setLvl(10);
    hero->setExp(0);
    // Cleared last, so that anything posted by the setters above stays out of the next snapshot.
    posted.clear();
  };
  struct Case {
    const char* what;
    Json record;
    bool applied;
  };
  // Param2 is written even when it is 0. For goods that means no id and the record is refused; for
  // experience it means the player, while a hero's id there directs the experience to that hero.
  const auto rec = [](int kind, int64_t cur, int64_t param2 = 0) {
    return Json{{"ID", kind}, {"CurValue", cur}, {"Param2", param2}};
  };
  const Case cases[] = {
      {"coin", rec(ERK_Coin, 1500), true},
      {"diamonds", rec(ERK_Gold, 80), true},
      {"stamina", rec(ERK_Vit, 90, 240), true},
      {"goods", rec(ERK_Item, 7, kGoods), true},
      {"goods without an id", rec(ERK_Item, 7), false},
      {"experience to the next level", {{"ID", ERK_Exp}, {"CurValue", 5}, {"Param2", 0}, {"Param3", 21}}, true},
      {"experience within the level", rec(ERK_Exp, 15), true},
      {"a hero's experience", {{"ID", ERK_Exp}, {"CurValue", 30}, {"Param2", kHero}, {"Param3", 12}}, true},
      {"a hero the player lacks", {{"ID", ERK_Exp}, {"CurValue", 30}, {"Param2", kHero + 1}, {"Param3", 12}}, false},
      {"skill points", rec(ERK_SkillP, 9), false},
      {"trial medals", rec(ERK_TqMedal, 11), true},
      {"war medals", rec(ERK_FWMedal, 12), true},
      {"sun money", rec(ERK_SunMoney, 13), true},
      {"magic stones", rec(ERK_MagicStone, 14), true},
      {"VIP experience and its level", rec(ERK_VipExp, 3000, 4), true},
      {"a hero", rec(ERK_Hero, 1, 17), false},
      {"union medals", rec(ERK_UnionMedal, 15), true},
      {"hero-spirit shards", rec(ERK_HeroChip, 16), true},
      {"plunder energy", rec(ERK_PlunderEnergy, 5), false},
      {"battle souls", rec(ERK_BSoul, 17), true},
      {"alliance coins", rec(ERK_AlCoin, 18), true},
      {"sky coins", rec(ERK_SkyCoin, 19), true},
      {"an unknown kind", rec(ERK_SkyCoin + 1, 20), false},
  };
  int64_t id = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    const Json before = state();
    EXPECT_EQ(Player->setEncourage(c.record), c.applied);
    // Not const, since the stamina case adjusts one field before the final comparison.
    Json direct = state();
    reset();
    MailM->init(Json::array({rewardEnvelope(++id, 5, 10, 0, Json::array({enc(ERK_Coin, 1)}))}));
    sounds();
    // Loading the mail posts events of its own, so the record is emptied between init and the
    // claim.
    posted.clear();
    ASSERT_NO_FATAL_FAILURE(claim(id, 0, claimReply(Json::array({c.record}))));
    const Json mailed = state();
    EXPECT_EQ(!sounds().empty(), c.applied);
    // The countdown starts at 100. The direct path leaves it there and the mailed path sets 240
    // from Param2, so the direct snapshot is patched to 240 and everything else is still compared
    // in full.
    if (c.record["ID"] == ERK_Vit) {
      EXPECT_EQ(direct["vitRefrCD"], before["vitRefrCD"]);  // the reward record leaves the countdown
      EXPECT_EQ(mailed["vitRefrCD"], 240);
      direct["vitRefrCD"] = 240;
    }
    EXPECT_EQ(mailed, direct);
  }
  // The level-up cases can leave panels behind; they are taken down so that none outlives the
  // test.
  Player->removeLevelUpPanels();
}

TEST_F(MailboxModel, CollectAllClearsEveryMailAndRemovesRewardsAndExpiredNotices) {
  ASSERT_NO_FATAL_FAILURE(connect());
  const int64_t t = now();
  Json expired = rewardEnvelope(1, MAIL_NOTICE_TYPE, t - 100, 1);
  // rewardEnvelope nests the base record under MailIf, so the end time has to be written there.
  // This notice is already past its end, while the next two still have 3600 to go.
  expired["MailIf"]["BaseIf"]["EndTime"] = t - 10;
  Json current = rewardEnvelope(2, MAIL_NOTICE_TYPE, t - 90, 1);
  current["MailIf"]["BaseIf"]["EndTime"] = t + 3600;
  Json season = rewardEnvelope(6, MAIL_LADDER_SEASON_INFORM_TYPE, t - 80, 0);
  season["MailIf"]["BaseIf"]["EndTime"] = t + 3600;
  MailM->init(Json::array({expired, current, rewardEnvelope(3, 3, t - 50, 0, Json::array({enc(ERK_Coin, 10)})),
                           rewardEnvelope(4, 5, t - 40, 0, Json::array({enc(ERK_Gold, 3)})),
                           rewardEnvelope(5, 22, t - 30, 0, Json::array({enc(ERK_Item, 1, 12001)})), season}));
  posted.clear();
  ASSERT_NO_FATAL_FAILURE(claim(std::nullopt, 1, claimReply({{{"ID", ERK_Coin}, {"CurValue", 1010}}})));
  // Collect-all sends no MailID at all, just Type 1; a single claim sends both fields with Type 0.
  EXPECT_EQ(bodies(kReq), (std::vector<Json>{{{"Type", 1}}}));
  std::vector<std::string> dels;
  for (const auto& p : posted)
    if (p.name == MAIL_DEL_LETTER) dels.push_back(p.payload["mail"].dump());
  // The order of removal is left open, so the ids are sorted, as text, before comparing. Mail 1
  // goes as an expired notice, 4 and 5 as collected rewards.
  std::sort(dels.begin(), dels.end());
  EXPECT_EQ(dels, (std::vector<std::string>{"1", "4", "5"}));
  // Mail 3 was a reward and now leads the notices: send times t - 50, t - 80 and t - 90 give 3, 6,
  // 2.
  EXPECT_EQ(idsOf(MailM->getSortLstByGroupID(Mailbox::kNoticeGroup)), (std::vector<int64_t>{3, 6, 2}));
  EXPECT_EQ(MailM->getMail(3)->getReadState(), 0);  // collected, still unread
  EXPECT_TRUE(MailM->getMail(3)->getEncLst().empty());
  EXPECT_EQ(MailM->getMail(6)->getReadState(), 0);  // the season notice stays
  // Four mails were unread, 3 to 6. Removing 4 and 5 leaves two, because collect-all does not mark
  // the compensation mail read, whereas a single claim does.
  EXPECT_EQ(MailM->getUnreadNum(), 2);
  EXPECT_EQ(Player->getCoin(), 1010);
}

TEST_F(MailboxModel, OneRequestAtATimeAndAnErrorReplyEndsTheWait) {
  ASSERT_NO_FATAL_FAILURE(connect());
  MailM->init(Json::array({rewardEnvelope(1, MAIL_NOTICE_TYPE, 10, 0), rewardEnvelope(2, MAIL_NOTICE_TYPE, 20, 0)}));
  // The peer takes the request and stays silent, which keeps the first read pending while the
  // second is tried.
  peer.drop(kReq);
  int done = 0;
  ASSERT_TRUE(MailM->callToServer(1, 0, [&] { ++done; }, &owner));
  {
    test::LogCapture logs;
    EXPECT_FALSE(MailM->callToServer(2, 0, [&] { ++done; }, &owner));
    EXPECT_EQ(logs.errors().size(), 1u);
  }
  ASSERT_TRUE(until([&] { return peer.framesNamed(kReq).size() == 1; }));
  // The first request's error reply: the prompt, nothing else.
  posted.clear();
  peer.sendFrame(orv::test::ScriptedTcpPeer::idOf(kAck), 0, R"({"ErrCode":12})");
  // Waits on the prompt, because the completion callback does not run for an error reply and
  // waiting for it would time out.
  ASSERT_TRUE(until([&] { return !prompts.empty(); }));
  EXPECT_EQ(prompts, (std::vector<int>{12}));
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(MailM->getMail(1)->getReadState(), 0);
  // The wait is over although the handler is still registered, so readPending() and not the
  // handler's presence tells whether a new request may go out.
  EXPECT_TRUE(NetworkM->hasHandler(MsgID::msgid_P_MAIL_READ_ACK));
  EXPECT_FALSE(MailM->readPending());
  // A notice read, the next request free to go; the reply names its own mail.
  peer.answer(kReq, kAck, R"({"ErrCode":0,"ReadType":1})");
  ASSERT_TRUE(MailM->callToServer(2, 0, [&] { ++done; }, &owner));
  ASSERT_TRUE(until([&] { return done == 1; }));
  // The reply carries no mail id, so the mail is taken from the request in flight. An id left over
  // from the failed request would have marked mail 1 instead.
  EXPECT_EQ(MailM->getMail(2)->getReadState(), 1);
  EXPECT_EQ(MailM->getMail(1)->getReadState(), 0);
  EXPECT_EQ(MailM->getUnreadNum(), 1);
}

TEST_F(MailboxModel, AReplyForAMailThatHasGoneStillAppliesItsRewards) {
  ASSERT_NO_FATAL_FAILURE(connect());
  MailM->init(Json::array({rewardEnvelope(1, 5, 10, 0, Json::array({enc(ERK_Coin, 9)}))}));
  // The reply is read at the next pump, after the mailbox was reloaded.
  peer.answer(kReq, kAck, claimReply({{{"ID", ERK_Coin}, {"CurValue", 1009}}}).dump());
  bool done = false;
  ASSERT_TRUE(MailM->callToServer(1, 0, [&] { done = true; }, &owner));
  // Nothing is pumped between sending and this reload, so the reply meets an empty mailbox.
  // Clearing does not cancel the request: the rewards are applied and the callback still runs.
  MailM->clear();
  MailM->init(Json::array());
  ASSERT_TRUE(until([&] { return done; }));
  EXPECT_EQ(Player->getCoin(), 1009);
}

TEST_F(MailboxModel, AClaimReplyWithoutItsRewardsStillUpdatesTheMail) {
  ASSERT_NO_FATAL_FAILURE(connect());
  MailM->init(Json::array({rewardEnvelope(1, 3, 10, 0, Json::array({enc(ERK_Coin, 9)}))}));
  // The reply has no ReadIf at all. The mail's change of state does not depend on it, so the mail
  // is marked read and collected while the coins stay at 1000.
  ASSERT_NO_FATAL_FAILURE(claim(1, 0, Json{{"ErrCode", 0}, {"ReadType", 2}}));
  auto mail = MailM->getMail(1);  // compensation stays as a notice
  ASSERT_NE(mail, nullptr);
  EXPECT_EQ(mail->getReadState(), 1);
  EXPECT_EQ(mail->getEncReadState(), 1);
  EXPECT_EQ(idsOf(MailM->getSortLstByGroupID(2)), (std::vector<int64_t>{1}));
  EXPECT_EQ(Player->getCoin(), 1000);
}

TEST_F(MailboxModel, PushedMailsArriveWhileTheirOwnerLives) {
  ASSERT_NO_FATAL_FAILURE(connect());
  {
    ScreenTestOwner city;
    MailM->init(Json::array());
    MailM->receiveFromServer(&city);
    // The notification wraps the envelope in a MailIf of its own, so the record that counts as the
    // envelope is one level down.
    peer.push("msgid_P_MAIL_NOTIFY", Json{{"MailIf", rewardEnvelope(77, 5, 10, 0)}}.dump());
    ASSERT_TRUE(until([&] { return MailM->getMail(77) != nullptr; }));
    EXPECT_EQ(MailM->getUnreadNum(), 1);
  }
  // The mailbox's module data replaces it.
  MailM->onModData({{"MailLst", Json::array({rewardEnvelope(78, 6, 10, 1)})}});
  EXPECT_EQ(MailM->getMail(77), nullptr);
  EXPECT_NE(MailM->getMail(78), nullptr);
  EXPECT_EQ(MailM->getUnreadNum(), 0);
}

}  // namespace
}  // namespace orv::app::models_test
