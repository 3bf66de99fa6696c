#pragma once
// The pop-up opponent panel: a shade over the screen with the panel body of
// the layout "res/uitab/uiPrivateShop/climbPlayerInfo/climbPlayerInfo.json"
// (Image_bg with Image_title, Button_close and Button_next), a title and a
// description beside it, and the opponent's portrait line. The body pops
// from 0.1 to 1.2 and back to 1 when it opens and shrinks to 0.1 before the
// panel removes itself.
//
// PRIVATE_CLOSE_FMT_INFO (a fight started from the line-up) and the close
// button close it. Its listeners are tied to the panel and removed on close
// and when it is destroyed with its screen.
#include <functional>
#include <string_view>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {
class UIControl;
}

namespace orv::app::priShop {

class horizontalPlayer;

class baseCBPlayerInfo : public engine::ui::Layout {
 public:
  static constexpr const char* kLayout = "res/uitab/uiPrivateShop/climbPlayerInfo/climbPlayerInfo.json";
  static constexpr int kShadeAlpha = 160;
  static constexpr float kOpenGrow = 0.2f, kOpenSettle = 0.1f, kCloseShrink = 0.2f;
  static constexpr float kSmall = 0.1f, kBig = 1.2f, kDescGap = 10, kTitlePad = 16;

  explicit baseCBPlayerInfo(std::weak_ptr<UIControl> uiC);
  ~baseCBPlayerInfo() override;
  static std::shared_ptr<baseCBPlayerInfo> create(std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "baseCBPlayerInfo"; }

  void setTitle(const std::string& text);
  // Placed 10 points right of the title's right edge.
  void setDesc(const std::string& text);
  // Adds (or replaces) the opponent's portrait line.
  void setPlyerData(int64_t mid, int64_t lvl, const std::string& nickname);
  // What Button_next does; an empty function is ignored (the old one stays).
  void setNextEvent(std::function<void()> fn);
  // Clean-up, the shrink, then the panel goes; again: nothing.
  void close();

  bool isClosed() const { return closed_; }
  const std::weak_ptr<UIControl>& uiC() const { return uiC_; }
  engine::ui::Widget* root() const { return root_.get(); }
  engine::ui::ImageView* bg() const { return bg_.get(); }
  engine::ui::Widget* titleImage() const { return title_.get(); }
  engine::ui::Button* closeButton() const { return closeBtn_.get(); }
  engine::ui::Button* nextButton() const { return nextBtn_.get(); }
  engine::ui::Text* titleLabel() const { return titleLab_.get(); }
  engine::ui::Text* descLabel() const { return descLab_.get(); }
  horizontalPlayer* player() const { return player_.get(); }

 protected:
  // Builds the body and its listeners; create calls it once.
  virtual void build();
  // The subclasses' share of the clean-up (timers, own listeners); runs once,
  // on close or on destruction.
  virtual void onCleanup() {}
  // Subscribes under the panel's key, tied to the panel.
  void listen(std::string_view event, std::function<void(nlohmann::json*)> fn);
  void cleanup();
  std::weak_ptr<baseCBPlayerInfo> weakSelf();

  std::weak_ptr<UIControl> uiC_;
  LifeToken alive_;

 private:
  void onNext(engine::ui::TouchEventType t);
  std::shared_ptr<engine::ui::Widget> root_;
  std::shared_ptr<engine::ui::ImageView> bg_;
  std::shared_ptr<engine::ui::Widget> title_;
  std::shared_ptr<engine::ui::Button> closeBtn_, nextBtn_;
  std::shared_ptr<engine::ui::Text> titleLab_, descLab_;
  std::shared_ptr<horizontalPlayer> player_;
  std::function<void()> next_;
  std::string listenerKey_;
  std::vector<std::string> events_;
  bool closed_ = false, cleaned_ = false;
};

}  // namespace orv::app::priShop
