#pragma once
// The text lines of the team views: runs of labels, pictures and level
// badges laid left to right on one line of a band, and the checked reads of
// the player records they show.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"

namespace orv::app::mineUi {

class TeamLine {
 public:
  static constexpr const char* kLvlBadge = "res/common/texture/head/hero_lvl_bg.png";

  // A line at height y of `parent`, starting at x.
  TeamLine(engine::Node& parent, float y, float x) : parent_(parent), y_(y), x_(x) {}
  std::shared_ptr<engine::ui::Text> text(const std::string& s, engine::Color3B color, float size);
  // A picture scaled to `height`.
  void image(const std::string& file, float height);
  // The level badge with the level on it (empty without one).
  void badge(std::optional<int> lvl);
  void gap(float dx) { x_ += dx; }
  float x() const { return x_; }

 private:
  void place(const engine::NodePtr& node, float width);
  engine::Node& parent_;
  float y_, x_;
};

// A text or whole field of a record; empty or none when absent or of
// another type.
std::string teamViewText(const nlohmann::json& rec, const char* key);
std::optional<int> teamViewWhole(const nlohmann::json& rec, const char* key);

}  // namespace orv::app::mineUi
