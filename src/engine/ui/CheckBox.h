/*
 * Joins five pictures and one selected flag to the touch handling of Widget. A finished touch
 * reaches afterTouchHandled, which flips the flag and tells the listener; draw reads the flag and
 * the pictures afresh each time, so no separate refresh is needed.
 */
#pragma once
// A check box: a background picture (another while held, another when not
// bright) and a cross picture shown while selected. A release inside toggles
// the selection and reports it; setSelected reports nothing. Touch is on by
// default.
#include <functional>

#include "engine/ui/TextureRef.h"
#include "engine/ui/Widget.h"

namespace orv::engine::ui {

class CheckBox : public Widget {
 public:
  // Names the state after the toggle.
  enum class EventType { Selected, Unselected };
  using EventListener = std::function<void(CheckBox& sender, EventType type)>;

  CheckBox();
  static std::shared_ptr<CheckBox> create() { return make<CheckBox>(); }
  // Leaves the held and disabled pictures empty, so drawing falls back to the background and cross
  // given here.
  static std::shared_ptr<CheckBox> create(const std::string& background, const std::string& cross,
                                          TextureResType type = TextureResType::Local);
  const char* typeName() const override { return "CheckBox"; }

  void loadTextures(const std::string& background, const std::string& backgroundSelected,
                    const std::string& cross, const std::string& backgroundDisabled,
                    const std::string& crossDisabled, TextureResType type = TextureResType::Local);
  void loadTextureBackGround(const std::string& name, TextureResType type = TextureResType::Local);
  // This picture is shown while the box is held, not while it is selected.
  void loadTextureBackGroundSelected(const std::string& name, TextureResType type = TextureResType::Local);
  void loadTextureFrontCross(const std::string& name, TextureResType type = TextureResType::Local);
  void loadTextureBackGroundDisabled(const std::string& name, TextureResType type = TextureResType::Local);
  void loadTextureFrontCrossDisabled(const std::string& name, TextureResType type = TextureResType::Local);

  void setSelected(bool on) { selected_ = on; }
  bool isSelected() const { return selected_; }
  // There is one listener: a new one replaces the old, and an empty one stops the reports.
  void addEventListener(EventListener l) { listener_ = std::move(l); }

  // Follows the background alone, so it can differ from a content size taken from the cross.
  Size getVirtualRendererSize() const override { return background_.originalSize; }
  void draw(Renderer& r, const DrawState& s) override;

 protected:
  void afterTouchHandled(TouchEventType type) override;
  NodePtr makeEmptyCopy() const override { return make<CheckBox>(); }
  void copyPropertiesTo(Node& copy) const override;

 private:
  TextureRef background_, backgroundSelected_, cross_, backgroundDisabled_, crossDisabled_;
  bool selected_ = false;
  EventListener listener_;
};

using CheckBoxPtr = std::shared_ptr<CheckBox>;

}  // namespace orv::engine::ui
