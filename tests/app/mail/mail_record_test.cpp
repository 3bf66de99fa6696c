// The mail record: its texts from the mail templates in both languages, the
// values its body takes, its own events and its date text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/config/BuildConfig.h"
#include "app/mail/MailFixture.h"
#include "app/models/mail/Mail.h"
#include "support/LogCapture.h"

namespace orv::app::models_test {
namespace {

// These tests build Mail objects directly and do not go through MailM, so they stand on the
// models' fixture without a screen.
class MailRecord : public ModelsFixture {
 protected:
  // Server epoch seconds of a moment in the server's zone.
  int64_t at(int y, int mo, int d, int h, int mi) const { return TimeEventM->time(y, mo, d, h, mi, 0); }
};

// One row of the text table. base is what the server sends without its MailID, which the loop
// adds. encs are handed over one by one after init(), and language is passed to the getters, so
// the build's own language plays no part.
struct TextCase {
  const char* what;
  nlohmann::json base;
  std::vector<MailEnc> encs;
  const char* language;
  std::string title, sender, content;  // empty title/sender: not checked
};

TEST_F(MailRecord, TextsFollowTheTemplateOfTheTypeAndItsValues) {
  const int64_t t = at(2015, 6, 1, 9, 5);
  // The same moment in both forms; the minute 5 stays a single digit in each.
  const std::string en = "2015-6-1-9:5", cn = "2015年6月1日9时5分";
  // Minutes are rounded up, so 61 s and 120 s both read 2 and 0 s reads 0. With coins of 700 and
  // 300 the text takes 700, neither the last nor the sum of 1000. Flag works as the text "1" and
  // as the number 0. Goods without a row leave an empty name, seen as two spaces. Section 3 with
  // Grade 1 reads 黄金I, Section 1 with Grade 3 reads Bronze III, and LvlGroup 2 reads 11-20.
  const TextCase cases[] = {
      {"arena rank, English", {{"TypeID", 5}, {"PreRank", 12}, {"PostRank", 15}}, {}, "en",
       "Daily Arena Ranking Reward", "Arena Admin",
       "You're so outstanding in the arena and until 9:00 PM today, you were ranked place No.12. Please check out "
       "the following rewards:"},
      {"guard of 61 s", {{"TypeID", 10}, {"GdStartT", t}, {"GdTime", 61}}, {}, "en", "", "",
       "You have defeated the team guarding my shop at " + en +
           " and have guarded my shop for 2 minutes. Part of the gold and diamonds I have received during the "
           "protection will be distributed to you. Please check them out."},
      {"guard of 120 s", {{"TypeID", 10}, {"GdStartT", t}, {"GdTime", 120}}, {}, "en", "", "",
       "You have defeated the team guarding my shop at " + en +
           " and have guarded my shop for 2 minutes. Part of the gold and diamonds I have received during the "
           "protection will be distributed to you. Please check them out."},
      {"guard of 0 s", {{"TypeID", 10}, {"GdStartT", t}, {"GdTime", 0}}, {}, "en", "", "",
       "You have defeated the team guarding my shop at " + en +
           " and have guarded my shop for 0 minutes. Part of the gold and diamonds I have received during the "
           "protection will be distributed to you. Please check them out."},
      {"revenge with two coin attachments: the first",
       {{"TypeID", 11}, {"Nickname", "Kestrel"}, {"RobTime", t}, {"ReTime", t}},
       {{ERK_Coin, 0, 700}, {ERK_Gold, 0, 9}, {ERK_Coin, 0, 300}}, "en", "Revenge Reward", "Mystic Merchant",
       "Thank you so much for protecting me, but you were defeated by Kestrel at " + en +
           " and 70% of your bonus, a total of 700 gold and 9 diamonds, were lost. You have regained 700 gold and 9 "
           "diamonds at " + en + ", and now I'd like to send them back to you."},
      {"union reward for today, the flag a text",
       {{"TypeID", 22}, {"Flag", "1"}, {"Liveness", 30}, {"ConV", 12}, {"EncMedal", 5}}, {}, "cn", "公会贡献奖励",
       "公会管理员",
       "鉴于今日您为公会增加了30点总活跃度值，并为公会建设提供了12点贡献值，公会为此奖励您5公会勋章，以资鼓励，请及时"
       "领取。"},
      {"union reward for yesterday, English",
       {{"TypeID", 22}, {"Flag", 0}, {"Liveness", 30}, {"ConV", 12}, {"EncMedal", 5}}, {}, "en", "", "",
       "At yesterday you have donated 30 Activity 12 Contribution to the guild, you have received 5 badge as "
       "reward. Check it out."},
      {"warehouse goods without a goods row", {{"TypeID", 28}, {"UnionN", "Iron Wolves"}, {"GoosID", 999999}}, {},
       "en", "", "",
       "As a reward for your contribution to Guild Iron Wolves,  you have applied for was sent to your mailbox. "
       "Please check it out."},
      {"warehouse goods", {{"TypeID", 28}, {"UnionN", "Iron Wolves"}, {"GoosID", 12001}}, {}, "en", "", "",
       "As a reward for your contribution to Guild Iron Wolves, Minor EXP Book you have applied for was sent to "
       "your mailbox. Please check it out."},
      {"a like, Chinese", {{"TypeID", 33}, {"SType", 1}}, {}, "cn", "本次点赞奖励", "信使莉拉",
       "非常感谢您参与了本次点赞，同时为您准备了一份特殊的奖励，请及时领取！"},
      {"an invite, English", {{"TypeID", 33}, {"SType", 3}}, {}, "en", "Social Reward", "Courier Lila",
       "Thank you for spreading the word with your friends! A special reward has been prepared for you. Please "
       "check it out."},
      {"escort without a grade: grade 1", {{"TypeID", 13}, {"EscortTime", t}}, {}, "cn", "", "",
       "经过一番长途跋涉，激烈战斗，恭喜您本次普通队伍品质的神石护送队伍，于" + cn +
           "时间成功抵达冒险者营地。请接收您本次的酬劳。"},
      {"epic escort, English", {{"TypeID", 13}, {"EscortKind", 4}, {"EscortTime", t}}, {}, "en", "", "",
       "After a fierce battle, your Epic escort has reached the final destination at " + en +
           ". Please check out your rewards."},
      {"a notice shows the server's texts",
       {{"TypeID", MAIL_NOTICE_TYPE}, {"Title", "Maintenance"}, {"Sender", "Team"}, {"Content", "Back at 10."}}, {},
       "en", "Maintenance", "Team", "Back at 10."},
      {"union disbanded, Chinese, with its leading tab",
       {{"TypeID", 17}, {"OPTime", t}, {"UnionN", "铁狼"}, {"ChairmanN", "布兰"}}, {}, "cn", "公会解散了", "",
       "\t由于布兰在" + cn +
           "，解散了铁狼公会，您不得不叹息一切的过往成为了历史，现在可以去创造或寻找真正适合自己的新的团队，再次创造自己"
           "的传奇。"},
      {"ladder breakthrough names the rank twice in Chinese",
       {{"TypeID", 9}, {"SeasonID", 3}, {"Section", 3}, {"Grade", 1}}, {}, "cn", "", "",
       "恭喜您在3赛季时候，超越自我，成就了黄金I段位，为了纪念您的英雄事迹，为您颁发黄金I段位勋章，并且给予以下奖"
       "励，欢迎您继续挑战，成就最强王者"},
      {"ladder season reward",
       {{"TypeID", 8}, {"SeasonID", 2}, {"Section", 1}, {"Grade", 3}, {"Score", 1500}, {"LvlGroup", 2}, {"Rank", 7}},
       {}, "en", "Ladder Reward", "Quartermaster",
       "Congratulations, you have earned 1500 points in ladder season 2. You were Place No.7, rank Bronze III in "
       "bracket 11-20. Please check out the following rewards:"},
      {"sky arena daily", {{"TypeID", 34}, {"Rank", 4}, {"Score", 880}}, {}, "en", "Sky Battle Daily Reward",
       "Sky Commander",
       "For your bravery in the cross-server sky battle: as of 22:00 today you are ranked No.4 with 880 points in "
       "all. The Sky Commander grants you the following rewards:"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new Mail for each row keeps the attachments of one case out of the next, which matters for
    // the revenge text.
    Mail mail;
    nlohmann::json base = c.base;
    base["MailID"] = 1;
    mail.init(base);
    for (const MailEnc& e : c.encs) mail.addEnc(e.ERK_ID, e.item_ID, e.num);
    if (!c.title.empty()) {
      EXPECT_EQ(mail.getTitle(c.language), c.title);
    }
    if (!c.sender.empty()) {
      EXPECT_EQ(mail.getSender(c.language), c.sender);
    }
    EXPECT_EQ(mail.getContent(c.language), c.content);
  }
}

TEST_F(MailRecord, TheBuildLanguagePicksTheColumn) {
  Mail mail;
  // The record is made once, before a language is set. The getters without an argument have to
  // look up the language when they are called, or the second pass would still give the first one's
  // text.
  mail.init({{"MailID", 1}, {"TypeID", 6}, {"PreRank", 30}, {"PostRank", 7}});
  for (const char* language : {"en", "cn"}) {
    SCOPED_TRACE(language);
    BuildConfig c;
    c.ORVANE_LANGUAGE = language;
    // The setting lasts for one pass of the loop, so the language does not leak into the checks
    // after it.
    ScopedBuildConfig scoped(c);
    EXPECT_EQ(mail.getTitle(), mail.getTitle(language));
    EXPECT_EQ(mail.getContent(), mail.getContent(language));
  }
  // The comparisons above would also hold if both calls gave the same wrong text, so one text is
  // checked word for word: 30 is PreRank, 7 is PostRank.
  EXPECT_EQ(mail.getContent("cn"), "你又刷新的您的最高排名 从 30到 7 授予你以下奖励");
}

TEST_F(MailRecord, AMissingValueShowsEmptyAndIsLoggedOncePerMail) {
  Mail mail;
  mail.init({{"MailID", 44}, {"TypeID", 17}, {"UnionN", "Iron Wolves"}});  // no date, no chairman
  // Capturing starts here, and the ladder and arena mails below log into the same capture.
  test::LogCapture logs;
  EXPECT_EQ(mail.getContent("en"),
            "We are sorry to tell you that your Guild Iron Wolves was disbanded by  at . You may try find another "
            "guild that you are fond of.");
  // The same values are missing in the other language too, but this mail has already reported
  // them, so the count stays at one.
  mail.getContent("cn");
  ASSERT_EQ(logs.errors().size(), 1u);
  EXPECT_NE(logs.errors()[0].find("Mail 44 (type 17)"), std::string::npos);
  // One line names both missing values together with the mail's id and type.
  EXPECT_NE(logs.errors()[0].find("ChairmanN, OPTime"), std::string::npos);
  // A ladder rank without its row gives an empty rank name.
  Mail ladder;
  // Section 40 stands for a rank that has no row; the text keeps its two spaces where the name
  // would be.
  ladder.init({{"MailID", 45}, {"TypeID", 9}, {"SeasonID", 3}, {"Section", 40}, {"Grade", 1}});
  EXPECT_EQ(ladder.getContent("en"),
            "Congratulations! You have reached rank  in season 3. Corresponding badge of your rank will be awarded and "
            "please check out the following rewards:");
  // Values of the wrong type read as absent; a type-5 mail that has no
  // PostRank does not miss it.
  Mail arena;
  // "12" is a text where a number is expected and is not converted. Flag of type 22 is different:
  // there the table above takes "1".
  arena.init({{"MailID", 46}, {"TypeID", 5}, {"PreRank", "12"}});
  EXPECT_FALSE(arena.getPreRank().has_value());
  Mail plain;
  plain.init({{"MailID", 47}, {"TypeID", 5}, {"PreRank", 3}});
  // The count is taken afresh because the mails above may have added lines. plain is a mail of its
  // own for the same reason: one that had already logged would stay silent and prove nothing.
  const size_t before = logs.errors().size();
  plain.getContent("en");
  EXPECT_EQ(logs.errors().size(), before);
}

TEST_F(MailRecord, EventsGoToTheirListenersAlsoForAnUnchangedState) {
  Mail mail;
  mail.init({{"MailID", 5}, {"TypeID", 5}, {"ReadState", 1}, {"Custom", "kept"}});
  // Keys the record does not know are kept in baseData() beside the known ones.
  EXPECT_EQ(mail.baseData()["Custom"], "kept");
  EXPECT_EQ(mail.baseData()["TypeID"], 5);
  EXPECT_EQ(mail.getReadState(), 1);
  std::vector<std::string> seen;
  // The returned id is the only handle for removing this listener later.
  const auto readId = mail.addEventListener(Mail::READ_EVENT, [&](const nlohmann::json& e) {
    seen.push_back(e["name"]);
  });
  // A listener that removes itself while the event goes round is not called again.
  Mail::ListenerId self = 0;
  // The id is known only after addEventListener() returns, so self is declared first and captured
  // by reference. Captured by value, the listener would try to remove id 0.
  self = mail.addEventListener(Mail::DEL_ALL_ENC_EVENT, [&](const nlohmann::json& e) {
    seen.push_back(e["name"]);
    mail.removeEventListener(self);
  });
  // ReadState is 1 already, and the event still goes out. A listener must not take it as proof of
  // a change.
  mail.setReadState(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"read_event"}));
  // A mail without attachments has no attachment state at all, as opposed to 0 for waiting and 1
  // for taken.
  EXPECT_FALSE(mail.getEncReadState().has_value());
  mail.addEnc(ERK_Coin, 0, 100);
  mail.addEnc(ERK_Item, 12001, 2);
  EXPECT_EQ(mail.getEncReadState(), 0);
  mail.delAllEnc();
  // The second call finds the listener gone after its first run, so the log must not grow.
  mail.delAllEnc();
  EXPECT_TRUE(mail.getEncLst().empty());
  EXPECT_EQ(mail.getEncReadState(), 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"read_event", "del_all_enc_event"}));
  mail.removeEventListener(readId);
  mail.setReadState(0);
  // With the read listener removed as well, a real change from 1 to 0 leaves the log as it was.
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(mail.listenerCount(), 0u);
}

TEST_F(MailRecord, DatesCarryNoLeadingZeros) {
  struct Case {
    int64_t secs;
    const char* cn;
    const char* en;
  };
  // The three moments cover single digits throughout, two digits throughout, and midnight, where
  // hour and minute shrink to a single 0.
  const Case cases[] = {
      {at(2015, 6, 1, 9, 5), "2015年6月1日9时5分", "2015-6-1-9:5"},
      {at(2026, 12, 31, 23, 59), "2026年12月31日23时59分", "2026-12-31-23:59"},
      {at(2026, 1, 10, 0, 0), "2026年1月10日0时0分", "2026-1-10-0:0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mail::dateText(c.secs, "cn"), c.cn);
    EXPECT_EQ(Mail::dateText(c.secs, "en"), c.en);
  }
}

}  // namespace
}  // namespace orv::app::models_test
