#pragma once
// The city's main-line entry: one plate naming the next main-line stage; a
// touch that ends anywhere on it opens that stage's battle-ready screen. It
// refreshes on every campaign update and hides itself (for good) once no
// stage is left. Its listener is keyed by the plate; the owner calls
// removeListen when it goes.
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/maincity/shortcut/MainLineStage.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class TaskMainLineUI : public engine::ui::Layout {
 public:
  static constexpr const char* kPlate = "res/common/texture/background/bg_24.png";
  static constexpr float kTitleX = 10;
  static constexpr float kTitleSize = 20, kStageSize = 21;
  // Where the city puts it: this far in from the left, 190 below the top.
  static constexpr float kCityX = 0, kCityBelowTop = 190;

  TaskMainLineUI();
  ~TaskMainLineUI() override;
  // Builds the plate, listens to the campaign and fills the stage label.
  static std::shared_ptr<TaskMainLineUI> create();
  // Creates the entry and adds it to `layer` at (kCityX, screenHeight - kCityBelowTop).
  static std::shared_ptr<TaskMainLineUI> mountOn(engine::Node& layer, float screenHeight, int zOrder = 0);
  const char* typeName() const override { return "TaskMainLineUI"; }

  void refresh();
  void removeListen();
  // The touch's work: record the kept stage and open its battle-ready screen.
  void onClick();

  const std::optional<MainLineStage>& stage() const { return stage_; }
  engine::ui::Text* titleLabel() const { return title_.get(); }
  engine::ui::Text* stageLabel() const { return stageLabel_.get(); }
  bool listening() const { return listenKey_.has_value(); }

 private:
  void build();
  void listen();

  std::shared_ptr<engine::ui::Text> title_, stageLabel_;
  std::optional<MainLineStage> stage_;
  bool gone_ = false;  // no stage was left once: stays hidden
  std::optional<std::string> listenKey_;
};

}  // namespace orv::app
