#pragma once
// A star picture that can switch to its awakened form ("_1" before the
// ".png" ending) with a running sparkle. Centred, like every image view.
#include <memory>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

// The awakened form of a star picture's path.
std::string awakenPathOf(const std::string& path);

class starImg : public engine::ui::ImageView {
 public:
  explicit starImg(const std::string& path);
  static std::shared_ptr<starImg> create(const std::string& path);
  const char* typeName() const override { return "starImg"; }

  // On: the awakened picture and the sparkle (made on first use); off: the
  // normal picture, sparkle hidden.
  void showEffect(bool on);
  const std::string& normalPath() const { return normalPath_; }
  const std::string& awakenPath() const { return awakenPath_; }
  engine::ui::Layout* effect() const { return effect_.get(); }

 private:
  std::string normalPath_, awakenPath_;
  std::shared_ptr<engine::ui::Layout> effect_;
};

}  // namespace orv::app
