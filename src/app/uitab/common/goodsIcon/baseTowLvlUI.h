#pragma once
// The base of the bag's small dialogs (compose, sell, use, goods details): a
// darkened centred layer with a stretchable plate and a close button, which
// asks its owning panel for the open and close sounds over the event bus.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/uiBaseSuper/CenterLayout.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"

namespace orv::app {

class baseTowLvlUI : public CenterLayout {
 public:
  static constexpr int kOpenSound = 201, kCloseSound = 202;

  struct BgParams {
    std::string path;
    std::optional<float> x, y;  // the picture's borders
    float width = 100, height = 100;
  };
  struct CloseParams {
    std::optional<std::string> normal, pressed;
    std::optional<float> width, height, x, y;
    std::function<void()> event;  // run before the dialog closes
  };

  explicit baseTowLvlUI(std::string soundName);
  static std::shared_ptr<baseTowLvlUI> create(std::string soundName);
  const char* typeName() const override { return "baseTowLvlUI"; }

  // The plate at the screen's centre with its close button, popped in with
  // the open sound.
  void initBgImgAndCBtn(const BgParams& bg, const CloseParams& close = {});
  // Closes with the close sound unless silent.
  void closeUI(bool silent = false);

  const std::string& soundName() const { return soundName_; }
  NineEnabledImageView* bg() const { return bg_.get(); }
  NineEnabledButton* closeBtn() const { return closeBtn_.get(); }

 private:
  void postSound(int code) const;
  std::string soundName_;
  std::shared_ptr<NineEnabledImageView> bg_;
  std::shared_ptr<NineEnabledButton> closeBtn_;
};

}  // namespace orv::app
