/*
 * Shows one activity panel at a time and passes the screen's time and marker updates on to it. A
 * selected list entry leads to its data object, then to the factory, which makes the panel on a
 * copy of the template; the result is put into the main area. The layout's widgets are held
 * weakly, since the screen owns them, while the current panel is held strongly until removeContent
 * lets it go.
 */
#include "app/uitab/activity/ActivityContentMain.h"

#include <nlohmann/json.hpp>

#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/uitab/activity/UIActivityController.h"
#include "app/uitab/activity/content/base/ActivityPanelFactory.h"
#include "app/uitab/activity/menu/ActivityMenuItem.h"
#include "base/Log.h"
#include "engine/ui/WidgetHelper.h"

namespace orv::app::activityUi {

using namespace engine;

namespace {

std::weak_ptr<ui::Widget> handleOf(ui::Widget* w) {
  // A null widget gives an empty handle, so a missing layout part later shows up as a failed lock.
  if (!w) return {};
  return std::static_pointer_cast<ui::Widget>(w->ptr());
}

}  // namespace

ActivityContentMain::ActivityContentMain(UIActivityController& controller) : fromClass_(controller) {
  ui::Widget* root = controller.uiWidget();
  ui::Widget* main = root ? ui::seekWidgetByName(root, kMainName) : nullptr;
  ui::Widget* tmpl = root ? ui::seekWidgetByName(root, kTemplateName) : nullptr;
  if (!main) logError("activity screen: the layout has no %s; no panel can be shown", kMainName);
  if (!tmpl) logError("activity screen: the layout has no %s; panels get an empty frame", kTemplateName);
  if (tmpl) tmpl->setVisible(false);
  mainUi_ = handleOf(main);
  contentUi_ = handleOf(tmpl);
}

ActivityContentMain::~ActivityContentMain() = default;

ui::WidgetPtr ActivityContentMain::getContentUi() const {
  auto tmpl = contentUi_.lock();
  if (!tmpl) return nullptr;
  return std::dynamic_pointer_cast<ui::Widget>(tmpl->clone());
}

void ActivityContentMain::onSelectedOneActivity(ActivityMenuItem& entry) {
  // The old panel goes before the checks, so a selection that fails leaves the side empty instead
  // of showing the previous activity.
  removeContent();
  auto main = mainUi_.lock();
  ActivityObjBase* obj = entry.getActDataObj();
  if (!main || !obj || !ActivityM) {
    if (!obj)
      logError("activity screen: type %lld has no activity any more", static_cast<long long>(entry.getActType()));
    return;
  }
  ActivityPanelArgs args;
  args.screen = fromClass_.uiCPtr();
  args.layoutCopy = getContentUi();
  args.dataObj = obj;
  args.activityType = obj->getActivityType();
  ActivityContentPtr panel = makeActivityPanel(ActivityM->classes(), args);
  if (!panel) return;  // logged by the factory: the side stays empty
  panel->setAnchorPoint({0, 0});
  panel->setPosition({0, 0});
  main->addChild(panel);
  content_ = std::move(panel);
  // The new panel gets the time at once and need not wait for the next update.
  content_->doSetCurSeconds(fromClass_.getCurTime());
}

void ActivityContentMain::doSetCurSeconds(int64_t seconds) {
  if (content_) content_->doSetCurSeconds(seconds);
}

void ActivityContentMain::doUpdateMarker(const nlohmann::json& payload) {
  if (content_) content_->doUpdateMarker(payload);
}

void ActivityContentMain::removeContent() {
  if (!content_) return;
  // Forgotten first, so that nothing the panel's exit sets off reaches it.
  ActivityContentPtr panel = std::move(content_);
  // The local pointer keeps the panel alive through its exit and removal, while time and marker
  // updates find nothing to call.
  content_.reset();
  // Exactly one exit, before the removal: a closing screen's panel has left
  // the scene with the screen's layout already.
  if (panel->isRunning()) panel->onExit();
  panel->removeFromParent();
}

// A second call finds no panel and does nothing.
void ActivityContentMain::onExit() { removeContent(); }

}  // namespace orv::app::activityUi
