/*
 * Scrolls a row of coloured text runs from right to left through a clipped strip and hides the
 * strip after the last pass. The setLab overloads and setSysMsg turn their input into runs and end
 * in run(), which replaces the row under way instead of queueing. The passes are actions on the
 * row, whose step callback counts them and sends the row back to the right edge.
 */
#include "app/uitab/common/chat/ScrollFontPanel.h"

#include <cmath>

#include "app/common/LuaDefine.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/ImageView.h"
#include "platform/JsonFields.h"

namespace orv::app {

namespace {
// Marks the marquee action on the row, so that running() can find it.
constexpr int kMarqueeTag = 5851;

// A missing colour is plain and not an error. One unreadable part spoils the whole colour: [255,
// 300, 0] sets `bad` and gives the plain one. `bad` is only ever set here, so the caller clears it
// first.
std::array<int, 3> readColor(const nlohmann::json& run, bool& bad) {
  auto it = run.find("color");
  if (it == run.end()) return ScrollFontPanel::kPlainColor;
  if (!it->is_array() || it->size() != 3) {
    bad = true;
    return ScrollFontPanel::kPlainColor;
  }
  std::array<int, 3> c{};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto v = platform::intValue((*it)[i], 0, 255);
    if (!v) {
      bad = true;
      return ScrollFontPanel::kPlainColor;
    }
    c[i] = static_cast<int>(*v);
  }
  return c;
}
}  // namespace

// The time comes from the text's width alone, rounded up to whole seconds (2.1 becomes 3); the
// distance also takes in the strip, as the row starts beyond its right edge and ends beyond its
// left.
ScrollFontPanel::Pass ScrollFontPanel::passFor(float width) {
  const float w = width > 0 ? width : 0;
  return {std::ceil(static_cast<double>(w) / kSpeed), kWidth + w};
}

std::shared_ptr<ScrollFontPanel> ScrollFontPanel::create() {
  auto panel = engine::make<ScrollFontPanel>();
  panel->init();
  return panel;
}

void ScrollFontPanel::init() {
  setName(typeName());
  setContentSize({kWidth, kHeight});
  setClippingEnabled(true);
  // The plate is a short name plate: stretched by its rounded ends over the
  // whole strip, or it stood as a patch in the strip's middle.
  auto plate = engine::ui::ImageView::create(kPlate);
  plate->setName("marquee_plate");
  plate->setScale9Enabled(true);
  const engine::Size pic = plate->getTexture().size;
  // A picture no larger than its two ends and rims would leave a centre of zero or negative size.
  if (pic.width > 2 * kPlateEnd && pic.height > 2 * kPlateRim)
    plate->setCapInsets({kPlateEnd, kPlateRim, pic.width - 2 * kPlateEnd, pic.height - 2 * kPlateRim});
  plate->setContentSize({kWidth, kHeight});
  plate->setAnchorPoint({0.5f, 0.5f});
  plate->setPosition(kWidth / 2, kHeight / 2);
  // Below the text rows, which are added at the default order.
  addChild(plate, -1);
  // An empty strip is only a coloured bar over whatever lies beneath it.
  setVisible(false);
}

bool ScrollFontPanel::running() const { return row_ && static_cast<bool>(row_->getActionByTag(kMarqueeTag)); }

void ScrollFontPanel::setLab(const std::string& text, int times) {
  run({ChatTextRun{kPlainColor, text, false, std::nullopt}}, times);
}

void ScrollFontPanel::setLab(const std::vector<ChatTextRun>& runs, int times) { run(runs, times); }

void ScrollFontPanel::setLab(const nlohmann::json& text, int times) {
  // Refused input leaves the present row running; an empty list is accepted and clears the strip.
  if (auto runs = readRuns(text)) run(*runs, times);
}

std::optional<std::vector<ChatTextRun>> ScrollFontPanel::readRuns(const nlohmann::json& text) {
  if (text.is_string()) {
    const auto& s = text.get_ref<const std::string&>();
    if (s.size() > kMaxTextBytes) {
      logError("marquee: a text of %zu bytes is over %zu; nothing runs", s.size(), kMaxTextBytes);
      return std::nullopt;
    }
    return std::vector<ChatTextRun>{ChatTextRun{kPlainColor, s, false, std::nullopt}};
  }
  if (!text.is_array()) {
    logError("marquee: a text that is neither a string nor a list of runs; nothing runs");
    return std::nullopt;
  }
  std::vector<ChatTextRun> runs;
  std::size_t bytes = 0, skipped = 0, badColours = 0, dropped = 0;
  for (const auto& raw : text) {
    // Counting goes on past the limit so that the log can tell how many runs were lost.
    if (runs.size() == kMaxRuns) {
      ++dropped;
      continue;
    }
    const auto str = raw.is_object() ? raw.find("str") : raw.end();
    if (!raw.is_object() || str == raw.end() || !str->is_string()) {
      ++skipped;
      continue;
    }
    const auto& s = str->get_ref<const std::string&>();
    // A run that does not fit is dropped whole and uses up nothing: with 10 bytes left, one of 12
    // goes and a following one of 8 stays.
    if (bytes + s.size() > kMaxTextBytes) {
      ++dropped;
      continue;
    }
    bool bad = false;
    ChatTextRun run{readColor(raw, bad), s, false, std::nullopt};
    if (bad) ++badColours;
    bytes += s.size();
    runs.push_back(std::move(run));
  }
  if (skipped) logError("marquee: %zu run(s) without a text skipped", skipped);
  if (badColours) logError("marquee: %zu run(s) with an unreadable colour shown in the plain colour", badColours);
  if (dropped) logError("marquee: %zu run(s) beyond %zu runs or %zu bytes dropped", dropped, kMaxRuns, kMaxTextBytes);
  return runs;
}

void ScrollFontPanel::setSysMsg(const ChatChannelMsg& line) {
  // Only a line later than the last one passes: after 100, lines of 100 or 99 are ignored and 101
  // runs. This keeps a line handed over twice from starting again.
  if (shownSendT_ && line.SendT <= *shownSendT_) return;
  shownSendT_ = line.SendT;
  const int times = line.SysChatType == luaDefine::SC_GetAchieve ? kAchievementPasses : 1;
  if (!line.runs.empty()) run(line.runs, times);
  else if (!line.MsgStr.empty()) setLab(line.MsgStr, times);
}

void ScrollFontPanel::run(const std::vector<ChatTextRun>& runs, int times) {
  if (row_) {
    row_->stopAllActions();
    row_->removeFromParent();
  }
  maxCount_ = times;
  count_ = 0;
  row_ = engine::make<engine::Node>();
  row_->setName("marquee_row");
  float x = 0;
  for (const ChatTextRun& r : runs) {
    if (r.str.empty()) continue;
    auto label = BaseLabel::create();
    label->setFontSize(kFontSize);
    label->setColor({static_cast<uint8_t>(r.color[0]), static_cast<uint8_t>(r.color[1]),
                     static_cast<uint8_t>(r.color[2])});
    label->setString(r.str);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(x, kHeight / 2);
    // The next label starts where this one ends; the final sum is the row's width.
    x += label->getWidth();
    row_->addChild(label);
  }
  rowWidth_ = x;
  row_->setPosition(kWidth, 0);
  addChild(row_);
  const Pass pass = passFor(rowWidth_);
  passSeconds_ = pass.seconds;
  if (times <= 0 || rowWidth_ <= 0) {
    // Leaves the count where a finished marquee would: 3 for two passes, 1 for none.
    count_ += times > 0 ? times + 1 : 1;
    setVisible(false);
    return;
  }
  setVisible(true);
  // Each step finds the panel and the row again: either may be gone.
  std::weak_ptr<engine::Node> weakSelf = ptr();
  std::weak_ptr<engine::Node> weakRow = row_;
  auto step = [weakSelf, weakRow] {
    auto self = std::static_pointer_cast<ScrollFontPanel>(weakSelf.lock());
    auto row = weakRow.lock();
    // A step of a row that has since been replaced must not count towards the new one or move it.
    if (!self || !row || row != self->row_) return;
    ++self->count_;
    row->setPosition(kWidth, 0);
    // Past the last pass the strip has nothing to show.
    if (self->count_ > self->maxCount_) self->setVisible(false);
  };
  // With two passes the order is step, move, step, move, step: the count reaches 3 in the closing
  // step, passes the limit of 2 and hides the strip. MoveTo has a fixed target, so the step has to
  // put the row back before it.
  auto onePass = engine::Sequence::create(engine::CallFunc::create(step),
                                          engine::MoveTo::create(pass.seconds, {-rowWidth_, 0}));
  // The last step is the check that finds every pass run: the text parks.
  auto all = engine::Sequence::create(engine::Repeat::create(std::move(onePass), times),
                                      engine::CallFunc::create(step));
  all->setTag(kMarqueeTag);
  row_->runAction(std::move(all));
}

}  // namespace orv::app
