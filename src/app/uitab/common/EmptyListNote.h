#pragma once
// The line a list shows while it lists nothing, saying why ("No friends
// yet"), with the empty-list picture above it where the list has room. It
// stands on the list itself, beside its scrolling content, so it stays in the
// middle of the list's box whatever the list scrolled to, and it hides with
// the list. It is built the first time the list is empty; a list that always
// has rows costs nothing.
#include <memory>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class EmptyListNote {
 public:
  static constexpr const char* kPicture = "res/common/texture/decorate/remind_1.png";
  static constexpr float kTextSize = 22, kInset = 20, kPictureGap = 8;
  static constexpr engine::Color3B kColor{180, 179, 184};

  EmptyListNote() = default;
  // `text` is shown as given: look it up in the text table first.
  explicit EmptyListNote(std::string text) : text_(std::move(text)) {}
  // With a picture of the list's own kind (the mailbox's envelope).
  EmptyListNote(std::string text, std::string picture) : text_(std::move(text)), picturePath_(std::move(picture)) {}

  // Changes the words (a list whose tabs say different things); a shown line
  // takes them at once.
  void setText(std::string text);
  // Shows the note on `list` while `empty`, hides it otherwise.
  void show(engine::ui::ScrollView& list, bool empty);
  // Shows it while the list view holds no item.
  void update(engine::ui::ListView& list) { show(list, list.getItems().empty()); }

  // The line, once one was built.
  engine::ui::Text* line() const { return line_.get(); }
  engine::ui::ImageView* picture() const { return picture_.get(); }
  // Whether the note is up (built and visible).
  bool shown() const;

 private:
  void build(engine::ui::ScrollView& list);
  void layOut(engine::ui::ScrollView& list);

  std::string text_;
  std::string picturePath_ = kPicture;
  std::weak_ptr<engine::ui::ScrollView> list_;
  std::weak_ptr<engine::Node> holder_;
  std::shared_ptr<engine::ui::Text> line_;
  std::shared_ptr<engine::ui::ImageView> picture_;
};

}  // namespace orv::app
