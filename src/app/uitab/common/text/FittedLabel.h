#pragma once
// A label that a layout node fits tightly around (the node's size is always
// the label's), so its size can be used for placing other things. It can wrap
// at a maximum width (English between words, Chinese anywhere) and show a
// small goods-kind picture in front of an item name. The node is centred.
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/text/MyLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

// The goods-kind picture of a goods id: shards, boxes and scrolls have one.
std::optional<std::string> goodsKindPicture(int64_t goodsId);
// A goods name up to its first bracket, plain or full-width (the whole name
// when it has none): what a label shows after a kind picture.
std::string nameBeforeBracket(const std::string& name);

// The English wrap: a line feed where the summed width of the bytes reaches
// `maxWidth`; a word that reaches it moves to the next line, unless it alone
// is wider than the width. `byteWidth` gives the width of one byte drawn
// alone. A line never ends inside a multi-byte character. Never reads past
// the end of the text.
std::string wrapEnglish(std::string_view text, float maxWidth, const std::function<float(unsigned char)>& byteWidth);

class specialLabel : public engine::ui::Layout {
 public:
  static constexpr float kIconScale = 0.6f;

  explicit specialLabel(LabelParams params);
  static std::shared_ptr<specialLabel> create(LabelParams params = {});
  const char* typeName() const override { return "specialLabel"; }

  void setString(const std::string& text);
  const std::string& getString() const { return lab_->getString(); }
  void setMaxLineWidth(float width);
  void enableShadow(engine::Color4B color, engine::Vec2 offset);
  void enableOutline(engine::Color4B color, float width);
  // A goods-kind picture in front of the text (a missing id counts as 0).
  void setIcon(std::optional<int64_t> goodsID);
  void refreshLabel();
  // With an icon: moves left by half the icon's drawn width.
  void setCenter();
  // The English wrap at the maximum width.
  void setNewline();
  float getWidth() const { return getContentSize().width; }
  float getHeight() const { return getContentSize().height; }

  engine::ui::Text& lab() { return *lab_; }
  engine::ui::ImageView* icon() const { return icon_.get(); }

 private:
  std::shared_ptr<engine::ui::Text> lab_;
  bool newLine_ = false;
  float maxLineWidth_ = 0;
  std::shared_ptr<engine::ui::ImageView> icon_;
  std::optional<engine::Vec2> initPos_;
};

}  // namespace orv::app
