#pragma once
// The reward icon of a reward record: the hero's head for a hero, the goods
// picture for an item, else the picture of the resource kind (bare when the
// record asks for icon type 2), with the count under it on request. Its
// content size is the picture's size. Reward records come from the server,
// so any kind or id is accepted: what has no picture shows nothing.
//
// This is the icon's plain form; the framed goods and hero icons with their
// information bubbles take its place later, behind the same constructor.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

struct EncRecord {
  int ID = 0;           // the reward kind, an ERK_ constant
  int64_t Param1 = 0;   // the count
  int64_t Param2 = 0;   // the item or hero id
  std::optional<int> UseIconType;  // 2: the bare resource picture
};

class EncImg : public engine::ui::Layout {
 public:
  static constexpr int kBareIcon = 2;
  static constexpr float kCountFontSize = 20;

  // `heroObj`, `showInfo` and `ignoreHeroBorder` belong to the full icons and
  // are not read here.
  EncImg(const EncRecord& enc, bool showNum, const void* heroObj = nullptr, bool showInfo = false,
         bool ignoreHeroBorder = false);
  static std::shared_ptr<EncImg> create(const EncRecord& enc, bool showNum = false, const void* heroObj = nullptr,
                                        bool showInfo = false, bool ignoreHeroBorder = false);
  const char* typeName() const override { return "EncImg"; }

  // The picture shown, or nothing for a record without one.
  const std::optional<std::string>& picturePath() const { return path_; }
  bool hasPicture() const { return path_.has_value(); }
  engine::ui::ImageView* picture() const { return picture_.get(); }
  engine::ui::Text* countLabel() const { return count_.get(); }

  // The picture of a record, or nothing.
  static std::optional<std::string> pictureFor(const EncRecord& enc);
  // The hero's head and the goods picture.
  static std::string heroHeadPath(int64_t heroId);
  static std::string goodsPicturePath(int64_t goodsId);

 private:
  std::optional<std::string> path_;
  std::shared_ptr<engine::ui::ImageView> picture_;
  std::shared_ptr<engine::ui::Text> count_;
};

using EncImgPtr = std::shared_ptr<EncImg>;

}  // namespace orv::app
