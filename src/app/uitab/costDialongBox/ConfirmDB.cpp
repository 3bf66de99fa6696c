/*
 * Gives the confirmation dialogs their shared behaviour: a release on OK runs the stored callback,
 * and a helper writes the closing lines of a purchase dialog.
 */
#include "app/uitab/costDialongBox/ConfirmDB.h"

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/common/ScreenRef.h"

namespace orv::app {

// Compares the whole string, so an empty build language does not match "cn".
bool buildLanguageIs(const char* lang) { return config().ORVANE_LANGUAGE == lang; }

// The base is initialised before owner_, so uiC is still filled when it is locked here; the move
// empties it afterwards.
ConfirmDB::ConfirmDB(std::function<void()> openFn, std::function<void()> closeFn, std::weak_ptr<UIControl> uiC,
                     std::optional<float> len)
    : baseDB(std::move(openFn), std::move(closeFn), screenRefOf(uiC.lock().get()), len), owner_(std::move(uiC)) {}

void ConfirmDB::addBoughtToday(const std::string& count, engine::Color3B body) {
  addLine(getLangTxt("是否继续？"), body, 40.0f);
  addRun(langMarks("（") + getLangTxt("本日已经购买"), body);
  addRun(count, dbColor::kRed);
  addRun(getLangTxt("次）"), body);
}

void ConfirmDB::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  if (eventType == engine::ui::TouchEventType::Ended) runEvent();
}

}  // namespace orv::app
