#pragma once
// The small item icon of reward rows: the goods picture in a rounded frame
// of its quality colour with a count badge and an optional marker. A press
// reports the item (for a tooltip near the finger), a release hides it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/uitab/common/ClipLayout.h"
#include "app/uitab/common/effect/AppearBases.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

struct PropSelection {
  int64_t id = 0;
  engine::Vec2 clickPoint;         // where the touch began
  engine::Node* target = nullptr;  // the icon
  bool hide = false;               // the release: hide the tooltip
};

class PropUI : public BaseButtonUI_CCS {
 public:
  static constexpr float kDefaultWidth = 68;
  using SelectFn = std::function<void(const PropSelection&)>;

  PropUI() = default;
  static std::shared_ptr<PropUI> create() { return engine::make<PropUI>(); }
  const char* typeName() const override { return "PropUI"; }

  // Builds the icon once.
  void setData(int64_t id, std::optional<int64_t> number, std::optional<int> color, SelectFn onSelected,
               std::optional<float> width = std::nullopt);
  void setMarker();
  float getWidth() const { return w_; }
  float getHeight() const { return h_; }

  engine::ui::Widget* picture() const { return picture_.get(); }
  engine::ui::ImageView* frame() const { return frame_.get(); }
  engine::ui::Text* badge() const { return badge_.get(); }
  engine::ui::ImageView* marker() const { return marker_.get(); }

 private:
  void onTouch(engine::ui::Widget& sender, engine::ui::TouchEventType phase);

  int64_t id_ = 0;
  bool built_ = false;
  float width_ = kDefaultWidth, w_ = 0, h_ = 0;
  SelectFn selected_;
  std::shared_ptr<engine::ui::Widget> picture_;
  std::shared_ptr<engine::ui::ImageView> frame_, marker_, strip_;
  std::shared_ptr<engine::ui::Text> badge_;
};

}  // namespace orv::app
