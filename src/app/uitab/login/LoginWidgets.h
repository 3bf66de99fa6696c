#pragma once
// Small pieces every login panel uses: loading its layout, finding its
// widgets (a missing one is logged and stood in for, so a damaged layout
// leaves a usable panel), the pop-in and shrink animations, and the outlined
// titles on buttons.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/common/LangM.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetHelper.h"

namespace orv::app::login {

// The layout of a login panel; an empty layout of `fallback` size (logged)
// when the file cannot be loaded.
engine::ui::WidgetPtr loadPanelLayout(const std::string& path, engine::Size fallback);

// The widget `name` of type T under `root`; when there is none (or it is of
// another type) one is made, added to `root` and logged, so the panel goes on.
template <typename T>
std::shared_ptr<T> part(engine::Node& root, std::string_view name) {
  if (auto* w = engine::ui::seekWidgetByName(&root, name))
    if (auto t = std::dynamic_pointer_cast<T>(w->ptr())) return t;
  logError("login: the layout of %s has no %.*s; a blank one stands in", root.getName().c_str(),
           static_cast<int>(name.size()), name.data());
  auto made = engine::make<T>();
  made->setName(std::string(name));
  root.addChild(made);
  return made;
}

// A label's text, size, colour and place (the rest as the factory makes it).
LabelParams labelAt(std::string text, float size, engine::Color3B color, float x, float y);

// Grows from 0.1 to 1.1 in 0.2 s and settles at 1 in 0.1 s.
void popIn(engine::Node& node);
// Shrinks to 0 in `seconds`, then runs `then` (while the node lives).
void shrinkThen(engine::Node& node, double seconds, std::function<void()> then);
// An outlined title centred on a button, above its picture.
std::shared_ptr<engine::ui::Text> putTitle(engine::Node& button, const std::string& sourceText, float size,
                                           engine::Color3B color = {255, 255, 255}, int zOrder = 1);
// A plain label centred at (x, y) of `parent`, looked up.
std::shared_ptr<engine::ui::Text> putLabel(engine::Node& parent, const std::string& sourceText, float size,
                                           engine::Vec2 at, engine::Color3B color = {255, 255, 255});
// Sets a text widget of a layout, looked up.
void setLayoutText(engine::Node& root, std::string_view name, const std::string& sourceText);
// The release handler of a widget; the widget takes touches.
void onRelease(engine::ui::Widget& widget, std::function<void()> fn);

}  // namespace orv::app::login
