#pragma once
// A one-line text input. A tap (a release inside) starts editing: the field
// takes the keyboard focus of the director and reports Began. Typed text is
// added up to the maximum length (counted in characters, not bytes) and
// reports Changed; backspace removes the last character. Return reports
// Ended and then Return; escape, a tap that gives another field the focus
// and disabling the field report Ended; leaving the screen ends editing
// without an event. Control characters are dropped from typed text; a typed
// line feed counts as Return. setText changes the text
// without any event, so handlers may set other fields' texts (or their own).
// A password field shows one dot per character.
#include <functional>
#include <optional>

#include "engine/input/TextInput.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace orv::engine::ui {

class TextField : public Widget, public TextInputSink {
 public:
  enum class EventType { Began, Changed, Ended, Return };
  using EventListener = std::function<void(TextField& sender, EventType type)>;

  TextField();
  ~TextField() override;
  static std::shared_ptr<TextField> create() { return make<TextField>(); }
  static std::shared_ptr<TextField> create(const std::string& placeholder, const std::string& font, float size);
  const char* typeName() const override { return "TextField"; }

  // Cut to the maximum length; no event.
  void setText(const std::string& text);
  const std::string& getText() const { return text_; }
  // What the field shows: the text, its dots, or the placeholder.
  std::string getDisplayedText() const;
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return placeholder_; }
  // The line the field draws: its text, its dots or its placeholder.
  const Text& shownLine() const { return *label_; }
  void setPlaceHolderColor(Color4B c);
  void setPlaceHolderFontSize(float size);
  void setTextColor(Color4B c);
  void setFontName(const std::string& font);
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  // 0: no limit.
  void setMaxLength(size_t characters);
  size_t getMaxLength() const { return maxLength_; }
  void setPasswordEnabled(bool on);
  bool isPasswordEnabled() const { return password_; }
  void setTextHorizontalAlignment(TextHAlignment a);

  void addEventListener(EventListener l) { listener_ = std::move(l); }

  // Starts or stops editing as a tap or a finished edit would.
  void attachWithIME();
  void detachWithIME();
  bool isEditing() const { return editing_; }

  // Keyboard input while editing (from the director).
  void insertText(const std::string& utf8) override;
  void editKey(EditKey key) override;
  void touchBegins(Vec2 location) override;

  static constexpr const char* kPasswordDot = "\xE2\x80\xA2";  // U+2022

  void draw(Renderer& r, const DrawState& s) override;
  void onExit() override;

 protected:
  // Where the text sits inside the field (node space of the field).
  virtual Rect textArea() const;
  void handleOwnTouch(TouchEventType type, const Touch& t) override;
  void onEnabledChanged() override;
  void onSizeChanged() override { refresh(); }
  NodePtr makeEmptyCopy() const override { return make<TextField>(); }
  void copyPropertiesTo(Node& copy) const override;
  void refresh();
  void notify(EventType type);

 private:
  void finishEditing(bool byReturn);
  std::string text_;
  std::string placeholder_;
  std::string font_;
  float fontSize_ = 20;
  std::optional<float> placeholderFontSize_;
  Color4B textColor_{255, 255, 255, 255};
  Color4B placeholderColor_{166, 166, 166, 255};
  size_t maxLength_ = 0;
  bool password_ = false;
  bool editing_ = false;
  TextHAlignment hAlign_ = TextHAlignment::Left;
  TextPtr label_;
  EventListener listener_;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace orv::engine::ui
