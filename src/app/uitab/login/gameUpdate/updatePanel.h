#pragma once
// The update notice: a full-screen veil that takes every touch, and the
// layout "updatePanel.json" centred on it with its title "版本更新公告" and an
// empty list "lab_listview" for the notice's lines. A touch that ends on the
// veil enables the widget that opened it again and removes the panel.
#include <memory>
#include <string>

#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class updatePanel : public engine::ui::Layout {
 public:
  static constexpr const char* kLayout = "res/uitab/uiLogin/updatePanel.json";

  const char* typeName() const override { return "updatePanel"; }
  // `owner` is enabled again when the panel closes (none: nothing to enable).
  static std::shared_ptr<updatePanel> create(const std::shared_ptr<engine::ui::Widget>& owner);

  engine::ui::Text& title() { return *title_; }
  engine::ui::ListView& labLv() { return *labLv_; }
  void close();

 private:
  void build();

  std::weak_ptr<engine::ui::Widget> super_;
  engine::ui::WidgetPtr bg_;
  std::shared_ptr<engine::ui::Text> title_;
  std::shared_ptr<engine::ui::ListView> labLv_;
};

}  // namespace orv::app
