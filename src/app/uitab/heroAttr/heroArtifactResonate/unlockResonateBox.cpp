/*
 * Builds the confirmation text for the two kinds of unlock and hands the confirm callback to the
 * base dialog. create does all the work in a fixed order: construct with a width for the language,
 * store options and callback, add the coloured text runs, then call virtualInit.
 */
#include "app/uitab/heroAttr/heroArtifactResonate/unlockResonateBox.h"

#include <algorithm>
#include <utility>

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/heroAttr/heroArtifactResonate/ResonateText.h"

namespace orv::app {

std::shared_ptr<unlockResonateBox> unlockResonateBox::create(std::function<void()> onOpen,
                                                             std::function<void()> onClose,
                                                             std::weak_ptr<UIControl> uiC,
                                                             std::function<void()> onConfirm, Options options) {
  const std::string& lang = config().ORVANE_LANGUAGE;
  // An unset language counts as Chinese. Other languages pass kEnglishLen as the length; Chinese
  // passes none and leaves it to the base.
  const bool chinese = lang.empty() || lang == "cn";
  auto d = engine::make<unlockResonateBox>(std::move(onOpen), std::move(onClose), std::move(uiC),
                                           chinese ? std::nullopt : std::optional<float>(kEnglishLen));
  d->options_ = options;
  d->setEvent(std::move(onConfirm));
  // Any type other than kCeilingRaise gets the grid unlock text.
  if (options.dialogType == kCeilingRaise) {
    // The step opens awakening rank `data`: star 5 + data.
    const std::string rank = resonate::starName(5 + std::clamp(options.data, 1, 5));
    // The sentences are split apart by language because the coloured rank sits in a different
    // place: it closes a line in Chinese, while in English ". Continue?" follows it. Step 3 gives
    // star 8; a step of 0 is clamped to 1 and gives star 6.
    if (chinese) {
      d->addRun(getLangTxt("解锁可提升共鸣英雄星级上限"), dbColor::kBody);
      d->addLine(getLangTxt("可附加神器属性至 "), dbColor::kBody, 40.0f);
      d->addRun(rank, dbColor::kCyan);
      d->addLine(getLangTxt("是否继续?"), dbColor::kBody, 40.0f);
    } else {
      d->addRun("By unlocking your hero can have ", dbColor::kBody);
      d->addLine("more stars from resonance and its artifact", dbColor::kBody, 40.0f);
      d->addLine("can upgrade to ", dbColor::kBody, 40.0f);
      d->addRun(rank, dbColor::kCyan);
      d->addRun(". Continue?", dbColor::kBody);
    }
  } else {
    d->addRun(getLangTxt("此共鸣位置 解锁条件 已满足"), dbColor::kBody);
    d->addLine(getLangTxt("可以激活共鸣属性"), dbColor::kBody, 40.0f);
    d->addLine(getLangTxt("是否继续?"), dbColor::kBody, 40.0f);
  }
  // Comes last, when the text and the callback are in place.
  d->virtualInit();
  return d;
}

}  // namespace orv::app
