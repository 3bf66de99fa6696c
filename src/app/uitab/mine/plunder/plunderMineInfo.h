#pragma once
// The rob page: the last page of the mine screen while a rob runs or its
// reward waits. It shows the target mine's three slots (a standing
// defender's flag, a beaten defender's board), the time left of the rob
// window, what the rob can take and a button to search again, and follows
// the results of the rob battles.
//
// The target is the mine model's record (read there, never copied). Its
// clock and listeners hold the page through a LifeToken and end with it.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/UIControl.h"
#include "app/common/events/MineEvents.h"
#include "app/uitab/mine/mineInfo/mineInfoBase.h"

namespace orv::engine {
class Node;
}
namespace orv::engine::ui {
class Button;
class Text;
class Widget;
}  // namespace orv::engine::ui

namespace orv::app::mineUi {

class plunderMineInfo : public mineInfoBase {
 public:
  // Asks the screen to drop the rob page (it also drops the target).
  static constexpr std::string_view kRemoveEvent = REMOVE_PLUNDER_MINE;
  // The tutorial's name of a standing owner's flag.
  static constexpr const char* kGuideNode = "dixiakuangxue_xdw";
  static constexpr const char* kSearchButton = "Button_search_1";
  static constexpr const char* kClockKey = "plunderClock";

  enum class Slot { Empty, Flag, Beaten };

  explicit plunderMineInfo(std::weak_ptr<UIControl> uiC);
  ~plunderMineInfo() override;
  // `target` is {MineInfo, StartBtT}; the page reads the model's own record.
  static std::shared_ptr<plunderMineInfo> create(std::weak_ptr<UIControl> uiC, const nlohmann::json& target);
  const char* typeName() const override { return "plunderMineInfo"; }

  // ---- the page face ----
  std::optional<int64_t> getOwnIdx() const override { return ownIdx_; }
  bool getIsFinish() const override { return isFinish_; }
  int getMineType() const override { return mineType_; }

  void setIsFinish(bool flag) { isFinish_ = flag; }
  // The reward preview as the text of a whole number.
  std::string getPlunderSource() const;
  // The window has ended (its end on the wall clock is not after now).
  bool getIsTimeOut() const;
  // Server time at which the rob window ends (StartBtT + RobKeepTime).
  int64_t windowEnd() const { return robKeepTime_; }
  int64_t startBtT() const { return startBtT_; }
  // Posts kRemoveEvent: the screen removes the page.
  void clear();
  // Slot `pos` gets a beaten-defender board.
  void setKill(int pos);
  // Hides the slot bases, the slot widgets and the rob panel.
  void hideInfo();

  // What a rob of this mine can take, fraction dropped: every present
  // defender's amount (never below 0) plus the fixed rob reward of the type.
  static int64_t robPreview(const nlohmann::json& mineInfo, int64_t startBtT);

  // The re-search button's release.
  void onSearchRelease();

  // ---- read by tests ----
  int playerNum() const { return playerNum_; }
  int beKillNum() const { return beKillNum_; }
  bool isTimeOut() const { return isTimeOut_; }
  Slot slotAt(int pos) const;
  int64_t searchGold() const { return searchGold_; }
  std::string timeText() const;
  std::string previewText() const;
  bool awardShown() const;
  bool panelShown() const;
  bool clockRunning() const;
  engine::ui::Button* searchButton() const { return searchBtn_.get(); }

 private:
  void build(const nlohmann::json& target);
  void initPlunder();
  void initMineInfo();
  void placeFlag(int pos, const nlohmann::json& entry);
  void showRobAward();
  void endPage() override;
  // The rob target's mine record, the model's own.
  const nlohmann::json& slotRecord() const override;
  void tick();
  void onTimeOut();
  void onBattleResult(bool won);
  void onManualExit();
  void fail();
  void listen();
  void stopListening();
  void stopClock();
  void onRefusedStart();
  const nlohmann::json* entryAt(int pos) const;

  std::weak_ptr<UIControl> uiC_;
  std::optional<int64_t> ownIdx_;
  int mineType_ = kGoldMine;
  int64_t startBtT_ = 0;
  int64_t robKeepTime_ = 0;
  int64_t plunderLeftTime_ = 0;
  int64_t searchGold_ = 0;
  int playerNum_ = 0;
  int beKillNum_ = 0;
  bool isFinish_ = false;
  bool isTimeOut_ = false;
  bool removed_ = false;
  bool listening_ = false;
  bool clockOn_ = false;
  std::shared_ptr<engine::ui::Widget> panel_;
  std::shared_ptr<engine::ui::Text> timeLabel_, previewLabel_, priceLabel_;
  std::shared_ptr<engine::ui::Button> searchBtn_;
};

}  // namespace orv::app::mineUi
