#include "app/uitab/common/chat/ScrollFontPanel.h"

#include <cmath>

#include "app/common/LuaDefine.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "engine/actions/Actions.h"

namespace orv::app {

namespace {
constexpr int kMarqueeTag = 5851;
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
}

bool ScrollFontPanel::running() const { return row_ && static_cast<bool>(row_->getActionByTag(kMarqueeTag)); }

void ScrollFontPanel::setSysMsg(const ChatChannelMsg& line) {
  if (shownSendT_ && line.SendT <= *shownSendT_) return;
  shownSendT_ = line.SendT;
  if (row_) row_->removeFromParent();
  row_ = engine::make<engine::Node>();
  row_->setName("marquee_row");
  float x = 0;
  for (const ChatTextRun& run : line.runs) {
    if (run.str.empty()) continue;
    auto label = BaseLabel::create();
    label->setFontSize(kFontSize);
    label->setColor({static_cast<uint8_t>(run.color[0]), static_cast<uint8_t>(run.color[1]),
                     static_cast<uint8_t>(run.color[2])});
    label->setString(run.str);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(x, kHeight / 2);
    x += label->getWidth();
    row_->addChild(label);
  }
  rowWidth_ = x;
  addChild(row_);
  passSeconds_ = std::ceil(rowWidth_ / kSpeed);
  passes_ = line.SysChatType == luaDefine::SC_GetAchieve ? kAchievementPasses : 1;
  engine::Node* row = row_.get();  // the actions belong to the row
  const float travel = kWidth + rowWidth_;
  auto pass = engine::Sequence::create(engine::CallFunc::create([row] { row->setPosition(kWidth, 0); }),
                                       engine::MoveBy::create(passSeconds_, {-travel, 0}));
  auto run = engine::Sequence::create(engine::Repeat::create(std::move(pass), passes_),
                                      engine::CallFunc::create([row] { row->setVisible(false); }));
  run->setTag(kMarqueeTag);
  row_->setPosition(kWidth, 0);
  row_->runAction(std::move(run));
}

}  // namespace orv::app
