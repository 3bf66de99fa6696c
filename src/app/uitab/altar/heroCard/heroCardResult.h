#pragma once
// The result panel of the card-flip screen: when a game is over it covers
// the screen (swallowing every touch) with the activity hero's soul stones
// won, offers up to three prayers that double them (each at the prayer
// table's diamonds and shown chance for the hero's grade; the server
// decides), and collects them, which ends the game.
//
// The controller makes it once on the screen's layer (hidden), calls show()
// when a game is over (also on entry with a finished game), and hands it a
// collected hook that puts the card grid back to the start (start button
// shown, cards reset and untouchable). The panel refreshes the hero panel's
// stones itself and clears the object's game.
//
// Replies come through the activity model's stored callbacks, which hold
// this panel weakly: a reply after the screen closed does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/Decimal.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {
class UIControl;
class MyArm;
class discountTag;
}  // namespace orv::app

namespace orv::app::cardFlip {

class cardHeroInfo;

class heroCardResult : public engine::ui::Layout {
 public:
  static constexpr int kZ = 999;
  static constexpr uint8_t kBackdropOpacity = 200;
  static constexpr float kTextSize = 22, kPriceSize = 35, kRewardSize = 80;
  static constexpr float kPrayX = 430, kPrayXEn = 380, kPrayY = 298;
  static constexpr float kRateX = 502, kRateY = 260;
  static constexpr float kCostX = 430, kCostXEn = 500, kCostY = 220, kCostGap = 40;
  static constexpr float kIconX = 616, kIconXEn = 571, kIconScale = 0.5f;
  static constexpr float kRewardX = 560, kRewardY = 362, kRewardGap = 20;
  static constexpr float kFrameX = 475, kFrameY = 333, kHeadX = 509, kHeadY = 364, kImgScale = 0.6f;
  static constexpr float kButtonW = 130, kButtonH = 50, kButtonY = 165, kButtonTitle = 25;
  static constexpr float kCollectX = 460, kCollectAloneX = 568, kPrayBtnX = 680;
  static constexpr float kTagX = 21, kTagY = 29, kTagScale = 0.55f, kTagTextSize = 30, kTagTextX = 25, kTagTextY = 45;
  static constexpr float kTagRotation = -45;
  static constexpr double kDiscount = 0.8;
  static constexpr float kBannerX = 580, kBannerY = 460, kVerdictX = 580, kVerdictY = 260;
  static constexpr double kPulseStep = 0.2;
  static constexpr float kPulseScale = 2;
  static constexpr const char* kAnimDir = "res/uitab/uiHeroCard/animations/";
  static constexpr const char* kBanner = "gongxihuode";
  static constexpr const char* kSuccess = "qidaochenggong";
  static constexpr const char* kFailure = "qidaoshibai";
  static constexpr const char* kSuccessSound = "res/uitab/uiHeroCard/sounds/success.mp3";
  static constexpr const char* kFailSound = "res/uitab/uiHeroCard/sounds/fail.mp3";
  static constexpr const char* kGoldIcon = "res/common/texture/gold.png";
  static constexpr const char* kFrame = "res/common/texture/color/goods/200.png";
  static constexpr const char* kFrameCover = "res/common/texture/color/goods/201.png";
  static constexpr const char* kHeadDir = "res/common/texture/head/actor/";
  static constexpr const char* kCollectPicture = "res/common/texture/button/btn_1.png";
  static constexpr const char* kPrayPicture = "res/common/texture/button/btn_4.png";

  // The panel for activity `actId`, added hidden to the screen's layer at
  // kZ; `heroInfo` is the hero panel whose stones a collect refreshes.
  static std::shared_ptr<heroCardResult> create(UIControl* uiC, int64_t actId,
                                                std::weak_ptr<cardHeroInfo> heroInfo = {});
  const char* typeName() const override { return "heroCardResult"; }

  // The hero panel whose stones a collect refreshes, when it is made after this panel.
  void setHeroInfo(std::weak_ptr<cardHeroInfo> heroInfo) { heroInfo_ = std::move(heroInfo); }
  // Runs after a collect has reached the client: the card grid's reset.
  void setCollectedCallback(std::function<void()> fn) { collected_ = std::move(fn); }

  void show();
  // Reward, chance and price for prayer count `count`, or the object's.
  void setData(std::optional<int64_t> count = std::nullopt);
  // A pray button release: the price check, then the request.
  void onPray();
  void prayReq();
  void encReq();
  void setPrayBtnEnabled(bool enabled);
  void setIsShowLab(bool visible);
  void setHeroActor(int heroId);
  void playGongxihuode();
  void playQidaochenggong();
  void playQidaoshibai();
  void addDis(double factor);

  // For the screen's tests.
  engine::ui::Button* receiveBtn() const { return receiveBtn_.get(); }
  engine::ui::Button* prayBtn() const { return prayBtn_.get(); }
  engine::ui::Text* chipNumLab() const { return chipNumLab_.get(); }
  engine::ui::Text* rateLab() const { return rateLab_.get(); }
  engine::ui::Text* costLab() const { return costLab_.get(); }
  engine::ui::ImageView* heroActor() const { return heroActor_.get(); }
  const std::vector<std::shared_ptr<engine::Node>>& labLst() const { return LabLst_; }
  discountTag* disTag() const { return disTag_.get(); }
  // The texts of the prayer line, in order.
  std::vector<engine::ui::Text*> prayLine() const;
  MyArm* banner() const { return gongxihuode_.get(); }
  MyArm* verdict() const;

 private:
  heroCardResult() = default;
  void build();
  void initLab();
  void initImg();
  void initBtn();
  void onPrayReply(const nlohmann::json& reply);
  void onCollected();
  UIControl* screen() const { return uiC_.lock().get(); }
  // Plays the three movements of a verdict armature once each, then removes it.
  std::shared_ptr<MyArm> playVerdict(const char* name, std::shared_ptr<MyArm>& slot);
  std::shared_ptr<engine::ui::Text> textAt(const std::string& text, float size, engine::Color3B colour, float x,
                                           float y);

  std::weak_ptr<UIControl> uiC_;
  std::weak_ptr<cardHeroInfo> heroInfo_;
  std::function<void()> collected_;
  int64_t actId_ = 0;
  int heroId_ = 0;
  int realStar_ = 0;
  std::vector<std::shared_ptr<engine::Node>> LabLst_;
  std::vector<std::shared_ptr<engine::ui::Text>> prayLine_;
  std::shared_ptr<engine::ui::Text> rateLab_, costLab_, chipNumLab_, xLab_;
  std::shared_ptr<engine::ui::ImageView> heroActor_;
  std::shared_ptr<engine::ui::Button> receiveBtn_, prayBtn_;
  std::shared_ptr<discountTag> disTag_;
  std::shared_ptr<MyArm> gongxihuode_, qidaochenggong_, qidaoshibai_;
};

}  // namespace orv::app::cardFlip
