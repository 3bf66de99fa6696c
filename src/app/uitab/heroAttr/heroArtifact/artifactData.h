#pragma once
// The artifact tab's four attribute rows, row 1 at the top: each a title,
// a value on its plate (or the level that unlocks it) and the grid's green
// resonance rate. Pressing a title shows the row's tooltip while the finger
// stays down. A partner refined through grid g makes row g pulse.
#include <array>
#include <memory>
#include <string>

#include "app/ObjNotificationM.h"
#include "app/models/Decimal.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace orv::app {

class Artifact;
class artifactAttrIntroduce;
class artifactPanel;

// A row value as shown: rounded half up to a whole number.
std::string roundedHalfUp(Decimal v);

class artifactData : public std::enable_shared_from_this<artifactData> {
 public:
  static constexpr const char* kPulseEvent = "resonate_artifatct_refine";
  static constexpr float kValueSize = 22, kLockSize = 18, kTitleSize = 20, kRateSize = 20;
  // A title too long for one line beside its plate takes two at this size,
  // which the row's height holds.
  static constexpr float kTitleTwoLineSize = 15;
  // Room kept free at either end of a value plate.
  static constexpr float kPlateMargin = 4;
  // A rate shows from this hero level on.
  static constexpr int kRateLevel = 25;
  static constexpr double kPulseUp = 0.15, kPulseDown = 0.1;
  static constexpr float kPulseScale = 1.5f;

  // Finds its rows under `root` (the tab's layout); listens for the pulse
  // under its own key until it is dropped.
  static std::shared_ptr<artifactData> create(artifactPanel& tab, engine::ui::Widget& root);
  ~artifactData();

  void setData(Artifact& artifact, int heroLevel);

  const engine::ui::Text& title(int row) const { return *rows_[idx(row)].title; }
  const engine::ui::Text& value(int row) const { return *rows_[idx(row)].value; }
  const engine::ui::Text& rate(int row) const { return *rows_[idx(row)].rate; }
  engine::ui::Widget* touchArea(int row) const { return rows_[idx(row)].touch; }
  artifactAttrIntroduce& tooltip() const { return *tooltip_; }

 private:
  struct Row {
    engine::ui::Widget* touch = nullptr;
    std::shared_ptr<engine::ui::Text> title, value, rate;
    // The title's width before the plate (0: no plate found, no limit).
    float titleRoom = 0;
  };
  static size_t idx(int row) { return static_cast<size_t>(row < 1 ? 0 : row > 4 ? 3 : row - 1); }
  void build(engine::ui::Widget& root);
  void listen();
  void pulse(int grid);
  static void fitTitle(Row& row);
  void showTooltip(int row, bool on);

  std::weak_ptr<artifactPanel> tab_;
  std::array<Row, 4> rows_;
  std::shared_ptr<artifactAttrIntroduce> tooltip_;
  ListenerKey key_{""};
  bool listening_ = false;
};

}  // namespace orv::app
