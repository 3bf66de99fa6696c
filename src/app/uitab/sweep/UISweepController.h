#pragma once
// The sweep result screen: one line for each sweep of a reply (the stage
// swept and its round), the sweep cards left, and a button that closes it.
// The main city opens it over the screen on top of SWEEP_UIC_STAKE when a
// sweep reply comes; a reply while one is open adds its rounds to it.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/UIControl.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class UISweepController : public UIController {
 public:
  static constexpr const char* kLayout = "res/uitab/uiSweep/uiSweep.json";
  static constexpr const char* kName = "UISweepController";
  static constexpr int kZ = 9999999;
  // Rounds listed at most; later rounds only count.
  static constexpr int kMaxRows = 100;

  explicit UISweepController(nlohmann::json reply);
  const char* className() const override { return kName; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}

  // Adds the rounds of a further reply.
  void reSweep(const nlohmann::json& reply);
  // The sweep button's record {target, ...} the result belongs to.
  void setSweepButtonInfo(nlohmann::json record) { buttonInfo_ = std::move(record); }
  const nlohmann::json& sweepButtonInfo() const { return buttonInfo_; }
  void close();

  // The open result screen, when one is.
  static std::weak_ptr<UISweepController> current();
  // Refreshes the open screen with the reply, or opens one over `over`'s
  // layer, given the sweep button's record when there is one.
  static void show(const nlohmann::json& reply, const std::shared_ptr<UIControl>& over,
                   const nlohmann::json* buttonInfo = nullptr);

  int rounds() const { return rounds_; }
  const std::vector<std::string>& lines() const { return lines_; }
  engine::ui::Text* leftLabel() const { return left_; }

 private:
  void addRounds(const nlohmann::json& reply);
  nlohmann::json first_;
  nlohmann::json buttonInfo_;
  int rounds_ = 0;
  std::vector<std::string> lines_;
  engine::ui::ListView* list_ = nullptr;
  engine::ui::Text* left_ = nullptr;
};

}  // namespace orv::app
