/*
 * Covers the view between two fights of a series with a dimmed layer: the fight's number at the
 * top, its win or loss mark in the middle and, if another fight follows, an announcement at the
 * bottom. Everything is built in the constructor.
 */
#include "app/uitab/battleSettlement/UIWushuangMidSellementController.h"

#include <string>

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/battleSettlement/pieces/SettleLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "engine/core/Director.h"

namespace orv::app {

using namespace engine;

namespace {
constexpr float kMidTitleSize = 40;
constexpr float kMidLineSize = 28;
constexpr float kMidMargin = 90;
}  // namespace

// Also supplies the row labels of the sky arena's final screen, so a change of wording shows there
// too.
std::string UIWushuangMidSellementController::fightTitle(int64_t n) {
  return getLangTxt("第 ") + std::to_string(n) + getLangTxt(" 场");
}

// The base needs a size at once, so a fixed one is used when no Director is running.
UIWushuangMidSellementController::UIWushuangMidSellementController(int result, int64_t fightNo, int64_t fightCount)
    : LayerColor(Color4B{0, 0, 0, kDim}, Director::current() ? Director::current()->getVisibleSize() : Size{1136, 640}) {
  const Size s = getContentSize();
  title_ = MyLabel::create(settleLabelParams(fightTitle(fightNo), kMidTitleSize));
  title_->setPosition(s.width / 2, s.height - kMidMargin);
  addChild(title_, 1);
  // A count of 0 does not limit the announcement. With a count of 3, fight 2 announces fight 3 and
  // fight 3 announces nothing.
  if (fightCount == 0 || fightNo < fightCount) {
    const std::string text = config().ORVANE_LANGUAGE == "en"
                                 ? fightTitle(fightNo + 1) + " is about to begin"
                                 : "即将开始第 " + std::to_string(fightNo + 1) + " 场";
    next_ = MyLabel::create(settleLabelParams(text, kMidLineSize, Color3B{255, 255, 0}));
    next_->setPosition(s.width / 2, kMidMargin);
    addChild(next_, 1);
  }
  // Only a result of 1 shows the won mark; every other value shows the lost one.
  mark_ = SeriesFightMark::create(result == 1);
  mark_->setPosition(s.width / 2, s.height / 2);
  addChild(mark_, 1);
}

std::shared_ptr<UIWushuangMidSellementController> UIWushuangMidSellementController::create(int result, int64_t fightNo,
                                                                                           int64_t fightCount) {
  return make<UIWushuangMidSellementController>(result, fightNo, fightCount);
}

}  // namespace orv::app
