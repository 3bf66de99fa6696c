#include "app/uitab/costDialongBox/ConfirmDB.h"

#include "app/config/BuildConfig.h"
#include "app/uitab/common/ScreenRef.h"

namespace orv::app {

bool buildLanguageIs(const char* lang) { return config().ORVANE_LANGUAGE == lang; }

ConfirmDB::ConfirmDB(std::function<void()> openFn, std::function<void()> closeFn, std::weak_ptr<UIControl> uiC,
                     std::optional<float> len)
    : baseDB(std::move(openFn), std::move(closeFn), screenRefOf(uiC.lock().get()), len), owner_(std::move(uiC)) {}

void ConfirmDB::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  if (eventType == engine::ui::TouchEventType::Ended) runEvent();
}

}  // namespace orv::app
