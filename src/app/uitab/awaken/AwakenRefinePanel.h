#pragma once
// The refining area of the awakening screen: per primary attribute the kept
// value against the cap of the hero's star and the difference of the roll
// still waiting to be saved, the refine button (battle soul per roll) and
// the save button.
//
// Refine and save are each one request at a time; a refused one frees its
// button, and so does one whose reply has not come within the wait of
// RequestWait. A reply applies to the hero that was asked for and redraws
// only while the panel still shows that hero.
#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/models/AttrTable.h"
#include "app/models/Decimal.h"
#include "app/uitab/common/RequestWait.h"

namespace orv::engine::ui {
class Text;
class Widget;
class Layout;
}  // namespace orv::engine::ui

namespace orv::app {

class UIAwakenController;

class AwakenRefinePanel : public std::enable_shared_from_this<AwakenRefinePanel> {
 public:
  static constexpr const char* kSoulIcon = "res/common/texture/zhanhun.png";
  static constexpr const char* kRefineSound = "res/common/sounds/effect/button/skill_up.mp3";
  static constexpr const char* kGainSound = "res/common/sounds/effect/button/hero_lv_up.mp3";
  static constexpr float kSoulScale = 0.8f, kGainX = 295, kGainRise = 110;
  static constexpr int kGainZ = 5;

  // One bar: the fill in a clipping frame, the progress and the difference.
  struct Bar {
    std::shared_ptr<engine::ui::Layout> clip;
    float fullWidth = 0;
    std::shared_ptr<engine::ui::Text> name, progress, diff;
    void setProcess(Decimal current, Decimal maximum);
    void setValue(Decimal difference, bool showZero);
    float ratio() const;
  };

  static std::shared_ptr<AwakenRefinePanel> create(std::weak_ptr<UIAwakenController> controller,
                                                   engine::ui::Widget& mainPanel, int heroId);
  AwakenRefinePanel(std::weak_ptr<UIAwakenController> controller, int heroId);
  ~AwakenRefinePanel();

  void setData(std::optional<int> heroId = std::nullopt);
  void setRefineItemInfo();
  // True when a request went out.
  bool doRefine();
  bool doSave();
  void saveWashValue(const HeroAttr& attrBefore);
  void textFly(const std::vector<std::string>& texts);
  void setBtnEnabled(engine::ui::Widget* button, bool enabled);

  // ---- state ----
  int heroId() const { return heroId_; }
  const Bar& bar(int i) const { return bars_[static_cast<size_t>(i)]; }
  engine::ui::Widget* refineButton() const { return refineBtn_.lock().get(); }
  engine::ui::Widget* saveButton() const { return saveBtn_.lock().get(); }
  bool refineEnabled() const;
  bool saveEnabled() const;
  const std::string& costText() const;
  bool refining() const { return refining_.out(); }
  bool saving() const { return saving_.out(); }
  // The gain texts of the last save.
  const std::vector<std::string>& lastGains() const { return lastGains_; }

 private:
  void build(engine::ui::Widget& mainPanel);
  // A refusal: its prompt, and the bars as they were; false for a sound reply.
  bool refused(nlohmann::json& reply);
  void onRefineReply(int heroId, nlohmann::json& reply);
  void onSaveReply(int heroId, nlohmann::json& reply);
  bool send(bool save);

  std::weak_ptr<UIAwakenController> controller_;
  int heroId_ = 0;
  std::array<Bar, 3> bars_;
  std::weak_ptr<engine::ui::Widget> refineBtn_, saveBtn_;
  std::shared_ptr<engine::ui::Text> cost_;
  RequestWait refining_{"AwakenRefinePanel: the refining of hero"};
  RequestWait saving_{"AwakenRefinePanel: the refining save of hero"};
  std::vector<std::string> lastGains_;
};

}  // namespace orv::app
