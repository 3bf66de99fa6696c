#pragma once
// A text field of a fixed size on a nine-slice background picture, with its
// text inset from the left and right edges (the login and chat input boxes).
#include "engine/ui/TextField.h"
#include "engine/ui/TextureRef.h"

namespace orv::engine::ui {

class EditBox : public TextField {
 public:
  static constexpr float kTextInset = 5;

  EditBox() = default;
  static std::shared_ptr<EditBox> create(Size size, const std::string& background = "",
                                         TextureResType type = TextureResType::Local);
  const char* typeName() const override { return "EditBox"; }

  void setBackground(const std::string& name, TextureResType type = TextureResType::Local);
  const TextureRef& getBackground() const { return background_; }
  void setBackgroundCapInsets(const CapInsets& c) { insets_ = c; }
  CapInsets getBackgroundCapInsets() const { return insets_; }

  void draw(Renderer& r, const DrawState& s) override;

 protected:
  Rect textArea() const override;
  NodePtr makeEmptyCopy() const override { return make<EditBox>(); }
  void copyPropertiesTo(Node& copy) const override;

 private:
  TextureRef background_;
  CapInsets insets_;
};

using EditBoxPtr = std::shared_ptr<EditBox>;

}  // namespace orv::engine::ui
