/*
 * Makes the pieces login panels are put together from. Source texts pass through getLangTxt before
 * they reach a label or a layout's text widget, while labelAt takes its text as final. The
 * animations run as actions on the node itself.
 */
#include "app/uitab/login/LoginWidgets.h"

#include "app/uitab/common/text/MyLabel.h"
#include "app/config/BuildConfig.h"
#include "engine/actions/Actions.h"
#include "engine/ui/LayoutLoader.h"

namespace orv::app::login {

engine::ui::WidgetPtr loadPanelLayout(const std::string& path, engine::Size fallback) {
  if (auto w = engine::ui::loadLayout(path)) return w;
  logError("login: %s cannot be loaded; an empty panel stands in", path.c_str());
  // Named after the path, so that part(), which logs its root's name, tells which layout lacks the
  // widgets.
  auto blank = engine::ui::Layout::create();
  blank->setName(path);
  blank->setContentSize(fallback);
  return blank;
}

LabelParams labelAt(std::string text, float size, engine::Color3B color, float x, float y) {
  LabelParams p;
  p.text = std::move(text);
  p.size = size;
  p.color = color;
  p.x = x;
  p.y = y;
  return p;
}

void popIn(engine::Node& node) {
  node.setScale(0.1f);
  node.runAction(engine::Sequence::create(engine::ScaleTo::create(0.2, 1.1f), engine::ScaleTo::create(0.1, 1.0f)));
}

// An empty `then` is allowed; the node just shrinks.
void shrinkThen(engine::Node& node, double seconds, std::function<void()> then) {
  node.runAction(engine::Sequence::create(engine::ScaleTo::create(seconds, 0.0f), engine::CallFunc::create([then] {
    if (then) then();
  })));
}

std::shared_ptr<engine::ui::Text> putTitle(engine::Node& button, const std::string& sourceText, float size,
                                           engine::Color3B color, int zOrder) {
  // Read once: a 120 by 40 button gets its title at (60, 20), and a later resize does not move it.
  engine::Size s = button.getContentSize();
  auto title = MyLabel::newOutline(
      labelAt(getLangTxt(sourceText), size, color, s.width / 2, s.height / 2));
  title->setName("title");
  button.addChild(title, zOrder);
  return title;
}

std::shared_ptr<engine::ui::Text> putLabel(engine::Node& parent, const std::string& sourceText, float size,
                                           engine::Vec2 at, engine::Color3B color) {
  auto label = MyLabel::create(labelAt(getLangTxt(sourceText), size, color, at.x, at.y));
  parent.addChild(label);
  return label;
}

void setLayoutText(engine::Node& root, std::string_view name, const std::string& sourceText) {
  // part() never returns null, so the result is used unchecked.
  part<engine::ui::Text>(root, name)->setString(getLangTxt(sourceText));
}

void onRelease(engine::ui::Widget& widget, std::function<void()> fn) {
  widget.setTouchEnabled(true);
  // The listener keeps its own copy of fn, so whatever fn captures lives as long as the listener.
  // A touch that ends in any other event type does not run it.
  widget.addTouchEventListener([fn](engine::ui::Widget&, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::Ended && fn) fn();
  });
}

}  // namespace orv::app::login
