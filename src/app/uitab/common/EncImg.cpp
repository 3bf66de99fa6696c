#include "app/uitab/common/EncImg.h"

#include "app/common/ClientConstants.h"
#include "app/common/IdRanges.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/common/StringM.h"
#include "app/data/ResIconPictures.h"
#include "app/props/heroprop.h"

namespace orv::app {

using namespace engine;

std::string EncImg::heroHeadPath(int64_t heroId) {
  return "res/common/texture/head/actor/" + std::to_string(heroId) + ".png";
}

std::string EncImg::goodsPicturePath(int64_t goodsId) {
  // A hero shard shows its hero's head; other goods their own picture.
  if (idInRange(goodsId, HERO_CHIP_MIN_ID, HERO_CHIP_MAX_ID))
    return heroHeadPath(props::heroprop().getHeroIDByHChipID(static_cast<int>(goodsId)));
  return "res/common/texture/head/goods/" + std::to_string(goodsId) + ".png";
}

std::optional<std::string> EncImg::pictureFor(const EncRecord& enc) {
  if (enc.ID == ERK_Hero) return heroHeadPath(enc.Param2);
  if (enc.ID == ERK_Item) return goodsPicturePath(enc.Param2);
  auto res = resIconPicture(enc.ID, enc.UseIconType == kBareIcon);
  if (!res) return std::nullopt;
  return res->path;
}

EncImg::EncImg(const EncRecord& enc, bool showNum, const void*, bool, bool) : path_(pictureFor(enc)) {
  if (path_) {
    picture_ = ui::ImageView::create(*path_);
    picture_->setAnchorPoint({0, 0});
    addChild(picture_);
    setContentSize(picture_->getContentSize());
  }
  if (showNum) {
    LabelParams p;
    p.text = StringM::to_ten_thousand(enc.Param1);
    p.size = kCountFontSize;
    count_ = MyLabel::newOutline(p);
    count_->setAnchorPoint({0.5f, 1});
    count_->setPosition(getContentSize().width / 2, 0);
    addChild(count_, 1);
  }
}

std::shared_ptr<EncImg> EncImg::create(const EncRecord& enc, bool showNum, const void* heroObj, bool showInfo,
                                       bool ignoreHeroBorder) {
  return make<EncImg>(enc, showNum, heroObj, showInfo, ignoreHeroBorder);
}

}  // namespace orv::app
