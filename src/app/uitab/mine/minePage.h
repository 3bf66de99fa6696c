#pragma once
// One page of the mine screen's page view: an own mine (or the placeholder
// of a mine being opened), the main page, or the rob page. The screen reads
// every page through this face; the page kinds fill it in.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/ui/Layout.h"

namespace orv::app::mineUi {

class minePage : public engine::ui::Layout {
 public:
  // Mine types as the pages and dots know them.
  static constexpr int kGoldMine = 1;
  static constexpr int kReputationMine = 2;
  static constexpr int kMainPageType = 3;

  // The mine index; none for the main page and for a placeholder page.
  virtual std::optional<int64_t> getOwnIdx() const = 0;
  virtual bool getIsFinish() const = 0;
  // 1 gold, 2 reputation, 3 the main page.
  virtual int getMineType() const = 0;
  // The page's reward chest {Idx, type, income, isPlunder} (own-mine and
  // rob pages; the others ignore it).
  virtual void showAward(const nlohmann::json& /*data*/) {}
  // Server time at which the page's mine ends, when it has one (the
  // screen's finish checker ticks the dots of pages past it).
  virtual std::optional<int64_t> endTime() const { return std::nullopt; }
  // The screen is leaving, or the page goes: drop listeners and clocks.
  virtual void onExit() = 0;
};

}  // namespace orv::app::mineUi
