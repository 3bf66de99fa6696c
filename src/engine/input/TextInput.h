#pragma once
// Keyboard text for the focused text field. The backend turns key presses and
// composed text into these calls; tests call them directly.
#include <string>

#include "engine/core/Geometry.h"

namespace orv::engine {

enum class EditKey { Backspace, Return, Escape };

class TextInputSink {
 public:
  virtual ~TextInputSink() = default;
  virtual void insertText(const std::string& utf8) = 0;
  virtual void editKey(EditKey key) = 0;
  // A touch begins at `location` (world coordinates), before any node sees
  // it: the focused field ends its editing when the touch is not on it.
  virtual void touchBegins(Vec2 location) { (void)location; }
};

}  // namespace orv::engine
