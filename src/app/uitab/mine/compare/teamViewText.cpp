/*
 * Lays out runs from left to right by moving one cursor, x_, past each node as it is placed, so
 * the order of calls is the order on screen. The two record readers turn an absent or mistyped
 * field into an empty result.
 */
#include "app/uitab/mine/compare/teamViewText.h"

#include "app/uitab/common/text/MyLabel.h"
#include "engine/ui/ImageView.h"
#include "platform/JsonFields.h"

namespace orv::app::mineUi {

using namespace engine;

namespace {

constexpr float kRunGap = 4;

}  // namespace

void TeamLine::place(const NodePtr& node, float width) {
  // With the anchor at the left middle, x_ is the run's left edge and y_ its centre line. A run 50
  // wide placed at 20 moves the cursor to 74.
  node->setAnchorPoint({0, 0.5f});
  node->setPosition(x_, y_);
  parent_.addChild(node, 2);
  x_ += width + kRunGap;
}

std::shared_ptr<ui::Text> TeamLine::text(const std::string& s, Color3B color, float size) {
  auto label = MyLabel::newOutline(s, size, color);
  place(label, label->getContentSize().width);
  return label;
}

void TeamLine::image(const std::string& file, float height) {
  auto img = ui::ImageView::create(file);
  const Size s = img->getContentSize();
  // A picture 100 x 50 asked for at height 25 gets scale 0.5 and takes 50 of the line; one without
  // height keeps its own scale.
  const float scale = s.height > 0 ? height / s.height : 1.0f;
  img->setScale(scale);
  place(img, s.width * scale);
}

void TeamLine::badge(std::optional<int> lvl) {
  auto img = ui::ImageView::create(kLvlBadge);
  const Size s = img->getContentSize();
  auto label = MyLabel::newOutline(lvl ? std::to_string(*lvl) : std::string(), 18, Color3B::white());
  label->setPosition(s.width / 2, s.height / 2);
  img->addChild(label, 1);
  place(img, s.width);
}

std::string teamViewText(const nlohmann::json& rec, const char* key) {
  if (!rec.is_object()) return {};
  auto it = rec.find(key);
  return it != rec.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<int> teamViewWhole(const nlohmann::json& rec, const char* key) {
  if (!rec.is_object()) return std::nullopt;
  auto it = rec.find(key);
  if (it == rec.end()) return std::nullopt;
  // The bounds passed here are those of int, so the cast below loses nothing.
  auto v = platform::intValue(*it, INT32_MIN, INT32_MAX);
  return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
}

}  // namespace orv::app::mineUi
