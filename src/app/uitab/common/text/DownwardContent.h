#pragma once
// Content that draws downward from its origin (the origin is the top-left
// corner of its first line) and tells how far it hangs below it. Dialogs
// centre such content by its height.
namespace orv::app {

class DownwardContent {
 public:
  virtual ~DownwardContent() = default;
  virtual float getHeight() const = 0;
};

}  // namespace orv::app
