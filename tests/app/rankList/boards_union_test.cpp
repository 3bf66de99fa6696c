// The union rows' record (the chairman's summary naming the union and the
// chairman, unreadable fields) and the union view opened from a tapped
// union row: what it shows, the tap that takes it away, and a view that
// goes with its controller; the union liveness and recharge boards' own
// row by the union record and the membership, and the recharge board
// ignoring replies of another type.
#include "app/rankList/BoardsFixture.h"

#include <string>

#include "app/common/LangM.h"
#include "app/models/union/UnionM.h"
#include "app/uitab/rankList/union/UnionLjrgItem.h"
#include "app/uitab/rankList/union/UnionLjrgLst.h"
#include "app/uitab/rankList/union/UnionRankItem.h"
#include "app/uitab/rankList/union/UnionRankLst.h"

#include "app/uitab/common/KitScene.h"
#include "app/uitab/rankList/union/UnionBoardRow.h"
#include "app/uitab/rankList/union/UnionInfoController.h"
#include "app/ZAR/ZARPlugins.h"
#include "engine/ui/Text.h"

#include "support/WorldBox.h"

namespace orv::app::boards_union_test {
namespace {

using Json = nlohmann::json;

// The names on the row and in the chairman's summary differ on purpose, so a test can tell which
// of the two a label was read from.
Json unionRow(int64_t id, const std::string& name, bool chairmanIf) {
  Json row{{"UnionID", id},      {"UnionName", name}, {"Icon", 3},        {"Lvl", 7},
           {"ChairmanN", "Oak"}, {"WeLiveness", 420}, {"LJRecGold", 9000}};
  if (chairmanIf) row["ChairmanIf"] = {{"PlayerID", 5}, {"Nickname", "Birch"}, {"UnionNi", "Birch Hall"}};
  return row;
}

TEST(UnionBoardRowRead, TheChairmansSummaryNamesTheUnionAndTheChairman) {
  struct Case {
    const char* what;
    Json row;
    // When this is false the record is refused as a whole and the remaining expected fields are
    // not compared.
    bool reads;
    std::string name, chairman;
    std::optional<int64_t> icon;
    int64_t liveness;
  };
  // A field of the wrong type or range does not spoil the row: the text logo reads as none and the
  // liveness of -4 as 0, while the names are still taken.
  Json badIcon = unionRow(8, "Reed", false);
  badIcon["Icon"] = "three";
  badIcon["WeLiveness"] = -4;
  // The summary replaces the row's names one field at a time. With only a nickname, the chairman
  // becomes Ash and the union stays Reed.
  Json partialChair = unionRow(9, "Reed", false);
  partialChair["ChairmanIf"] = {{"Nickname", "Ash"}};
  const Case cases[] = {
      {"plain", unionRow(8, "Reed", false), true, "Reed", "Oak", 3, 420},
      {"with the chairman's summary", unionRow(8, "Reed", true), true, "Birch Hall", "Birch", 3, 420},
      {"a summary with only a nickname", partialChair, true, "Reed", "Ash", 3, 420},
      {"unreadable logo and liveness", badIcon, true, "Reed", "Oak", std::nullopt, 0},
      {"no union id", Json{{"UnionName", "Reed"}}, false, "", "", std::nullopt, 0},
      {"not a record", Json::array({1}), false, "", "", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto read = rankUnion::readUnionBoardRow(c.row);
    // Asserting the outcome both ways means the skip below passes over only those rows that were
    // expected to be refused.
    ASSERT_EQ(read.has_value(), c.reads);
    if (!read) continue;
    EXPECT_EQ(read->name, c.name);
    EXPECT_EQ(read->chairman, c.chairman);
    EXPECT_EQ(read->icon, c.icon);
    EXPECT_EQ(read->weLiveness, c.liveness);
  }
  EXPECT_EQ(rankUnion::unionLogoPath(3), "res/common/texture/union/logo/3.png");
}

// The view is tested on a bare host screen without any board, so it depends on nothing but a
// screen to stand on.
class UnionInfoView : public battlem_test::BattleFixture {
 protected:
  // The layout file must be written before the screen is added, since adding it reads the file.
  // The check is an EXPECT because the ASSERT macros return from the function and cannot be used
  // in a constructor.
  UnionInfoView() {
    files.write("res/uitab/test/unionInfoHost.json", R"({"version": 1, "root": {"type": "Layout", "name": "root",
        "anchor": [0, 0], "size": [1136, 640], "children": []}})");
    host = ScenesM->addCCSUI(std::make_shared<Host>(), "res/uitab/test/unionInfoHost.json", "unionInfoHost");
    EXPECT_TRUE(host);
  }
  // The host's controller does nothing in its hooks, so whatever appears on the layer during a
  // test comes from the view.
  class Host : public UIController {
   public:
    const char* className() const override { return "UnionInfoHost"; }
    void onEnter() override {}
    void onExit() override {}
    void onUpdate(double) override {}
  };
  UIControlPtr host;
};

TEST_F(UnionInfoView, ShowsTheTappedUnionAndATapAnywhereTakesItAway) {
  UnionInfoController view(host);
  ASSERT_TRUE(view.showUnionInfo(unionRow(8801, "Lantern Hall", true)));
  ASSERT_TRUE(view.isOpen());
  // The touch catcher hangs directly on the host's layer, which is why the tests below can look
  // for it among that layer's children.
  EXPECT_EQ(view.catcher()->getParent(), host->getLayer().get());
  // The row itself says Lantern Hall; the chairman's summary overrides it.
  EXPECT_EQ(view.nameLab()->getString(), "Birch Hall");
  EXPECT_EQ(view.lineLab(0)->getString(), getLangTxt("公会等级") + ": 7");
  EXPECT_EQ(view.lineLab(1)->getString(), getLangTxt("会长") + ": Birch");
  EXPECT_EQ(view.lineLab(2)->getString(), getLangTxt("周活跃度") + ": 420");
  EXPECT_EQ(view.lineLab(3)->getString(), getLangTxt("累计钻石") + ": 9000");
  EXPECT_EQ(view.logo()->getTexture().name, "res/common/texture/union/logo/3.png");
  // The logo is shown 90 wide, whatever its picture's size.
  EXPECT_NEAR(view.logo()->getContentSize().width * view.logo()->getScaleX(), UnionInfoController::kLogoW, 0.01);
  // It grows past full size and settles.
  runFor(0.5);
  EXPECT_FLOAT_EQ(view.card()->getScale(), 1.0f);
  // The logo stands inside the card's top left corner.
  {
    // Both boxes are taken in world coordinates so that they can be compared, and only after the
    // card has settled, because its growing scale would change them.
    const engine::Rect card = orv::test::worldBox(*view.card()), logo = orv::test::worldBox(*view.logo());
    EXPECT_GE(logo.minX(), card.minX());
    EXPECT_LE(logo.maxY(), card.maxY());
    // The logo's right edge must stay left of the card's centre, which pins it to the left half
    // and not merely inside the card.
    EXPECT_LT(logo.maxX(), orv::test::boxCentre(card).x);
  }

  // A second tap on a row replaces the card.
  ASSERT_TRUE(view.showUnionInfo(unionRow(8802, "Reed", false)));
  EXPECT_EQ(view.nameLab()->getString(), "Reed");
  size_t catchers = 0;
  for (const auto& c : host->getLayer()->getChildren()) catchers += c.get() == view.catcher();
  EXPECT_EQ(catchers, 1u);

  // The pointer is kept because the view is closed by the tap. It may be dereferenced right after
  // the tap, while the node is still on its way out; after the run below it is only compared.
  auto* catcher = view.catcher();
  const engine::Size screen = screenSize();
  // The tap lands in a corner of the screen, away from the card, since closing must work anywhere.
  tap(screen.width - 5, 5);
  EXPECT_FALSE(view.isOpen());
  // Touches are switched off at once, before the node is removed, so the closing card does not go
  // on catching taps.
  EXPECT_FALSE(catcher->isTouchEnabled());
  runFor(0.5);
  for (const auto& c : host->getLayer()->getChildren()) EXPECT_NE(c.get(), catcher);
}

TEST_F(UnionInfoView, TheBackKeyTakesTheCardAwayAsATapBesideItDoes) {
  UnionInfoController view(host);
  ASSERT_TRUE(view.showUnionInfo(unionRow(8801, "Lantern Hall", true)));
  runFor(0.5);
  auto* catcher = view.catcher();
  // The back key enters through the platform's own entry point, so this also covers its routing to
  // the open card.
  javaCallLua4BackKey();
  EXPECT_FALSE(view.isOpen());
  runFor(0.5);
  for (const auto& c : host->getLayer()->getChildren()) EXPECT_NE(c.get(), catcher);
  // The screen under the card stays.
  EXPECT_TRUE(host->getLayer()->getParent());
}

TEST_F(UnionInfoView, ARowWithoutAUnionOrAScreenGoneShowsNothing) {
  {
    UnionInfoController view(host);
    // Without a UnionID the row is refused before anything is opened, even though it has a name.
    EXPECT_FALSE(view.showUnionInfo(Json{{"UnionName", "Reed"}}));
    EXPECT_FALSE(view.isOpen());
  }
  // The view goes with its controller, and a tap then reaches nothing.
  const size_t before = host->getLayer()->getChildrenCount();
  {
    UnionInfoController view(host);
    ASSERT_TRUE(view.showUnionInfo(unionRow(8801, "Lantern Hall", false)));
    EXPECT_EQ(host->getLayer()->getChildrenCount(), before + 1);
  }
  // No frame runs between the end of the scope and this count, so the controller must remove its
  // nodes as it is destroyed, not leave them to a closing animation.
  EXPECT_EQ(host->getLayer()->getChildrenCount(), before);
  tap(10, 10);
  runFor(0.5);

  // An empty weak pointer stands for a host that is gone; even a good row must then be refused
  // instead of reaching for the layer.
  std::weak_ptr<UIControl> gone;
  {
    UnionInfoController view(gone);
    EXPECT_FALSE(view.showUnionInfo(unionRow(8801, "Lantern Hall", false)));
  }
}

// ---- the boards ----

class UnionBoards : public boards_fixture::BoardsFixture {
 protected:
  // The three rows share the same liveness and recharge values, so only the rank tells which row
  // was taken as the player's own. Only 8802 carries the chairman's summary.
  static Json threeUnions() {
    return Json::array({unionRow(8801, "A", false), unionRow(8802, "B", true), unionRow(8803, "C", false)});
  }
  // With no type given, the field is left out altogether, which makes the untyped reply that the
  // recharge board must ignore.
  static Json unionReply(std::optional<int> type, Json rows) {
    Json r{{"ErrCode", 0}, {"RankLst", std::move(rows)}};
    if (type) r["Type"] = *type;
    return r;
  }
  // Membership and union record are set separately, and an empty argument writes null so that
  // nothing is left from the case before. The record's 5 and 6 differ from the row's 420 and 9000,
  // which shows that the board's own value comes from the listed row.
  void member(std::optional<int64_t> perUnion, std::optional<int64_t> record) {
    UnionM->setPerIf(perUnion ? Json{{"UnionID", *perUnion}} : Json());
    UnionM->setUnionIf(record ? Json{{"UnionID", *record}, {"WeLiveness", 5}, {"LJRecGold", 6}} : Json());
  }
};

TEST_F(UnionBoards, TheOwnUnionIsFoundOnlyWithTheUnionRecordAndOnTheLivenessBoardOnlyForAMember) {
  struct Case {
    const char* what;
    std::optional<int64_t> perUnion, record;
    std::optional<int64_t> livenessRank, rechargeRank;
  };
  // The boards differ in the third case: with the record but no membership, the liveness board
  // finds nothing while the recharge board ranks the union second. Membership without the record
  // is enough for neither.
  const Case cases[] = {
      {"no union at all", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"a member without the union record", 8802, std::nullopt, std::nullopt, std::nullopt},
      {"the record without membership", std::nullopt, 8802, std::nullopt, 2},
      {"a member with the record", 8802, 8802, 2, 2},
      {"an unlisted union", 9999, 9999, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    member(c.perUnion, c.record);
    openBoards();
    answered("msgid_P_GET_UNIONWL_REQ", "msgid_P_GET_UNIONWL_ACK", unionReply(1, threeUnions()),
             [&] { ctrl->onKey(4); });
    auto* liveness = boardAs<UnionRankLst>(4, 1);
    ASSERT_NE(liveness, nullptr);
    // Both boards send the same message and differ only in its body. Sent bodies pile up over the
    // cases, so the last one is the one to compare.
    EXPECT_EQ(bodiesOf("msgid_P_GET_UNIONWL_REQ").back(), (Json{{"Ext", 0}}));
    EXPECT_EQ(liveness->rankPanel().size(), 3u);
    EXPECT_EQ(liveness->rank(), c.livenessRank);
    EXPECT_EQ(liveness->power(), c.livenessRank ? std::optional<int64_t>(420) : std::nullopt);
    // The liveness screen goes before the recharge one opens, because both are answered through
    // the same message.
    ScenesM->destroyCCSUI(ui->getRealName());
    pumpReplies();

    // In recharge mode the opening itself sends the request, so it is the action here and no key
    // is pressed.
    answered("msgid_P_GET_UNIONWL_REQ", "msgid_P_GET_UNIONWL_ACK", unionReply(2, threeUnions()),
             [&] { openBoards(false, std::nullopt, UIRankListController::kRecharge); });
    auto* recharge = boardAs<UnionLjrgLst>(1, 1);
    ASSERT_NE(recharge, nullptr);
    EXPECT_EQ(bodiesOf("msgid_P_GET_UNIONWL_REQ").back(), (Json{{"Type", 2}}));
    EXPECT_EQ(recharge->rank(), c.rechargeRank);
    EXPECT_EQ(recharge->power(), c.rechargeRank ? std::optional<int64_t>(9000) : std::nullopt);
    ScenesM->destroyCCSUI(ui->getRealName());
    ui.reset();
    pumpReplies();
  }
}

TEST_F(UnionBoards, TheRechargeBoardIgnoresRepliesOfAnotherTypeAndARowOpensTheUnionView) {
  member(8801, 8801);
  answered("msgid_P_GET_UNIONWL_REQ", "msgid_P_GET_UNIONWL_ACK", unionReply(2, threeUnions()),
           [&] { openBoards(false, std::nullopt, UIRankListController::kRecharge); });
  auto* board = boardAs<UnionLjrgLst>(1, 1);
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->rankPanel().size(), 3u);
  EXPECT_EQ(board->rank(), 1);
  // One reply has type 1 and the other has none. Each lists a single foreign union, so accepting
  // it would shrink the board to one row and lose rank 1. With the opening, these two calls make
  // three requests in all.
  for (const std::optional<int>& type : {std::optional<int>(1), std::optional<int>()}) {
    answered("msgid_P_GET_UNIONWL_REQ", "msgid_P_GET_UNIONWL_ACK",
             unionReply(type, Json::array({unionRow(8809, "Z", false)})), [&] { board->sendMsg(std::nullopt); });
    EXPECT_EQ(board->ranklst()->size(), 3u);
    EXPECT_EQ(board->rankPanel().size(), 3u);
    EXPECT_EQ(board->rank(), 1);
  }

  // Index 1 is union 8802, the row with the chairman's summary.
  auto* row = dynamic_cast<UnionLjrgItem*>(board->rankPanel()[1].get());
  ASSERT_NE(row, nullptr);
  // The chairman's summary names the union and the chairman; no head and no VIP badge.
  EXPECT_EQ(row->name()->getString(), "Birch Hall");
  EXPECT_EQ(row->unionLab()->getString(), "Birch");
  EXPECT_EQ(row->powerLab()->getString(), "9000");
  EXPECT_EQ(row->lvlLab()->getString(), "7");
  // These parts are null on a union row, not just hidden, so code that handles rows through their
  // base must check before using them.
  EXPECT_EQ(row->icon(), nullptr);
  EXPECT_EQ(row->vipBg(), nullptr);
  EXPECT_EQ(row->logo()->getTexture().name, "res/common/texture/union/logo/3.png");
  // The logo stands on its own row's plate: one reaching past it hangs into
  // the row above, where a press on it could be for either row.
  EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*row->logo()), orv::test::worldBox(*row->bg())));
  tapRow(*row);
  ASSERT_NE(row->unionInfo(), nullptr);
  ASSERT_TRUE(row->unionInfo()->isOpen());
  EXPECT_EQ(row->unionInfo()->nameLab()->getString(), "Birch Hall");
  // No request: the view shows the row as it came.
  EXPECT_EQ(bodiesOf("msgid_P_GET_UNIONWL_REQ").size(), 3u);
}

}  // namespace
}  // namespace orv::app::boards_union_test
