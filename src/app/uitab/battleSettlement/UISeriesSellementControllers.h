#pragma once
// The final result screens of a fought sky or peerless arena series. Both
// show one hero row per attack line-up. The peerless screen plays the
// victory (no stars) or defeat title, then the rows with the rewards' hero
// experience and the player row with the rank change; the sky screen shows
// its rows at once, each with the fight's number and mark, and the sky
// score gained ("无变化" after a lost series). Both offer the message board.
#include <memory>
#include <vector>

#include "app/models/FmtM.h"
#include "app/uitab/battleSettlement/UIChapterSettlementController.h"
#include "app/uitab/battleSettlement/pieces/SeriesFightMark.h"

namespace orv::app {

// What both final screens share: one hero table per line-up.
class UISeriesSellementBase : public UIChapterSettlementController {
 public:
  static constexpr const char* kWhiteLine = "res/common/texture/division_white.png";
  static constexpr double kRowSeconds = 0.3;

  UISeriesSellementBase(nlohmann::json data, std::vector<LineUp> lineUps);
  // The hero tables, in line-up order.
  const std::vector<std::vector<SettleHero>>& battles() const { return battles_; }
  const std::vector<std::shared_ptr<TeamList>>& rows() const { return rows_; }
  virtual int getWinOrLoseNum() const = 0;

 protected:
  void buildBattles();
  std::shared_ptr<engine::ui::ImageView> whiteLine() const;
  void offerBoard(int pvpType);

  std::vector<LineUp> lineUps_;
  std::vector<std::vector<SettleHero>> battles_;
  std::vector<std::shared_ptr<TeamList>> rows_;
  std::shared_ptr<engine::ui::Layout> list_;
};

class UIWushuangSellementController : public UISeriesSellementBase {
 public:
  static constexpr const char* kName = "UIWushuangSellementController";
  using UISeriesSellementBase::UISeriesSellementBase;
  const char* className() const override { return kName; }
  void onEnter() override;
  void showSuccessList() override;
  void showOthers() override;
  int getWinOrLoseNum() const override { return VO_ && VO_->pass ? 1 : 2; }
  SettlePlayerInfo* rankRow() const { return rankRow_.get(); }

 protected:
  std::unique_ptr<BonusVO> makeVO() const override;
  SettlePlayerRecord successRecord() const override;
  SettlePlayerRecord failureRecord() const override { return successRecord(); }
  std::string failureInfo() const override;

 private:
  std::shared_ptr<SettlePlayerInfo> rankRow_;
};

class UISkySellementController : public UISeriesSellementBase {
 public:
  static constexpr const char* kName = "UISkySellementController";
  static constexpr double kOthersSeconds = 1.8;
  using UISeriesSellementBase::UISeriesSellementBase;
  const char* className() const override { return kName; }
  void onEnter() override;
  void showSuccessList() override;
  void showOthers() override;
  int getWinOrLoseNum() const override;

  // The score line's texts: "天空积分", then "+N" or "无变化".
  engine::ui::Text* scoreTitle() const { return scoreTitle_.get(); }
  engine::ui::Text* scoreValue() const { return scoreValue_.get(); }
  const std::vector<std::shared_ptr<SeriesFightMark>>& marks() const { return marks_; }
  const std::vector<std::shared_ptr<engine::ui::Text>>& fightLabels() const { return fightLabels_; }

 protected:
  std::unique_ptr<BonusVO> makeVO() const override;

 private:
  std::vector<int> outcome_;
  std::shared_ptr<engine::ui::Text> scoreTitle_, scoreValue_;
  std::vector<std::shared_ptr<SeriesFightMark>> marks_;
  std::vector<std::shared_ptr<engine::ui::Text>> fightLabels_;
};

// Registers the series' final screens with the battle-over router.
void registerSeriesScreens();

}  // namespace orv::app
