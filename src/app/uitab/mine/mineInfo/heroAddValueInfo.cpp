/*
 * Draws bonus lines as coloured text pieces on a background that grows with them. segmentsOf() is
 * the one source of the pieces, so measuring, drawing and the plain text agree. A caller first
 * passes the lines to setWidth() and then adds them, because an added line is placed from the
 * width known at that moment and is not moved later.
 */
#include "app/uitab/mine/mineInfo/heroAddValueInfo.h"

#include <algorithm>
#include <utility>

#include "app/common/LangM.h"
#include "app/props/core/LangPair.h"
#include "engine/ui/Text.h"

namespace orv::app::mineUi {

using namespace engine;

namespace {

constexpr float kFontSize = 20;
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kMagenta{255, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kYellow{255, 255, 0, 255};

struct Segment {
  std::string text;
  Color4B color;
};

// English leaves the nickname out and shows the hero alone. An AddValue of 15 ends the line with "
// +15%".
std::vector<Segment> segmentsOf(const heroAddValueInfo::Line& line) {
  const std::string bonus = " +" + std::to_string(line.AddValue) + "%";
  if (props::languageIsEnglish())
    return {{line.Heroname, kMagenta}, {": " + getLangTxt("产量"), kWhite}, {bonus, kYellow}};
  return {{line.Nickname, kGreen},
          {getLangTxt("的"), kWhite},
          {line.Heroname, kMagenta},
          {getLangTxt("产量"), kWhite},
          {bonus, kYellow}};
}

}  // namespace

heroAddValueInfo::heroAddValueInfo() = default;

std::shared_ptr<heroAddValueInfo> heroAddValueInfo::create() {
  auto p = make<heroAddValueInfo>();
  p->setAnchorPoint({0.5f, 0});
  p->bg_ = ui::ImageView::create(kBackground);
  p->bg_->setScale9Enabled(true);
  p->bg_->setAnchorPoint({0, 0});
  p->addChild(p->bg_, -1);
  p->resize();
  return p;
}

std::string heroAddValueInfo::lineText(const Line& line) {
  std::string out;
  for (const Segment& s : segmentsOf(line)) out += s.text;
  return out;
}

void heroAddValueInfo::setWidth(const Line& line) {
  float w = 0;
  auto probe = ui::Text::create("", "", kFontSize);
  for (const Segment& s : segmentsOf(line)) w += probe->measure(s.text);
  // The width only grows until clear(): a line measuring 180 gives 185, and a later one of 100
  // leaves it at 185.
  width_ = std::max(width_, w + kWidthPad);
  resize();
}

void heroAddValueInfo::addHeroAddValueInfo(const Line& line) {
  // Right-aligned: the segments are laid from the right edge leftwards.
  std::vector<Segment> segs = segmentsOf(line);
  float right = width_;
  // Pieces are placed last to first, each anchored at its right edge. At width 185 a bonus 50 wide
  // ends at 185, and the piece before it ends at 135.
  for (auto it = segs.rbegin(); it != segs.rend(); ++it) {
    auto t = ui::Text::create(it->text, "", kFontSize);
    t->setTextColor(it->color);
    t->setAnchorPoint({1, 0});
    t->setPosition(right, nextY_);
    t->setName("addValueLine");
    addChild(t, 1);
    right -= t->measure(it->text);
  }
  texts_.push_back(lineText(line));
  ++lines_;
  // Lines stack upwards at heights 2, 30, 58, while the panel is 28 high per line.
  nextY_ += kLineHeight;
  resize();
}

void heroAddValueInfo::clear() {
  // Removing a child changes the list being walked, so the loop runs over a copy. The name keeps
  // the background out of the removal and must match the one given when a line is added.
  for (const auto& c : std::vector<NodePtr>(getChildren()))
    if (c->getName() == "addValueLine") c->removeFromParent();
  lines_ = 0;
  nextY_ = kFirstLineY;
  width_ = 0;
  texts_.clear();
  resize();
}

void heroAddValueInfo::resize() {
  const Size size{width_, kLineHeight * static_cast<float>(lines_)};
  setContentSize(size);
  if (bg_) bg_->setContentSize(size);
}

}  // namespace orv::app::mineUi
