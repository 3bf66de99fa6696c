#pragma once
// Keyboard text for the focused text field. The backend turns key presses and
// composed text into these calls; tests call them directly.
#include <string>

namespace orv::engine {

enum class EditKey { Backspace, Return, Escape };

class TextInputSink {
 public:
  virtual ~TextInputSink() = default;
  virtual void insertText(const std::string& utf8) = 0;
  virtual void editKey(EditKey key) = 0;
};

}  // namespace orv::engine
