/*
 * Keeps the typed string and editing state of an input line and shows them through one inner Text
 * label. Every change to text, style or size ends in refresh(), which reloads the label and places
 * it in textArea(). Keyboard input arrives from the director only while this field is its text
 * input focus, and editing_ is kept in step with that focus. Listeners are called after the state
 * has been updated, since they may change or release the field.
 */
#include "engine/ui/TextField.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/probe/DrawProbe.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextWrap.h"

namespace orv::engine::ui {
namespace {
// Null when there is no current director, so callers check it.
Director* director() { return Director::current(); }
}  // namespace

TextField::TextField() : label_(Text::create()) {
  setTouchEnabled(true);
  // Anchored at the middle of its left edge, so refresh() places the label by its left x and the
  // area's centre line.
  label_->setAnchorPoint({0, 0.5f});
  // While the constructor runs, textArea() resolves to this class's version; an override counts
  // from the next refresh().
  refresh();
}

TextField::~TextField() {
  // The director was given a plain pointer to this object, so the focus must be dropped before the
  // field goes away, but only if it is still this field's.
  if (Director* d = director(); d && d->getTextInputFocus() == static_cast<TextInputSink*>(this))
    d->setTextInputFocus(nullptr);
}

std::shared_ptr<TextField> TextField::create(const std::string& placeholder, const std::string& font, float size) {
  auto f = make<TextField>();
  f->font_ = font;
  f->fontSize_ = size;
  f->setPlaceHolder(placeholder);
  return f;
}

void TextField::setText(const std::string& text) {
  text_ = maxLength_ > 0 ? std::string(firstCodePoints(text, maxLength_)) : text;
  refresh();
}

std::string TextField::getDisplayedText() const {
  if (text_.empty()) return placeholder_;
  if (!password_) return text_;
  std::string dots;
  for (size_t i = 0, n = countCodePoints(text_); i < n; ++i) dots += kPasswordDot;
  return dots;
}

void TextField::setPlaceHolder(const std::string& text) {
  placeholder_ = text;
  refresh();
}

void TextField::setPlaceHolderColor(Color4B c) {
  placeholderColor_ = c;
  refresh();
}

void TextField::setPlaceHolderFontSize(float size) {
  placeholderFontSize_ = size;
  refresh();
}

void TextField::setTextColor(Color4B c) {
  textColor_ = c;
  refresh();
}

void TextField::setFontName(const std::string& font) {
  font_ = font;
  refresh();
}

void TextField::setFontSize(float size) {
  fontSize_ = size;
  refresh();
}

void TextField::setMaxLength(size_t characters) {
  maxLength_ = characters;
  // Text already short enough is left as it is, and 0 lifts the limit without touching it.
  if (maxLength_ > 0 && countCodePoints(text_) > maxLength_) setText(text_);
}

void TextField::setPasswordEnabled(bool on) {
  password_ = on;
  refresh();
}

void TextField::setTextHorizontalAlignment(TextHAlignment a) {
  hAlign_ = a;
  refresh();
}

Rect TextField::textArea() const {
  Size s = getContentSize();
  return Rect(0, 0, s.width, s.height);
}

void TextField::refresh() {
  bool showingPlaceholder = text_.empty();
  label_->setFontName(font_);
  // Starting from the full size each time keeps the shrinking below from adding up over repeated
  // calls.
  label_->setFontSize(showingPlaceholder && placeholderFontSize_ ? *placeholderFontSize_ : fontSize_);
  label_->setTextColor(showingPlaceholder ? placeholderColor_ : textColor_);
  label_->setString(getDisplayedText());
  Size ls = label_->getContentSize();
  if (isIgnoreContentAdaptWithSize()) {
    // Sized by its text; an empty field is one line high so it can be tapped.
    adaptContentSize(Size(ls.width, std::max(ls.height, label_->getLineHeight())));
  }
  // Read after the content size was adapted, as the area follows it.
  Rect area = textArea();
  // A hint longer than its field (as a translation often is) is drawn
  // smaller and whole; typed text keeps its size and shows its end. Glyphs
  // do not scale exactly with the size, so it may take another step.
  for (int step = 0; step < 4 && showingPlaceholder && !isIgnoreContentAdaptWithSize() && ls.width > area.size.width &&
                     area.size.width > 0;
       ++step) {
    // For a hint 150 wide in an area of 100 at size 20, the first step gives 20 * 100 / 150 *
    // 0.98, about 13.1.
    label_->setFontSize(label_->getFontSize() * area.size.width / ls.width * 0.98f);
    ls = label_->getContentSize();
  }
  float x = area.minX();
  // Overlong text ignores the alignment: 130 wide in 100 starts at x = -30, and draw() clips what
  // sticks out on the left.
  if (ls.width > area.size.width) {
    x = area.maxX() - ls.width;  // too long: show its end, where typing happens
  } else if (hAlign_ == TextHAlignment::Center) {
    x = area.minX() + (area.size.width - ls.width) / 2;
  } else if (hAlign_ == TextHAlignment::Right) {
    x = area.maxX() - ls.width;
  }
  label_->setPosition(x, area.minY() + area.size.height / 2);
}

void TextField::notify(EventType type) {
  if (!listener_) return;
  auto keep = weak_from_this().lock();  // a handler may remove this field
  // Called through a copy, since the handler may replace listener_ while it runs.
  auto l = listener_;
  l(*this, type);
}

void TextField::attachWithIME() {
  if (editing_ || !isEnabled()) return;
  Director* d = director();
  if (!d) return;
  auto keep = weak_from_this().lock();
  // The other field ends first, so its Ended is reported before this field's Began. Its handler
  // may release this field, which is why keep is taken above.
  if (auto* other = dynamic_cast<TextField*>(d->getTextInputFocus()); other && other != this) other->detachWithIME();
  editing_ = true;
  d->setTextInputFocus(this);
  notify(EventType::Began);
}

void TextField::detachWithIME() { finishEditing(false); }

void TextField::finishEditing(bool byReturn) {
  if (!editing_) return;
  // Cleared before any event, so a handler that calls detachWithIME() returns at once instead of
  // reporting Ended twice.
  editing_ = false;
  if (Director* d = director(); d && d->getTextInputFocus() == static_cast<TextInputSink*>(this))
    d->setTextInputFocus(nullptr);
  // Holds the field across both events, as the Ended handler may drop the last other reference.
  auto keep = weak_from_this().lock();
  notify(EventType::Ended);
  if (byReturn) notify(EventType::Return);
}

void TextField::insertText(const std::string& utf8) {
  if (!editing_) return;
  size_t room = SIZE_MAX;
  if (maxLength_ > 0) {
    size_t have = countCodePoints(text_);
    // The test keeps the unsigned subtraction from wrapping. With a limit of 10 and 8 characters
    // present, room is 2, so typing "abc" adds "ab".
    room = have >= maxLength_ ? 0 : maxLength_ - have;
  }
  std::string added;
  size_t count = 0;
  bool returned = false;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = nextCodePoint(utf8, i);
    if (cp == '\n' || cp == '\r') {
      returned = true;
      // Whatever follows the first line break in the same input is dropped.
      break;
    }
    if (cp < 0x20 || cp == 0x7F) continue;  // control characters are not text
    if (count >= room) continue;            // full: the rest is dropped (a return still counts)
    appendUtf8(added, cp);
    ++count;
  }
  auto keep = weak_from_this().lock();
  if (!added.empty()) {
    text_ += added;
    refresh();
    notify(EventType::Changed);
  }
  // Runs after Changed, so listeners see the final text first. If that handler already ended
  // editing, this does nothing and Return is not reported.
  if (returned) finishEditing(true);
}

void TextField::editKey(EditKey key) {
  if (!editing_) return;
  switch (key) {
    case EditKey::Backspace: {
      if (text_.empty()) return;
      // UTF-8 characters vary in length, so the walk from the front finds where the last one
      // starts. In "aé" (3 bytes) last ends at 1, and erasing from there leaves "a".
      size_t last = 0;
      for (size_t i = 0; i < text_.size();) {
        last = i;
        nextCodePoint(text_, i);
      }
      text_.erase(last);
      refresh();
      notify(EventType::Changed);
      break;
    }
    case EditKey::Return: finishEditing(true); break;
    case EditKey::Escape: finishEditing(false); break;
  }
}

void TextField::touchBegins(Vec2 location) {
  // A touch starting outside the field ends editing; one inside leaves it running.
  if (editing_ && !hitTest(location)) finishEditing(false);
}

void TextField::handleOwnTouch(TouchEventType type, const Touch&) {
  if (type == TouchEventType::Ended) attachWithIME();
}

void TextField::onEnabledChanged() {
  if (!isEnabled()) detachWithIME();
}

void TextField::onExit() {
  if (editing_) {  // leaving the screen: stop quietly
    editing_ = false;
    if (Director* d = director(); d && d->getTextInputFocus() == static_cast<TextInputSink*>(this))
      d->setTextInputFocus(nullptr);
  }
  // The focus is released first, while the field is still on its way out.
  Widget::onExit();
}

void TextField::draw(Renderer& r, const DrawState& s) {
  if (label_->getString().empty() || s.opacity == 0) return;
  Rect area = textArea();
  r.pushClip(s.world.applyRect(area));
  DrawState ls;
  // The label is not a child node, so its transform is applied by hand here.
  ls.world = s.world.concat(label_->nodeToParentTransform());
  ls.opacity = s.opacity;
  ls.color = s.color;
  DrawnTextOwner owner(*this);
  label_->draw(r, ls);
  r.popClip();
}

void TextField::copyPropertiesTo(Node& copy) const {
  Widget::copyPropertiesTo(copy);
  auto& f = static_cast<TextField&>(copy);
  f.text_ = text_;
  f.placeholder_ = placeholder_;
  f.font_ = font_;
  f.fontSize_ = fontSize_;
  f.placeholderFontSize_ = placeholderFontSize_;
  f.textColor_ = textColor_;
  f.placeholderColor_ = placeholderColor_;
  f.maxLength_ = maxLength_;
  f.password_ = password_;
  f.hAlign_ = hAlign_;
  // The copy has its own label, which must be filled from the copied values. The listener and the
  // editing state are not carried over.
  f.refresh();
}

}  // namespace orv::engine::ui
