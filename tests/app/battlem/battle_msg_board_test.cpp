// The post-battle message board: the preset lists of a win and a loss, the
// note it sends on leaving (a preset's id, or a typed text cut to the
// board's limit), its own layer on the scene, and the answer removing it.
#include "BattleFixture.h"

#include "app/config/BuildConfig.h"
#include "app/network/MsgID.h"
#include "app/props/sysnotemsg.h"
#include "app/uitab/battleSettlement/battleMSGBoard/BattleMSGBoard.h"
#include "app/uitab/common/KitScene.h"

#include <set>

namespace orv::app::battlem_test {
namespace {

// A fatal failure in SetUp keeps the test body from running, so no test goes on without its
// connection to the peer.
class MsgBoard : public BattleFixture {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(connect()); }
  // The show type picks the preset list: 1 draws entries with Flag 1, 2 draws the others. The kind
  // picks the request sent on leaving, and nullopt stands for a board opened without one.
  std::shared_ptr<BattleMSGBoard> board(int showType, std::optional<int> kind = EPVP_Arean) {
    BattleMSGBoardOptions o;
    o.showType = showType;
    o.PvpType = kind;
    return BattleMSGBoard::create(o);
  }
  std::vector<nlohmann::json> sent(int id) {
    for (int i = 0; i < 4; ++i) pump();
    std::vector<nlohmann::json> out;
    for (const auto& f : framesOf(id)) out.push_back(nlohmann::json::parse(f.body));
    return out;
  }
  // Counts UTF-8 characters by skipping continuation bytes, whose top bits are 10. "战" is the
  // bytes E6 88 98, so only E6 counts and the result is 1, not 3.
  static size_t chars(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
  }
};

TEST_F(MsgBoard, LeavingUnopenedSendsTheRandomPresetsIdWithoutText) {
  auto b = board(1);
  EXPECT_FALSE(b->isVisible());
  ASSERT_TRUE(b->presetId());
  const int id = *b->presetId();
  EXPECT_EQ(props::sysnotemsg().getProp(id)->Flag, 1);
  EXPECT_EQ(b->field()->getText(), *props::sysnotemsg().noteText(id));
  b->doReqServer();
  auto notes = sent(MsgID::msgid_P_LVMSG_REQ);
  ASSERT_EQ(notes.size(), 1u);
  // The field shows the preset's words, yet the note carries only the id, with ChlgMsg left empty.
  EXPECT_EQ(notes[0], (nlohmann::json{{"PvpType", EPVP_Arean}, {"NoteType", id}, {"ChlgMsg", ""}}));
}

TEST_F(MsgBoard, AnEditedPresetGoesAsTextAndTheRandomButtonMakesItAPresetAgain) {
  auto b = board(1);
  b->onTextChanged(b->text() + "!");
  EXPECT_FALSE(b->isPreset());
  EXPECT_FALSE(b->presetId());
  const std::string typed = b->text();
  b->doReqServer();
  auto notes = sent(MsgID::msgid_P_LVMSG_REQ);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0]["NoteType"], 0);
  EXPECT_EQ(notes[0]["ChlgMsg"], typed);

  auto again = board(1);
  again->onTextChanged("x");
  again->nextPreset();
  EXPECT_TRUE(again->isPreset());
  EXPECT_TRUE(again->presetId());
}

TEST_F(MsgBoard, TypedTextIsCutAtTwentyFourCharactersOrBytes) {
  std::string thirty;
  for (int i = 0; i < 30; ++i) thirty += "战";
  auto b = board(1);
  {
    BuildConfig c = config();
    c.ORVANE_LANGUAGE = "cn";
    // The inner block ends the Chinese override before the English one is set up. Under "cn" the
    // limit counts characters, so 30 of them (90 bytes) become 24 (72 bytes).
    ScopedBuildConfig chinese(c);
    b->onTextChanged(thirty);
    EXPECT_EQ(chars(b->text()), 24u);
    EXPECT_EQ(b->field()->getText(), b->text());
  }
  BuildConfig c = config();
  c.ORVANE_LANGUAGE = "en";
  ScopedBuildConfig english(c);
  b->onTextChanged(std::string(30, 'a'));
  EXPECT_EQ(b->text(), std::string(24, 'a'));
  // Under "en" the limit counts bytes, but a character is never split. The 23 letters leave one
  // byte, the first "战" crosses the limit and is kept whole, the second is dropped: 23 + 3 = 26
  // bytes.
  b->onTextChanged(std::string(23, 'a') + "战战");
  EXPECT_EQ(b->text().size(), 26u);
}

TEST_F(MsgBoard, ALossDrawsTheLosersListAndTheButtonCyclesThroughItAndWraps) {
  auto b = board(2);
  const auto losers = props::sysnotemsg().presets(false);
  ASSERT_EQ(b->presetCount(), losers.size());
  std::set<int> seen;
  // One pass more than the list is long, so the last one checks the wrap. With five presets that
  // makes six ids, five of them distinct.
  for (size_t i = 0; i <= losers.size(); ++i) {
    ASSERT_TRUE(b->presetId());
    EXPECT_NE(props::sysnotemsg().getProp(*b->presetId())->Flag, 1);
    seen.insert(*b->presetId());
    b->nextPreset();
  }
  EXPECT_EQ(seen.size(), losers.size());
}

TEST_F(MsgBoard, AnEmptyNoteIsNotSentAndWithoutAKindTheOtherRequestGoes) {
  auto empty = board(1);
  empty->onTextChanged("");
  empty->doReqServer();
  EXPECT_TRUE(sent(MsgID::msgid_P_LVMSG_REQ).empty());
  EXPECT_FALSE(empty->sent());

  auto plain = board(1, std::nullopt);
  plain->onTextChanged("gg");
  plain->doReqServer();
  auto notes = sent(MsgID::msgid_P_LVCHLGMSG_REQ);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], (nlohmann::json{{"ChlgMsg", "gg"}}));
}

TEST_F(MsgBoard, ItHangsOnItsOwnLayerAndTheAnswerRemovesIt) {
  auto b = board(1);
  ASSERT_TRUE(b->getParent());
  EXPECT_EQ(b->getParent()->getParent(), runningScene());
  EXPECT_EQ(b->getParent()->getLocalZOrder(), BattleMSGBoard::kLayerDepth);
  b->showPanel();
  EXPECT_TRUE(b->isVisible());
  b->confirm();
  EXPECT_FALSE(b->isVisible());
  // The answer is set up before the request goes out. It carries an error code on purpose: the
  // board leaves the scene on a refusal too.
  peer.answer("msgid_P_LVMSG_REQ", "msgid_P_LVMSG_ACK", R"({"ErrCode":41})");
  b->doReqServer();
  for (int i = 0; i < 6; ++i) pump();
  EXPECT_TRUE(!b->getParent() || !b->getParent()->getParent());  // its layer left the scene

  // Without options the board is an empty node.
  auto none = BattleMSGBoard::create(std::nullopt);
  none->doReqServer();
  EXPECT_FALSE(none->getParent());
  EXPECT_FALSE(none->sent());
}

}  // namespace
}  // namespace orv::app::battlem_test
