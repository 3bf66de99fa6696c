#pragma once
// The result screen of a campaign or special-instance fight, and the base
// of the other modes' result screens. It opens on the battle screen's layer
// with the router's record, applies the answer through its result record,
// stays hidden for a second (the music dips meanwhile) and then plays a
// victory (title with stars, the player row, the heroes' experience bars,
// the items won) or a defeat (the defeat or time-out title, the player row,
// an explanation and the ways to get stronger). "Next" leaves with
// BATTLE_SUCCESS or BATTLE_FAILURE and closes the whole layer, the battle
// screen with it; the DPS button opens the damage statistics over it.
//
// Made in two phases: the constructor only keeps its record; onEnter runs
// the steps, each of which a mode's screen may replace.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/UIControl.h"
#include "app/uitab/battleSettlement/BonusVO.h"
#include "app/uitab/battleSettlement/UIBattleSettleController.h"
#include "app/uitab/battleSettlement/battleMSGBoard/BattleMSGBoard.h"
#include "app/uitab/battleSettlement/pieces/SettleRows.h"
#include "app/uitab/battleSettlement/pieces/SettleTeamList.h"
#include "app/uitab/battleSettlement/pieces/SettleTitleEffects.h"
#include "app/uitab/common/recordPanel/ReplayInfo.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

class LineUp;
class SpeInsInfo;
class itemTInfo;
class NineEnabledButton;

class UIChapterSettlementController : public UIController {
 public:
  static constexpr const char* kName = "UIChapterSettlementController";
  static constexpr double kRevealSeconds = 1.0;
  // The music falls to this over the hidden second and stays there.
  static constexpr double kMusicDipVolume = 0.2;
  static constexpr int kMusicDipTicks = 95;
  static constexpr double kContentSeconds = 1.6;
  static constexpr double kDefeatStackSeconds = 1.5;
  static constexpr const char* kSoundDir = "res/common/sounds/effect/button/";
  static constexpr const char* kDivider = "res/common/texture/division.png";
  static constexpr const char* kNextImage = "res/common/texture/button/next_1.png";
  static constexpr const char* kNextPlate = "res/common/texture/button/btn_3.png";
  static constexpr const char* kDoubleMark = "res/common/texture/decorate/double.png";
  // What a tap on the double mark says.
  static constexpr const char* kDoubleTip = "本次战斗的奖励翻倍";
  static constexpr const char* kExplainPlate = "res/common/texture/background/bg_10.png";
  static constexpr const char* kGuideName = "BSettlement";

  UIChapterSettlementController(nlohmann::json data, std::shared_ptr<const LineUp> lineUp);
  ~UIChapterSettlementController() override;
  const char* className() const override { return kName; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double dt) override;

  void setDpsData(SettleDps record);
  void setMoreDpsData(std::vector<SettleDps> records);
  void setReplayInfo(int64_t BLIdx, int pvpType, const std::string& opponentName, const nlohmann::json& extra);

  // ---- the steps a mode's screen may replace ----
  virtual void setBattle(const LineUp* lineUp);
  virtual void successFunc(int stars);
  virtual void failureFunc(int64_t result);
  virtual void showSuccessList();
  virtual void showOthers();

  // ---- shared operations ----
  void initWidget();
  void createShareBtn(float x, float y);
  void showBattleMSGBoard(const BattleMSGBoardOptions& options);
  void propInfoShow(const std::optional<SettlePropTouch>& info, bool show);
  void checkInsGoodsHasDouble();
  void checkShowSpeInsInfo();
  void playSound(const std::string& key);
  // The DPS button's click: the statistics over this screen, or nothing
  // without them.
  void openDps();
  // The next button's release.
  virtual void onNext();

  // ---- what the screen holds (tests and modes read it) ----
  const nlohmann::json& data() const { return data_; }
  const std::vector<SettleHero>& battle() const { return battle_; }
  const BonusVO* VO() const { return VO_.get(); }
  bool revealed() const { return revealed_; }
  bool left() const { return left_; }
  int dpsType() const { return dpsType_; }
  const std::vector<std::string>& sounds() const { return sounds_; }
  SettleTitleEffect* titleEffect() const { return title_.get(); }
  SettlePlayerInfo* playerRow() const { return playerRow_.get(); }
  TeamList* teamList() const { return teamList_.get(); }
  SettlePropList* propList() const { return propList_.get(); }
  engine::Node* jumpList() const { return jumpList_.get(); }
  engine::Node* explainPlate() const { return explain_.get(); }
  NineEnabledButton* dpsButton() const { return dpsBtn_.get(); }
  engine::ui::Widget* nextButton() const { return nextPlate_.get(); }
  NineEnabledButton* shareButton() const { return shareBtn_.get(); }
  NineEnabledButton* boardButton() const { return boardBtn_.get(); }
  BattleMSGBoard* board() const { return board_.get(); }
  engine::ui::ImageView* doubleMark() const { return double_.get(); }
  SpeInsInfo* speInsInfo() const { return speInsInfo_.get(); }
  itemTInfo* propInfo() const { return propInfo_.get(); }
  const ReplayInfo& replayInfo() const { return replayInfo_; }
  engine::ui::Widget* root() const { return uiWidget(); }
  // The instance the answer is for: InsIf's ID, else the battle's.
  int insId() const;

 protected:
  // Makes the result record for the answer; the campaign's by default.
  virtual std::unique_ptr<BonusVO> makeVO() const;
  // What the victory and defeat contents show (a mode shows other fields).
  virtual SettlePlayerRecord successRecord() const;
  virtual std::vector<BonusItem> successItems() const;
  virtual SettlePlayerRecord failureRecord() const;
  virtual std::string failureInfo() const;
  void startMusicDip();
  engine::Size screenSize() const;
  // Runs `fn` on this screen after `seconds` (nothing once it is gone).
  void later(double seconds, std::function<void(UIChapterSettlementController&)> fn);
  void addDivider(float x, float y, bool visible);
  void setTitleEffect(std::shared_ptr<SettleTitleEffect> effect) { title_ = std::move(effect); }
  // The item tooltip, hidden at the screen's centre, once.
  void makePropInfo();

  nlohmann::json data_;
  std::shared_ptr<const LineUp> lineUp_;
  std::vector<SettleHero> battle_;
  std::map<int, size_t> battleById_;
  std::unique_ptr<BonusVO> VO_;
  std::function<void()> delayCall_;
  int dpsType_ = 0;
  std::optional<SettleDps> dpsData_;
  std::vector<SettleDps> moreDpsData_;
  ReplayInfo replayInfo_;
  bool isShowShare_ = false;

 private:
  void buildNextButton();

  bool revealed_ = false;
  bool left_ = false;
  std::vector<std::string> sounds_;
  std::optional<double> musicValue_;
  double musicStep_ = 0, musicFloor_ = kMusicDipVolume;
  int musicTicks_ = 0;
  std::shared_ptr<SettleTitleEffect> title_;
  std::shared_ptr<SettlePlayerInfo> playerRow_;
  std::shared_ptr<TeamList> teamList_;
  std::shared_ptr<SettlePropList> propList_;
  std::shared_ptr<engine::Node> jumpList_;
  std::shared_ptr<engine::Node> explain_;
  std::shared_ptr<engine::Node> defeatStack_;
  std::vector<std::shared_ptr<engine::Node>> dividers_;
  std::shared_ptr<NineEnabledButton> dpsBtn_, shareBtn_, boardBtn_;
  std::shared_ptr<engine::ui::ImageView> nextPlate_;
  // The defeat lifts the next button above the ways to get stronger.
  bool nextLifted_ = false;
  std::shared_ptr<engine::ui::ImageView> double_;
  std::shared_ptr<BattleMSGBoard> board_;
  std::shared_ptr<SpeInsInfo> speInsInfo_;
  std::shared_ptr<itemTInfo> propInfo_;
};

// Registers the result screens with the battle-over router.
void registerSettlementScreens();

}  // namespace orv::app
