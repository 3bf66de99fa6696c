/*
 * Shows a small plate with a unit's name, level and stars, driven by JSON payloads. setData checks
 * the payload first, then rebuilds the text through setLines, and only then places the tooltip and
 * makes it visible. A payload that fails the checks leaves the old text in place but hidden.
 */
#include "app/uitab/privateShop/monsterInfo.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/models/ServerFields.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app::priShop {

using namespace engine;

touchInfoBase::touchInfoBase() {
  plate_ = ui::ImageView::create(kPlate);
  plate_->setScale9Enabled(true);
  plate_->ignoreContentAdaptWithSize(false);
  plate_->setAnchorPoint({0, 0});
  addChild(plate_, 0);
  title_ = MyLabel::newOutline("", 22, Color3B{255, 240, 0});
  title_->setAnchorPoint({0, 1});
  addChild(title_, 1);
  // Touches pass through to the icon that asked for the tooltip.
  setTouchEnabled(false);
}

// Rebuilds all detail labels and sizes the plate from their number. With two lines the height is
// 10 * 2 + 26 * 3 = 98; the title's top is at 88 and the lines' tops at 62 and 36. An empty title
// still takes its line.
void touchInfoBase::setLines(const std::string& title, const std::vector<std::string>& lines) {
  for (auto& l : lines_) l->removeFromParent();
  lines_.clear();
  const float height = kPad * 2 + kLineHeight * static_cast<float>(1 + lines.size());
  setContentSize({kWidth, height});
  plate_->setContentSize({kWidth, height});
  title_->setString(title);
  title_->setPosition(kPad, height - kPad);
  float top = height - kPad - kLineHeight;
  for (const std::string& text : lines) {
    auto l = MyLabel::create(text, 20, Color3B::white());
    l->setAnchorPoint({0, 1});
    l->setPosition(kPad, top);
    addChild(l, 1);
    lines_.push_back(std::move(l));
    top -= kLineHeight;
  }
}

std::string touchInfoBase::titleText() const { return title_->getString(); }

std::vector<std::string> touchInfoBase::lineTexts() const {
  std::vector<std::string> out;
  for (const auto& l : lines_) out.push_back(l->getString());
  return out;
}

std::shared_ptr<monsterInfo> monsterInfo::create() {
  auto tip = make<monsterInfo>();
  // Lays out the bare plate at 220 x 46, so the node has a valid size before the first payload.
  tip->setLines("", {});
  tip->setVisible(false);
  return tip;
}

void monsterInfo::setData(const nlohmann::json& payload) {
  if (!payload.is_object()) {
    logError("monsterInfo: a tooltip payload that is no record; hidden");
    setVisible(false);
    return;
  }
  const auto show = payload.find("isShow");
  // The type test must come before get<bool>, which throws on a value that is not a boolean. A
  // missing flag counts as false.
  if (show == payload.end() || !show->is_boolean() || !show->get<bool>()) {
    setVisible(false);
    return;
  }
  ServerFieldReader r("unit tooltip");
  auto x = r.number(payload, "x", -1e6, 1e6);
  auto y = r.number(payload, "y", -1e6, 1e6);
  auto lvl = r.whole(payload, "lvl", 0, 100000);
  auto star = r.whole(payload, "star", 0, 10);
  r.logFaults();
  // Without a position there is nowhere to show the tooltip. A level or star count without a value
  // costs only its own line.
  if (!x.value || !y.value) {
    setVisible(false);
    return;
  }
  std::string name;
  if (auto n = payload.find("name"); n != payload.end() && n->is_string()) name = n->get<std::string>();
  std::vector<std::string> lines;
  if (lvl.value) lines.push_back(getLangTxt("等级") + " " + std::to_string(*lvl.value));
  if (star.value) lines.push_back(std::to_string(*star.value) + getLangTxt("星"));
  setLines(name, lines);
  Node* parent = getParent();
  const Vec2 world{static_cast<float>(*x.value) + kDx, static_cast<float>(*y.value) + kDy};
  // The payload carries screen coordinates while setPosition works in the parent's space. For x
  // 100 and y 200 the point to convert is (154, 298); without a parent it is used as it is.
  setPosition(parent ? parent->convertToNodeSpace(world) : world);
  setVisible(true);
}

}  // namespace orv::app::priShop
