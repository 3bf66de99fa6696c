/*
 * Fills a confirm dialog with the rename's price and hands the caller's callback to it. The dialog
 * itself charges nothing; what confirming does is up to onConfirm.
 */
#include "app/uitab/headAttr/editBox/changeNameDialogBox.h"

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/AppEvents.h"
#include "app/uitab/common/prompt/textureProp.h"

namespace orv::app {

namespace {
// Passed to the dialog as its close hook, and silent when there is no notification centre.
void renameClosingSound() {
  if (ObjNotificationM) ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", 302}, {"name", "headAttr"}});
}
}  // namespace

std::shared_ptr<changeNameDialogBox> changeNameDialogBox::create(int64_t price, std::function<void()> onConfirm,
                                                                 std::weak_ptr<UIControl> uiC) {
  if (ObjNotificationM) ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", 201}, {"name", "headAttr"}});
  // The close hook runs for every button; the confirm's own work runs first.
  auto d = engine::make<changeNameDialogBox>(nullptr, renameClosingSound, std::move(uiC));
  // Kept beside the drawn text so that price() can report the number.
  d->price_ = price;
  d->addRun(getLangTxt("本次修改昵称"), dbColor::kBody);
  d->addLine(getLangTxt("需要花费") + ":", dbColor::kBody, 40.0f);
  d->addPrice(textureProp::gold, std::to_string(price), true);
  d->addLine(getLangTxt("是否继续？"), dbColor::kBody, 40.0f);
  d->setEvent(std::move(onConfirm));
  // Comes last, once the text, the price and the confirm callback are all in place.
  d->virtualInit();
  return d;
}

}  // namespace orv::app
