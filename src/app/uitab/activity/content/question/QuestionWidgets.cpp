/*
 * Finds named widgets and sets label text and colour for the quiz views, without state of its own.
 */
#include "app/uitab/activity/content/question/QuestionWidgets.h"

#include "base/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/WidgetHelper.h"

namespace orv::app::activityUi {

using namespace engine;

ui::Widget* quizPart(ui::Widget* root, std::string_view name) {
  if (ui::Widget* w = ui::seekWidgetByName(root, name)) return w;
  logError("quiz panel: the layout has no %.*s", static_cast<int>(name.size()), name.data());
  auto stand = ui::Layout::create();
  stand->setName(std::string(name));
  root->addChild(stand);
  return stand.get();
}

void setQuizLabel(ui::Text& label, const std::string& text, Color3B color) {
  label.setString(text);
  label.setTextColor({color.r, color.g, color.b, 255});
}

}  // namespace orv::app::activityUi
