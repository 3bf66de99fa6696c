#include "app/uitab/common/EmptyListNote.h"

#include <algorithm>

#include "app/uitab/common/text/MyLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

using namespace engine;

void EmptyListNote::setText(std::string text) {
  text_ = std::move(text);
  if (line_) line_->setString(text_);
}

bool EmptyListNote::shown() const {
  auto holder = holder_.lock();
  return holder && holder->isVisible();
}

void EmptyListNote::show(ui::ScrollView& list, bool empty) {
  auto holder = holder_.lock();
  if (holder && list_.lock().get() != &list) {
    // Another list took the note: the old list keeps no stale line.
    holder->removeFromParent();
    holder.reset();
  }
  if (!empty) {
    if (holder) holder->setVisible(false);
    return;
  }
  if (!holder) build(list);
  layOut(list);
}

void EmptyListNote::build(ui::ScrollView& list) {
  auto box = ui::Layout::create();
  LabelParams p;
  p.text = text_;
  p.size = kTextSize;
  p.color = kColor;
  line_ = MyLabel::create(p);
  line_->setTextHorizontalAlignment(ui::TextHAlignment::Center);
  picture_ = ui::ImageView::create(picturePath_);
  // Placed by its middle, as the line is: the layout below centres both.
  picture_->setAnchorPoint({0.5f, 0.5f});
  box->addChild(picture_);
  box->addChild(line_);
  // On the list, beside (not in) its scrolling content, so it neither scrolls
  // nor counts as an item.
  list.addChild(box, 1);
  list_ = std::static_pointer_cast<ui::ScrollView>(list.shared_from_this());
  holder_ = box;
}

// Laid out again each time it shows: lists change their size with what
// stands beside them.
void EmptyListNote::layOut(ui::ScrollView& list) {
  auto holder = holder_.lock();
  if (!holder) return;
  const Size s = list.getContentSize();
  holder->setContentSize(s);
  holder->setVisible(true);
  line_->setMaxLineWidth(std::max(1.0f, s.width - 2 * kInset));
  const float lineH = line_->getContentSize().height;
  const Size pic = picture_->getContentSize();
  // A short or narrow list (a side panel, a strip of recommendations) shows
  // the line alone: the picture would stand over its edges.
  const bool withPicture = pic.width <= s.width && pic.height + kPictureGap + lineH <= s.height;
  picture_->setVisible(withPicture);
  if (withPicture) {
    const float top = (s.height + pic.height + kPictureGap + lineH) / 2;
    picture_->setPosition(s.width / 2, top - pic.height / 2);
    line_->setPosition(s.width / 2, top - pic.height - kPictureGap - lineH / 2);
  } else {
    line_->setPosition(s.width / 2, s.height / 2);
  }
}

}  // namespace orv::app
