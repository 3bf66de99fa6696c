#pragma once
// The money tree's screen ("uiMoneyTree"), opened with the data object of
// the running money-tree activity: the tree scene, the time left, the price
// of the next shake, the four cumulative boxes on their bar, the kinds of
// reward that can fall, and the notice area listing every player's shakes.
// The server decides every reward, price and count; the screen checks the
// day's limit and the diamonds before it sends a shake.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ScreenTable.h"
#include "app/UIControl.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {
class ActivityObjMoneytree;
class PanelBackButton;
}  // namespace orv::app

namespace orv::app::moneytree {

class moneyBox;
class moneytreeLayer;
class moneytreeNoticeLab;
class moneytreeRewardLst;

class UIMoneyTreeController : public UIController {
 public:
  static constexpr const char* kName = "uiMoneyTree";
  static constexpr const char* kLayout = screen_layout::MoneyTree;
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
  static constexpr const char* kShakeSound = "res/common/sounds/effect/button/skill_up.mp3";
  static constexpr const char* kDiamondIcon = "res/common/texture/gold.png";
  static constexpr const char* kAddIcon = "res/common/texture/button/add_2.png";
  static constexpr const char* kListenerKey = "uiMoneyTree_shark";
  static constexpr float kNoticeW = 440, kNoticeCollapsed = 85, kNoticeMax = 530, kLineHeight = 26.5f;
  static constexpr float kLineBase = 20, kLineStep = 26;
  static constexpr size_t kMaxLines = 30;
  static constexpr int kStripZ = 10, kNoticeZ = 14, kPopupZ = 100, kRuleZ = 999, kRuleType = 19;

  // The activity the screen shows, by its type; the data object is looked up
  // whenever it is needed, so a rebuilt activity table leaves nothing dangling.
  explicit UIMoneyTreeController(int64_t activityType);
  ~UIMoneyTreeController() override;
  // The router's argument {ActivityType, ...}: a screen, or null (logged)
  // when it names no money-tree activity.
  static std::shared_ptr<UIMoneyTreeController> fromRouterArgs(const nlohmann::json& args);

  const char* className() const override { return "UIMoneyTreeController"; }
  void onEnter() override;
  void onResume() override;
  void onExit() override;
  void onUpdate(double) override {}
  void onBackClick();

  ActivityObjMoneytree* tree() const;

  // ---- what the widgets ask of the screen ----
  void setSharkInfo();
  void sharkCallback();
  void doShark();
  void sendOpenBox(int box);
  void previewBox(int box);
  void toast(const std::string& text);
  void showRule();
  void toggleNotice();
  // One more shake record for the notice area.
  void setNoticeLab(const nlohmann::json& rec);
  // Lines × 26.5, within 85 and 530.
  static float noticeHeightFor(size_t lines);

  // ---- what a player sees ----
  const std::vector<std::shared_ptr<moneyBox>>& boxes() const { return boxes_; }
  const std::vector<std::shared_ptr<moneytreeNoticeLab>>& noticeLines() const { return lines_; }
  float noticeHeight() const { return noticeHeight_; }
  bool noticeExpanded() const { return expanded_; }
  engine::ui::Layout* noticeClip() const { return clip_.get(); }
  engine::ui::Widget* noticeBg() const { return noticeBg_; }
  engine::ui::Button* showAllButton() const { return showAll_; }
  engine::ui::Button* sharkButton() const { return shark_; }
  // The cost strip's text ("本次免费", "今日次数已用完" or "30 (6/20)").
  std::string costText() const;
  bool diamondShown() const;
  std::string totalText() const;
  std::string timeText() const;
  double progressFill() const { return fill_; }
  size_t rewardKinds() const { return rewardKinds_; }
  moneytreeLayer* scene() const { return scene_.get(); }
  engine::ui::Widget* addControl() const { return add_.get(); }
  std::shared_ptr<moneytreeRewardLst> lastPopup() const { return popup_.lock(); }
  bool activated() const { return activated_; }

 private:
  std::weak_ptr<UIMoneyTreeController> weakSelf();
  void addBackButton();
  void findWidgets();
  void bindButtons();
  void initStrips();
  // The diamond, the price and the count of the cost strip, all or none.
  void showPrice(bool shown);
  void initReward();
  void initBoxes();
  void initNoticeLab();
  void placeLines();
  void showTime();
  void tick();
  void registerReplies();
  void onShakeAck(const nlohmann::json& reply);
  void onOpenBoxAck(const nlohmann::json& reply);
  void onShakeNotice(const nlohmann::json& rec);
  void showSharkReward(const nlohmann::json& enc);
  std::shared_ptr<moneytreeRewardLst> openPopup(const nlohmann::json& data, bool preview);
  void addToLayer(const std::shared_ptr<engine::Node>& node, int z);

  int64_t activityType_;
  engine::ui::Widget* main_ = nullptr;
  engine::ui::ListView* rewardList_ = nullptr;
  engine::ui::Widget* noticeBg_ = nullptr;
  engine::ui::Widget* timeBg_ = nullptr;
  engine::ui::Widget* costBg_ = nullptr;
  engine::ui::Widget* barFrame_ = nullptr;
  engine::ui::Widget* barFill_ = nullptr;
  engine::ui::Button* showAll_ = nullptr;
  engine::ui::Button* shark_ = nullptr;
  engine::ui::Button* rule_ = nullptr;

  std::unique_ptr<moneytreeLayer> scene_;
  std::shared_ptr<PanelBackButton> back_;
  std::vector<std::shared_ptr<moneyBox>> boxes_;
  std::vector<std::shared_ptr<moneytreeNoticeLab>> lines_;
  std::shared_ptr<engine::ui::Layout> clip_;
  std::shared_ptr<engine::ui::Text> freeLab_, costLab_, countLab_, totalLab_, timeTitle_, timeLab_;
  std::shared_ptr<engine::ui::ImageView> diamond_;
  std::shared_ptr<engine::ui::Layout> add_;
  std::weak_ptr<moneytreeRewardLst> popup_;
  float noticeHeight_ = kNoticeCollapsed;
  double fill_ = 0;
  size_t rewardKinds_ = 0;
  bool expanded_ = false;
  bool activated_ = false;
  bool listening_ = false;
  bool closing_ = false;
};

// The money-tree controller of a screen wrapper, or null.
std::shared_ptr<UIMoneyTreeController> moneyTreeScreenOf(UIControl* screen);

}  // namespace orv::app::moneytree
