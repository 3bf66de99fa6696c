/*
 * Builds one of two warnings, for going back to login or for quitting, and leaves the action to
 * the opener's callback.
 */
#include "app/uitab/costDialongBox/headAttr/HeadAttrReturn.h"

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"

namespace orv::app {

std::shared_ptr<HeadAttrReturn> HeadAttrReturn::create(bool toLogin, std::function<void()> openFn,
                                                       std::function<void()> closeFn, std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<HeadAttrReturn>(std::move(openFn), std::move(closeFn), std::move(uiC));
  // The flag changes the wording alone; the opener must set a callback that matches it.
  if (toLogin) {
    d->addRun(getLangTxt("即将返回"), dbColor::kBody);
    d->addRun(getLangTxt("登录界面"), dbColor::kBlue);
  } else {
    d->addRun(getLangTxt("即将"), dbColor::kBody);
    d->addRun(getLangTxt("退出游戏"), dbColor::kRed);
  }
  d->addRun(langMarks("，") + getLangTxt("是否继续？"), dbColor::kBody);
  d->virtualInit();
  return d;
}

}  // namespace orv::app
