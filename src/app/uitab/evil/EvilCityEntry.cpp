/*
 * Builds the city's invasion button and ties its visibility to the number of invasions in the
 * model. A plain click and the guide's click both end in MenuM's clickEvil(), and EVIL_ICON_SHOW
 * only triggers a fresh look at the model.
 */
#include "app/uitab/evil/EvilCityEntry.h"

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/EvilEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/evil/EvilM.h"

namespace orv::app::evilUi {

namespace {
constexpr const char* kEvilEntryPicture = "res/common/texture/button/btn_1.png";
}  // namespace

std::shared_ptr<EvilCityEntry> EvilCityEntry::create() {
  auto b = engine::make<EvilCityEntry>();
  // Kept out of the constructor because init() calls shared_from_this(), which needs a shared_ptr
  // to own the button already.
  b->init();
  return b;
}

void EvilCityEntry::init() {
  loadTextureNormal(kEvilEntryPicture);
  setName(kName);
  ignoreContentAdaptWithSize(false);
  setContentSize({kWidth, kHeight});
  setAnchorPoint({0.5f, 0.5f});
  setTitleText(getLangTxt("恶魔入侵"));
  setTitleFontSize(22);
  addClickEventListener([](engine::ui::Widget&) {
    if (MenuM) MenuM->clickEvil();
  });
  // The invasion's guide leads from here; its name stays the button's own.
  if (GuideM)
    GuideM->regGuidNodeClickEvent(shared_from_this(), kName, [](engine::Node&, engine::ui::TouchEventType phase, int) {
      if (phase != engine::ui::TouchEventType::Ended) return false;
      if (MenuM) MenuM->clickEvil();
      return true;
    });
  // The listener holds the button weakly, so the registration does not keep it alive.
  std::weak_ptr<EvilCityEntry> weak = std::static_pointer_cast<EvilCityEntry>(shared_from_this());
  if (ObjNotificationM)
    ObjNotificationM->addEventListener(
        EVIL_ICON_SHOW,
        [weak](EventData*) {
          if (auto self = weak.lock()) self->refresh();
        },
        std::nullopt, this);
  // Sets the starting visibility, which would otherwise wait for the first event.
  refresh();
}

// A missing model counts as no invasion and hides the button.
void EvilCityEntry::refresh() { setVisible(EvilM && EvilM->evilsNum() > 0); }

}  // namespace orv::app::evilUi
