// Lists that can be empty say why over their box in either language, with
// the real fonts, and stop saying it once a row comes: the chat's system
// channel, the equipment page the hero can wear, the blacklist, the arena's
// records, the guards' week ranking, the line-up's hero picker and the
// catalogue's gems. Items
// whose kind has no description of its own show no empty plate, and their
// goods-source explanation reads the item's own words.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ScenesM.h"
#include "app/UIControl.h"
#include "app/NetworkM.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/ladder/RankRecordHost.h"
#include "app/common/LangM.h"
#include "app/models/ChatScheduler.h"
#include "app/models/HeroM.h"
#include "app/models/blackLst/BlackLstM.h"
#include "app/models/goods/Equip.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/arena/arenaRecordScreen.h"
#include "app/uitab/bag/goodsInfo/infoLayoutTop.h"
#include "app/uitab/chatPanel/ChatListView.h"
#include "app/uitab/common/EmptyListNote.h"
#include "app/uitab/goodsSource/UIGoodsSource.h"
#include "app/uitab/handbook/GoodList.h"
#include "app/uitab/handbook/UIHandBookController.h"
#include "app/uitab/headAttr/blackLst/BlackLstController.h"
#include "app/uitab/heroEquip/EquipListPanel.h"
#include "app/uitab/lineup/selectHero/listViewCtrl.h"
#include "app/uitab/rankList/privateShop/shopWeekRankScreen.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/InEachLanguage.h"
#include "support/ScreenFixture.h"
#include "support/WorldBox.h"

namespace orv::app::models_test {
namespace {

using nlohmann::json;

// The fixture writes this layout into its own directory before opening it, so the path names no
// shipped screen.
constexpr const char* kHostLayout = "res/uitab/test/emptyListHost.json";

using PanelHost = test_hosts::RankRecordHost;

// The chat screen as the chat service sees it: its lists are redrawn by hand.
struct ChatScreenStandIn : ChatConsumer {
  // The scheduler is to take this object for the chat screen, hence the screen's own name. It does
  // no drawing, so the cases refresh the list themselves.
  std::string_view consumerName() const override { return kChatScreenName; }
};

// The least an equipment panel needs from its owner: nothing is worn, the state is 0 and requests
// are ignored. What the panel shows then follows from the page data alone.
class NoEquipOwner : public EquipListOwner {
 public:
  void recommendControl(const EquipRecommendPick&, bool) override {}
  void compControl(std::optional<int64_t>) override {}
  void showGoodSource(int64_t) override {}
  void showRecommendDetails(int64_t) override {}
  const HeroEquip* equip() const override { return nullptr; }
  int getState() const override { return 0; }
  void setState(int) override {}
};

// One list: opened empty, then given a row. The list and its note are read
// after each step (a step may build them anew).
struct EmptyCase {
  const char* name;
  const char* words;  // the text-table key the note must show
  // Both run once per language on the same fixture, so openEmpty has to undo what addRow left from
  // the pass before. They return nothing, as ASSERT_ checks require, and a failed one leaves just
  // that closure.
  std::function<void()> openEmpty, addRow;
  // Asked for anew after each step, since a pointer taken before may belong to a list that has
  // been replaced.
  std::function<engine::ui::ScrollView*()> list;
  std::function<const EmptyListNote*()> note;
};

// Holds one empty screen over which the lists are laid. The screens live in members, not in
// cases(), because the closures are called long after that function has returned.
class EmptyListNotes : public ScreenFixture {
 protected:
  EmptyListNotes() {
    // Real glyph widths decide where a line wraps and whether it fits; without them the box and
    // ellipsis checks would prove little. It is set before any text is made.
    director->setTextService(std::make_unique<engine::TtfTextService>());
    files.write(kHostLayout, R"({"version": 1, "root": {"type": "Layout", "name": "root", "anchor": [0, 0],
                                 "size": [1136, 640], "children": []}})");
    host = std::make_shared<PanelHost>();
    // The host must be open before its widget can take the two lists below.
    hostUi = ScenesM->addCCSUI(host, kHostLayout, "emptyListHost");
    EXPECT_TRUE(hostUi);
    // The arena and guard screens draw into the host's own lists, which need a place in the scene
    // for their boxes to be compared in world coordinates.
    host->uiWidget()->addChild(host->records);
    host->uiWidget()->addChild(host->history);
  }
  ~EmptyListNotes() override {
    // The catalogue is opened as a screen of its own and not inside the host, so it is closed by
    // name here.
    if (bookUi) ScenesM->destroyCCSUI(bookUi->getRealName());
  }

  // Adds a fresh 600 x 400 list on each call. Earlier ones stay on the host at the same place, so
  // a screen has to keep the list it was given.
  std::shared_ptr<engine::ui::ListView> hostedList() {
    auto lv = engine::ui::ListView::create();
    lv->setContentSize({600, 400});
    lv->setPosition(100, 100);
    host->uiWidget()->addChild(lv);
    return lv;
  }

  // Builds the table of cases. The closures capture the fixture and none of the locals, so they
  // stay valid after `out` has been returned.
  std::vector<EmptyCase> cases() {
    std::vector<EmptyCase> out;
    out.push_back({"the chat's system channel", ChatListView::emptyText(kChatChannelSystem),
                   [this] {
                     ChatScheduler->clear();  // the other language's pass left its line
                     ChatScheduler->doInit();
                     // A new list view for each pass, so its note starts from nothing.
                     chat = std::make_shared<ChatListView>();
                     chat->doInit(hostedList(), kChatChannelSystem);
                     chat->resetItems();
                   },
                   [this] {
                     // A system line waits for the next chat poll's answer to join the lists.
                     if (!NetworkM->isConnect()) connect();
                     ChatScheduler->createLoop(ChatSchedulerModel::kLoopChatPanel);
                     ChatScheduler->regDealMsg(chatScreen);
                     ChatScheduler->onSkyEnd("Wren");
                     // The answer reports success but carries no messages, so the row that appears
                     // can come only from the line made by onSkyEnd().
                     json poll{{"ErrCode", 0}, {"CurTime", 1767225600}, {"MsgIdx", 1}, {"MsgLst", json::array()}};
                     peer.push("msgid_P_GET_CHATMSG_ACK", poll.dump());
                     // The answer travels through the connection, so the line is not there right
                     // after the push.
                     ASSERT_TRUE(until([] { return !ChatScheduler->channelList(kChatChannelSystem).empty(); }));
                     chat->resetItems();
                     ASSERT_GT(chat->lineCount(), 0u);
                   },
                   [this] { return chat->getListView(); }, [this] { return &chat->emptyNote(); }});
    out.push_back({"the equipment page the hero can wear", "还没有这位英雄能穿的这类装备",
                   [this] {
                     equip = EquipListPanel::create(host->uiWidget(), EquipListData{1, 30, 2, "Weapon"}, equipOwner);
                     // The first list is the whole page, the second what this hero can wear. One
                     // piece in the first and none in the second is the case that needs the note.
                     equip->setPageData({{std::make_shared<Equip>(5)}, {}});  // level 40: not for this hero
                     // State 2 selects the wearable page, which is the one read by the list getter
                     // below.
                     equip->setState(2);
                   },
                   [this] {
                     equip->redraw();
                     // The same kind of piece now goes into both lists, so the wearable page has
                     // its row.
                     equip->setPageData({{std::make_shared<Equip>(1)}, {std::make_shared<Equip>(1)}});
                     // Goes to the other page and back, so that page 2 is opened again with the
                     // new data.
                     equip->setState(1);
                     equip->setState(2);
                     ASSERT_EQ(equip->canUseLst().size(), 1u);
                   },
                   [this] { return equip->list(equip->getSelectedPageID().value_or(2)); },
                   [this] { return &equip->remind(); }});
    out.push_back({"the blacklist", BlackLstController::kEmptyText,
                   [this] {
                     // On the second language pass the first pass's panel is still open on the
                     // same host.
                     if (black) black->close();
                     black = BlackLstController::create(hostUi);
                     ASSERT_TRUE(black);
                   },
                   [this] {
                     auto wren = BlackPlayer::fromEntry({{"PlayerID", 77}, {"Nickname", "Wren"}, {"Lvl", 12}, {"MID", 2}});
                     ASSERT_TRUE(wren);
                     // The map is keyed by the player's ID, the same 77 that the entry carries.
                     black->showList({{77, *wren}});
                     ASSERT_EQ(black->lines(), 1u);
                   },
                   [this] { return black->listView(); }, [this] { return &black->emptyNote(); }});
    out.push_back({"the arena's records", arenaRecordScreen::kEmptyText,
                   [this] {
                     records = std::make_unique<arenaRecordScreen>();
                     records->init(*host);
                     // A successful answer with no records, which is what has to bring up the
                     // note.
                     records->resMsg({{"ErrCode", 0}, {"LogLst", json::array()}});
                   },
                   [this] {
                     // The player is the challenger and 30001 the one challenged; the rank goes
                     // from 100 to 99. The other side's details come in BaseIf.
                     json fight{{"LogIf",
                                 {{"ChlgID", Player->getID()}, {"BeChlgID", 30001}, {"ChlgTime", 1767222000},
                                  {"ChlgRlt", 1}, {"PreRank", 100}, {"PostRank", 99}}},
                                {"BaseIf", {{"PlayerID", 30001}, {"Nickname", "Foe"}, {"MID", 2}, {"Lvl", 30}}}};
                     records->resMsg({{"ErrCode", 0}, {"LogLst", json::array({fight})}});
                     ASSERT_EQ(records->rdLayout().size(), 1u);
                   },
                   [this] { return records->lst(); }, [this] { return &records->emptyNote(); }});
    out.push_back({"the guards' week ranking", shopWeekRankScreen::kEmptyText,
                   [this] {
                     guards = std::make_unique<shopWeekRankScreen>();
                     guards->init(*host, nullptr);
                     // As with the arena, the note follows a good answer with an empty ranking.
                     guards->onReply({{"ErrCode", 0}, {"RankLst", json::array()}});
                   },
                   [this] {
                     json who{{"PlayerID", 30002}, {"Nickname", "Guard"}, {"Lvl", 30}, {"MID", 2}, {"VipLvl", 0}};
                     // The doubled braces matter: nlohmann json reads a brace list as an object
                     // when its elements are all pairs that start with a string, and as an array
                     // otherwise. The inner list becomes one entry and the outer one an array
                     // holding it.
                     guards->onReply({{"ErrCode", 0}, {"RankLst", {{{"PlayerIf", who}, {"LJCoin", 900}, {"LJGold", 6}}}}});
                     ASSERT_EQ(guards->rows().size(), 1u);
                   },
                   [this] { return guards->lst(); }, [this] { return &guards->emptyNote(); }});
    out.push_back({"the line-up's hero picker", listViewCtrl::emptyText(sortHeroLst::kTabAll),
                   [this] {
                     HeroM->clear();  // a player before his first hero
                     picker = listViewCtrl::create();
                     // One list for each tab, handed over in tab order starting at 1; the picker
                     // needs them before a tab is pushed.
                     for (int t = 1; t <= listViewCtrl::kTabs; ++t) picker->initLstView(hostedList());
                     picker->push(sortHeroLst::kTabAll);
                   },
                   [this] {
                     // Gives the player a hero again after the clear() above.
                     ready::readyRoster({1});
                     // The list is emptied first, so that pushing the same tab again fills it from
                     // the new roster.
                     picker->list(sortHeroLst::kTabAll)->removeAllItems();
                     picker->push(sortHeroLst::kTabAll);
                     ASSERT_FALSE(picker->rows(sortHeroLst::kTabAll).empty());
                   },
                   [this] { return picker->list(sortHeroLst::kTabAll); }, [this] { return &picker->emptyNote(); }});
    out.push_back({"the catalogue's gems of a kind no gem has", UIHandBookController::kEmptyText,
                   [this] {
                     // Closes the catalogue left by the other language's pass, so that two are not
                     // open under one name.
                     if (bookUi) ScenesM->destroyCCSUI(bookUi->getRealName());
                     auto c = std::make_shared<UIHandBookController>();
                     // `book` is a weak pointer, so the fixture does not keep a controller alive
                     // after its screen has been destroyed.
                     book = c;
                     bookUi = ScenesM->addCCSUI(c, UIHandBookController::kLayout, "uiHandBook");
                     ASSERT_TRUE(bookUi);
                     // The class comes first, because the kind chosen next is one of that class.
                     c->changeClassify(UIHandBookController::kGem);
                     // Rests on the goods data: should a gem of this kind be added, the list would
                     // open with a row and another empty kind would be needed here.
                     c->changeGoods(kGemKindWithoutGems);
                   },
                   [this] {
                     book.lock()->changeGoods(1);  // physical attack gems
                     ASSERT_FALSE(book.lock()->goodList()->shownCells().empty());
                   },
                   [this] { return book.lock()->lv2(); }, [this] { return &book.lock()->emptyNote(); }});
    return out;
  }

  // Added damage: a kind of the catalogue's first gem group that no gem adds.
  static constexpr int kGemKindWithoutGems = 5;
  // Declared before the screens that draw on it, so it is released after them.
  std::shared_ptr<PanelHost> host;
  std::shared_ptr<UIControl> hostUi;
  std::shared_ptr<ChatListView> chat;
  // Held for the whole test, since the scheduler is given it again on each language pass.
  std::shared_ptr<ChatScreenStandIn> chatScreen = std::make_shared<ChatScreenStandIn>();
  std::shared_ptr<NoEquipOwner> equipOwner = std::make_shared<NoEquipOwner>();
  std::shared_ptr<EquipListPanel> equip;
  std::shared_ptr<BlackLstController> black;
  std::unique_ptr<arenaRecordScreen> records;
  std::unique_ptr<shopWeekRankScreen> guards;
  std::shared_ptr<listViewCtrl> picker;
  std::weak_ptr<UIHandBookController> book;
  UIControlPtr bookUi;
};

TEST_F(EmptyListNotes, AnEmptyListSaysWhyInsideItsBoxUntilARowComes) {
  for (EmptyCase& c : cases()) {
    SCOPED_TRACE(c.name);
    // The case is opened anew inside the loop, so its texts are made in the language being tested
    // and not merely translated afterwards.
    orv::test::inEachLanguage([&] {
      c.openEmpty();
      // Lets a frame pass, so that layout is done before any box is measured.
      frame();
      const EmptyListNote* note = c.note();
      engine::ui::ScrollView* list = c.list();
      ASSERT_NE(list, nullptr);
      ASSERT_TRUE(note && note->shown());
      const engine::ui::Text* line = note->line();
      ASSERT_NE(line, nullptr);
      // Looked up in the current language, so a note left over from the other pass would not
      // match.
      EXPECT_EQ(line->getString(), getLangTxt(c.words));
      EXPECT_TRUE(list->isVisible());
      // A long sentence must wrap inside the list's area and not run out over the panel beside it.
      EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(*line), orv::test::worldBox(*list))) << line->getString();
      // Fitting is not enough: an ellipsis would mean that the text had been cut to fit.
      for (const std::string& l : line->getLines()) EXPECT_EQ(l.find("..."), std::string::npos) << l;

      c.addRow();
      frame();
      // Asks for the note again and does not use `note`, which may point into a screen that addRow
      // has replaced.
      EXPECT_FALSE(c.note()->shown());
    });
  }
}

// An emblem's kind has no description of its own: its block in the bag is
// only its own words, and its source explanation reads them; a shard keeps
// its plate.
TEST_F(EmptyListNotes, AnItemWithoutAKindDescriptionShowsNoEmptyPlateAndItsSourceReadsItsOwnWords) {
  constexpr int64_t kEmblem = 24001, kShard = 30001;
  orv::test::inEachLanguage([&] {
    // Read inside the loop, so the words compared below are in the same language as the block.
    const std::string own = Goods(kEmblem).getDesc();
    ASSERT_FALSE(own.empty());
    auto emblem = infoDesc::create(kEmblem, 0);
    EXPECT_FALSE(emblem->list()->isVisible());
    EXPECT_EQ(emblem->labDesc2()->getString(), own);
    // The block is exactly as high as its own words, so the hidden plate leaves no gap behind.
    EXPECT_FLOAT_EQ(emblem->getContentSize().height, emblem->labDesc2()->getContentSize().height);
    // The counterpart: an item whose kind is described keeps its plate, so hiding it has to depend
    // on the item.
    EXPECT_TRUE(infoDesc::create(kShard, 0)->list()->isVisible());

    auto explain = goodsSource::UIExplain::create(kEmblem, nullptr, std::nullopt);
    EXPECT_EQ(explain->descLab().getText(), own);
  });
}

}  // namespace
}  // namespace orv::app::models_test
