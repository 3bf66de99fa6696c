/*
 * Assembles the text, prices and callbacks of the artifact break-down confirmation. The caller
 * works out cost, refund and rate; nothing is computed or checked here, and OK simply runs the
 * onConfirm it was given. The caller's open and close steps are wrapped so that the shop sounds
 * play even when those steps are null.
 */
#include "app/uitab/heroAttr/heroArtifact/artifactDialogBox.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/AppEvents.h"
#include "app/uitab/common/prompt/textureProp.h"

namespace orv::app {

namespace {

void shopSound(int eff) {
  if (ObjNotificationM) ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", eff}, {"name", "shop"}});
}

}  // namespace

std::shared_ptr<artifactDialogBox> artifactDialogBox::create(int64_t cost, int64_t refund, Decimal rate,
                                                             std::function<void()> onConfirm,
                                                             std::function<void()> onOpen,
                                                             std::function<void()> onClose,
                                                             std::weak_ptr<UIControl> uiC) {
  auto open = [onOpen = std::move(onOpen)] {
    shopSound(kOpenSound);
    if (onOpen) onOpen();
  };
  auto close = [onClose = std::move(onClose)] {
    // The caller's close step runs before the closing sound, the reverse of the order on opening.
    if (onClose) onClose();
    shopSound(kCloseSound);
  };
  auto d = engine::make<artifactDialogBox>(std::move(open), std::move(close), std::move(uiC));
  // The two languages put the stone icon at different places in the sentence, so the runs are
  // built separately instead of translated piece by piece.
  if (buildLanguageIs("en")) {
    d->addRun("You will get ", dbColor::kBody);
    d->addPrice(textureProp::magicStone, std::to_string(refund));
    d->addRun(" in return", dbColor::kBody);
  } else {
    d->addRun(getLangTxt("兵解可获得") + rate.toString() + "%" + getLangTxt("共") + " ", dbColor::kBody);
    d->addPrice(textureProp::magicStone, std::to_string(refund));
  }
  d->addLine(getLangTxt("需要花费") + ": ", dbColor::kBody);
  d->addPrice(textureProp::gold, std::to_string(cost));
  d->addLine(getLangTxt("是否继续？") + getLangTxt("(本神器将还原0级)"), dbColor::kBody);
  d->setEvent(std::move(onConfirm));
  d->virtualInit();
  return d;
}

}  // namespace orv::app
