#pragma once
// The double-reward panels announce that a play mode yields more for a while
// and lead the player there: under the top block a short description of the
// mode, a large picture with a button that opens the mode, a line of text
// and the activity's second description; the time left in the bottom bar.
// This class serves the hero (elite) campaign instances; its subclasses
// change the texts, the picture, the button's target and the placement.
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/activity/content/base/ActivityContentBaseHasCTop.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app::activityUi {

// The texts (looked up when shown) and the picture of one panel class.
struct DoubleTypeParam {
  std::string subTitleStr, bottumDescStr, btnTitleStr;
  std::string contentImgPath;
};

class ContentHeroinsGoodsDouble : public ActivityContentBaseHasCTop {
 public:
  static constexpr const char* kGoBtnPath = "res/common/texture/button/btn_3.png";
  static constexpr float kGoBtnWEn = 200, kGoBtnWCn = 160, kGoBtnH = 70, kGoBtnFont = 24;
  static constexpr float kSubTitleH = 60, kSubTitleSide = 20, kSubTitleFont = 20;
  static constexpr float kTextFont = 20, kBottomFont = 22, kBottomLeft = 15;
  static constexpr float kEdge = 10;  // the text line's and the description's margin
  static constexpr engine::Color3B kLightGrey{200, 200, 200};

  using ActivityContentBaseHasCTop::ActivityContentBaseHasCTop;
  const char* typeName() const override { return "ContentHeroinsGoodsDouble"; }

  void setData(ActivityObjBase* dataObj) override;
  // The mode button's release: refused with "ready_active" before the start,
  // otherwise the mode of the class.
  void onGoBtnClick();

  const DoubleTypeParam& typeParam() const { return typeParam_; }
  engine::ui::Text* labSubTitle() const { return labSubTitle_.get(); }
  engine::ui::Layout* layoutBg() const { return layoutBg_.get(); }
  engine::ui::ImageView* contentImg() const { return contentImg_.get(); }
  engine::ui::Button* goBtn() const { return goBtn_.get(); }
  engine::ui::Text* labSubTitle2() const { return labSubTitle2_.get(); }
  engine::ui::Text* labDesc2() const { return labDesc2_.get(); }

 protected:
  // The base's top block, the widgets without texts, then the class's texts.
  void doInit() override;
  // The four values of the class.
  virtual void initTypeParam();
  void createMainBody();
  // Fills the texts and adds the picture, the button and the second
  // description; subclasses then move them to suit their picture.
  virtual void showBgBody();
  // What the mode button opens once the start has passed.
  virtual void goToMode();
  void doCountDonw() override;

  DoubleTypeParam typeParam_;
  std::optional<engine::Color3B> labBottomColor_;
  engine::ui::TextPtr labSubTitle_, labSubTitle2_, labDesc2_;
  std::shared_ptr<engine::ui::Layout> layoutBg_;
  std::shared_ptr<engine::ui::ImageView> contentImg_;
  engine::ui::ButtonPtr goBtn_;
};

// The normal campaign instances (also the normal-instance double of new roles).
class ContentNormalinsGoodsDouble : public ContentHeroinsGoodsDouble {
 public:
  using ContentHeroinsGoodsDouble::ContentHeroinsGoodsDouble;
  const char* typeName() const override { return "ContentNormalinsGoodsDouble"; }

 protected:
  void initTypeParam() override;
  void goToMode() override;
};

// The escort.
class ContentEscortGoodsDouble : public ContentHeroinsGoodsDouble {
 public:
  using ContentHeroinsGoodsDouble::ContentHeroinsGoodsDouble;
  const char* typeName() const override { return "ContentEscortGoodsDouble"; }

 protected:
  void initTypeParam() override;
  void goToMode() override;
};

}  // namespace orv::app::activityUi
