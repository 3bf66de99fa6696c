#pragma once
// The leaderboard screen ("uiRankList"): one board at a time on its content
// panel, a key column at the left (KeyList), the class buttons of the
// chosen key, the board's title between two ornaments and a bottom line
// with the player's own rank and value from RankM.
//
// Three modes: categories (six keys), recharge (the recharge boards; key
// "成员" only for a union with a recharge total) and union (only the
// damage board of one union chapter, no keys). A board is made through the
// board registry the first time its key and class are chosen, asks the
// server once and is kept until the screen closes; coming back rebuilds its
// rows without a request.
//
// What boards read of the controller: contentPanel() (where the list goes)
// and uiC() (the screen's wrapper: owner of their message registrations and
// passed to every row). The board's callback (given in init) is how it says
// its reply is in; the bottom line is written from RankM only while that
// board is the one shown. A board without a good reply leaves "未上榜" and
// no value.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "app/uitab/rankList/RankBoard.h"
#include "app/uitab/rankList/RankBoardRegistry.h"
#include "app/uitab/rankList/RankTextProp.h"
#include "base/LifeToken.h"
#include "engine/core/Geometry.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

namespace rankList {
class KeyList;
}
class PanelBackButton;
class CustomRadioButtonGroup;

// One RankM entry as the bottom line reads it; each board kind's getter is
// turned into this record.
struct RankBottomEntry {
  std::optional<int64_t> rank;
  // The best hero: its id, power and name tint.
  std::optional<int64_t> heroId;
  std::optional<engine::Color3B> heroRgb;
  // Guard earnings (0 counts as present).
  std::optional<int64_t> LJCoin, LJGold;
  // The peerless reward text.
  std::optional<std::string> wushuangRankEnc;
  // The first value the entry holds, as shown (0 counts as held).
  std::optional<std::string> value;
  bool operator==(const RankBottomEntry&) const = default;
};

class UIRankListController : public UIController {
 public:
  static constexpr const char* kName = "uiRankList";
  static constexpr const char* kLayout = screen_layout::RankList;
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
  static constexpr const char* kRadioOff = "res/common/texture/button/radio_2.png";
  static constexpr const char* kRadioOn = "res/common/texture/button/radio_1.png";
  static constexpr const char* kStripBg = "res/common/texture/background/bg_number_1.png";
  static constexpr const char* kCoin = "res/common/texture/coin.png";
  static constexpr const char* kGold = "res/common/texture/gold.png";
  static constexpr const char* kWushuang = "res/common/texture/wushuang.png";
  static constexpr int kUnionKey = 7;
  static constexpr int kCategories = 1, kRecharge = 2;

  // `boards` and `texts` replace the process registry and the text table
  // (tests); both outlive the screen.
  UIRankListController(bool isFromUnion = false, std::optional<int64_t> chapterID = std::nullopt,
                       int rtype = kCategories, const RankBoardRegistry* boards = nullptr,
                       const RankTextTable* texts = nullptr);
  ~UIRankListController() override;
  const char* className() const override { return "UIRankListController"; }
  void onEnter() override;
  void onExit() override {}
  void onUpdate(double) override {}

  // ---- what boards read ----
  engine::ui::WidgetPtr contentPanel() const { return contentPanel_; }

  // ---- the player's actions ----
  // A key released (what the key column calls).
  void onKey(int id);
  // The class button of entry `classId` (1 up) of the chosen key released.
  void onClass(int classId);
  // The back button: every board's onExit, then the screen goes.
  void doExit();

  // ---- state ----
  bool isFromUnion() const { return isFromUnion_; }
  const std::optional<int64_t>& chapterID() const { return chapterID_; }
  int rtype() const { return rtype_; }
  int id() const { return id_; }
  int classId() const { return classId_; }
  // The board kind of a key and class in this mode; none when the table has none.
  std::optional<RankBoardKind> kindOf(int key, int classId) const;
  // The board of a key and class made so far; none when not made.
  RankBoard* board(int key, int classId) const;
  size_t boardCount() const { return allLst_.size(); }
  RankBoard* curRankLst() const { return curRankLst_; }
  rankList::KeyList* keyList() const { return keyList_.get(); }
  CustomRadioButtonGroup* classButtons() const { return classGroup_.get(); }
  // The class entries the buttons were made for, in button order.
  const std::vector<int>& classOfButton() const { return classOfButton_; }
  const RankTextTable& textProp() const { return rankTextProp_; }

  std::string titleText() const;
  bool bottomVisible() const;
  std::string rankCaption() const;
  std::string rankText() const;
  // The value caption and value; empty when hidden.
  std::string powerCaption() const;
  std::string powerText() const;
  std::string heroNameText() const;
  std::optional<engine::Color3B> heroNameColor() const;
  bool heroCaptionVisible() const;
  // The coin-and-diamond strip: its two amounts when shown.
  std::optional<std::pair<std::string, std::string>> moneyStrip() const;
  // The peerless reward strip's text when shown.
  std::optional<std::string> rewardStrip() const;
  engine::ui::Widget* titleFlower(int side) const;

  // The bottom-line record of a board kind, from RankM.
  static RankBottomEntry bottomEntry(RankBoardKind kind);
  // Writes the bottom line from an entry, with the captions of the chosen
  // key and class (what a board's reply leads to).
  void _setBottomInfo(const RankBottomEntry& entry);

 private:
  void initWidget();
  void initTitle_();
  void initBottom_();
  void setClassButton();
  void openClass();
  void showBase(RankBoardKind kind);
  void clearRes();
  void _setBottomEmpty();
  void setTitleNow();
  void setTitleFlower();
  void onBoardReply(RankBoard& board);
  const RankTextEntry* entryOf(int key, int classId) const;

  bool isFromUnion_ = false;
  std::optional<int64_t> chapterID_;
  int rtype_ = kCategories;
  const RankBoardRegistry* boards_ = nullptr;
  RankTextTable rankTextProp_;
  int id_ = 1, classId_ = 1;
  std::map<std::pair<int, int>, std::unique_ptr<RankBoard>> allLst_;
  RankBoard* curRankLst_ = nullptr;
  std::optional<RankBoardKind> curKind_;
  std::unique_ptr<rankList::KeyList> keyList_;
  std::shared_ptr<CustomRadioButtonGroup> classGroup_;
  std::vector<int> classOfButton_;
  std::shared_ptr<PanelBackButton> backBtn_;

  engine::ui::WidgetPtr centre_, keyPanel_, bgImage_, titleImage_, titleWord_, keyTitle_, bottomPanel_, contentPanel_,
      radioPanel_;
  engine::ui::WidgetPtr flowerL_, flowerR_;
  std::shared_ptr<engine::ui::Text> titleLab_, classTitleLab_;
  std::shared_ptr<engine::ui::Layout> uiBot_;
  std::shared_ptr<engine::ui::Text> rankTitleLab_, rankLab_, powerTitleLab_, powerLab_, heroNameTitle_, heroNameLab_;
  std::shared_ptr<engine::ui::ImageView> awardBg_, awardBg1_;
  std::array<std::shared_ptr<engine::ui::Text>, 2> money_{};
  std::shared_ptr<engine::ui::Text> awardLab_;
  bool exiting_ = false;
  LifeToken alive_;
};

}  // namespace orv::app
