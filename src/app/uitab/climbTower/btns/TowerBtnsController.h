#pragma once
// The climb tower screen's bottom strip: the buttons that act on the whole
// run rather than on one floor. The rules button opens the tower's rules;
// "重新开始" resets the run to floor 1 within the day's count (shown beside
// it); "扫荡本层" passes the current floor and opens its box without a fight
// once the top floor was cleared, for diamonds below the free VIP level;
// "兑换奖励" opens the tower's shop. Every button acts when a touch on it
// begins.
//
// The screen makes it once it has built the floor flow and hands it what it
// reaches through the screen (Host); the floor flow greys the sweep button
// through setSweepBtnTexture when a box reply moves the run beyond the sweep
// limit. Buttons and dialogs hold the controller weakly.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/UIControl.h"
#include "app/uitab/climbTower/btns/TowerButtonParams.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class costCTowerDB;

class TowerBtnsController : public std::enable_shared_from_this<TowerBtnsController> {
 public:
  static constexpr const char* kTextureNormal1 = "res/common/texture/button/btn_1.png";
  static constexpr const char* kTextureNormal2 = "res/common/texture/button/btn_4.png";
  static constexpr const char* kTextureGrey = "res/common/texture/button/btn_0.png";
  static constexpr const char* kRuleButton = "res/common/texture/Button_Small_Open_1.png";
  static constexpr const char* kRuleMark = "res/common/texture/why.png";
  static constexpr float kBtnW = 130, kBtnH = 46, kTitleSize = 22, kCountSize = 20;
  static constexpr int kRuleType = 1;  // the tower's section of the rules popup

  // Button names, by which a click is dispatched.
  static constexpr const char* kSweep = "saodang";
  static constexpr const char* kRestart = "restart";
  static constexpr const char* kRule = "rule";
  static constexpr const char* kExchange = "exchange";

  // The reply of a request the wrapper accepted (error replies stop there).
  using ReplyFn = std::function<void(const nlohmann::json& reply)>;
  struct Host {
    engine::ui::Layout* panelBtns = nullptr;   // left: rules, reset and sweep
    engine::ui::Layout* panelReset = nullptr;  // right: resets left and the exchange
    std::weak_ptr<UIControl> uiC;              // the tower screen
    std::function<void(const std::string& text)> showInfoPanel;
    // The screen's request wrapper: sends `body` as JSON under `msgId`.
    std::function<void(int msgId, nlohmann::json body, ReplyFn callBack)> sendMsg;
    // The floor flow: the box request (Type 1 sweeps) and the map's reset.
    std::function<void(int type)> doBoxREQ;
    std::function<void()> doReset;
  };

  // Builds and wires the four buttons and shows the count.
  static std::shared_ptr<TowerBtnsController> create(Host host);
  explicit TowerBtnsController(Host host);
  ~TowerBtnsController();
  TowerBtnsController(const TowerBtnsController&) = delete;
  TowerBtnsController& operator=(const TowerBtnsController&) = delete;

  // Resets allowed today at the player's VIP level.
  int64_t getAllResetTimes() const;
  // Allowed minus used, never below 0.
  int64_t resetsLeft() const;
  void showResetNum();

  void onBtnClick(engine::ui::Widget& button);
  void showRule();
  void onExchange();
  void onResetClick();
  void onUIMsgConfirmBack();
  void onResetCheckBack(const nlohmann::json& reply);
  void doSweep();
  // 0 greys the sweep button, 1 restores it.
  void setSweepBtnTexture(int n);

  // The factory: images, nine-slice, size, an outlined title of size 22.
  static std::shared_ptr<engine::ui::Button> createButton(const TowerButtonParams& params);
  static void setBtnTitle(engine::ui::Button& obj, const std::string& title, float size = kTitleSize);

  // ---- for the screen's tests ----
  const std::vector<std::shared_ptr<engine::ui::Button>>& btnArr() const { return btnArr_; }
  engine::ui::Button* buttonSweep() const { return sweep_.get(); }
  engine::ui::Button* buttonRestart() const { return restart_.get(); }
  engine::ui::Button* buttonRule() const { return rule_.get(); }
  engine::ui::Button* buttonExchange() const { return exchange_.get(); }
  engine::ui::Text* resetLastTxt() const { return resetLastTxt_.get(); }
  std::shared_ptr<costCTowerDB> confirmRestartMsg() const { return confirmRestartMsg_.lock(); }

 private:
  void build();
  void wire();
  void toast(const std::string& text) const;
  void sendSweep();
  void saveLineUpAfterReset();

  Host host_;
  std::vector<std::shared_ptr<engine::ui::Button>> btnArr_;
  std::shared_ptr<engine::ui::Button> sweep_, restart_, rule_, exchange_;
  std::shared_ptr<engine::ui::Text> resetTitle_, resetLastTxt_;
  std::weak_ptr<costCTowerDB> confirmRestartMsg_;
};

}  // namespace orv::app
