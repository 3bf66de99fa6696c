#pragma once
// The information card of one equipment item or one gem (360 by 530). An
// equipment card shows the item's header, its gem holes, its base power with
// what strengthening and gems add, its attribute lines (plain, compared with
// the current item, worn, or with the next strengthening level's growth),
// its description, a warning line and one or three buttons; a gem card shows
// the equipment kind it fits and its power instead of holes and gains. The
// card knows nothing of the screen around it: the owner fills it through the
// four content calls and reacts to the button callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/props/equipprop.h"
#include "app/props/gemprop.h"
#include "app/uitab/heroEquip/EquipInfoLines.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class HeroEquip;
class Mosaicker;
class MyArm;
class NineEnabledButton;
class infoDesc;
class infoLayoutTop;

struct EquipCardButton {
  EquipCardButton(std::string t, std::function<void()> cb, bool use = true)
      : title(std::move(t)), callBack(std::move(cb)), canUse(use) {}
  std::string title;
  std::function<void()> callBack;
  bool canUse = true;
};

class EquipInfoPanel : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 360, kHeight = 530;
  static constexpr float kButtonW = 198, kButtonH = 50, kRowButtonW = 113, kRowButtonH = 51;
  static constexpr float kInlayButtonW = 103, kInlayButtonH = 51, kTitleSize = 24;
  static constexpr float kDescWrap = 300, kNoHoleRise = 35;
  static constexpr double kFlashIn = 0.09, kFlashOut = 0.21, kGlowDelay = 0.05;
  static constexpr uint8_t kFlashPeak = 200;
  static constexpr const char* kBackground = "res/common/texture/background/bg_1.png";
  static constexpr const char* kListBackground = "res/uitab/uiHeroEquip/textures/card_list_bg.png";
  static constexpr const char* kSeparator = "res/common/texture/division.png";
  static constexpr const char* kUpMark = "res/common/texture/decorate/superscript_2.png";
  static constexpr const char* kDownMark = "res/common/texture/decorate/superscript_3.png";
  static constexpr const char* kGlowDir = "res/common/animations/item/button/";
  static constexpr const char* kGlowFile = "tab_10";
  static constexpr const char* kGuideDress = "DressButton";

  // `kind` present makes a gem card (the callers pass 2); `countFlag`
  // non-empty gives the hidden name line an owned count.
  EquipInfoPanel(std::optional<int> kind, std::string countFlag);
  static std::shared_ptr<EquipInfoPanel> create(std::optional<int> kind = std::nullopt,
                                                std::string countFlag = std::string());
  const char* typeName() const override { return "EquipInfoPanel"; }

  // ---- content ----
  // The plain view of an item by id; an equipment card takes it as the
  // current item of later comparisons.
  void setData(int64_t id, bool currentIsAbsent = false);
  // Equipment card: the candidate against the item of the last setData.
  void compareAttrInfo(int64_t id);
  // Equipment card: the worn item with its strengthening and gems.
  void baseAttrInfo(const HeroEquip& item);
  // Equipment card: the worn item with the next level's growth; "inlay" hides the growth.
  void strenAttrInfo(const HeroEquip& item, const std::string& fromPanel = std::string());

  // ---- buttons and texts ----
  // One entry: a 198 by 50 button; more: row buttons and, last, the inlay button.
  void setButtonInfo(const std::vector<EquipCardButton>& buttons, const std::string& warning);
  void setButtonBright(bool bright);
  void setWarn(const std::string& text, bool red);
  // A looping glow around the single button, started 0.05 s later; off removes it.
  void setBtnEffect(bool on);
  void setInlayType(const std::string& text);
  void setHaveNum(int64_t count);
  void setSubKindType(const std::string& text);
  void showGemSameLab(bool on);
  float getWidth() const { return kWidth; }
  float getHeight() const { return kHeight; }

  // ---- state ----
  bool isGemCard() const { return type_.has_value(); }
  int64_t id() const { return id_; }
  bool oldEquipIsNil() const { return oldEquipIsNil_; }
  bool canInlay() const { return canInlay_; }
  bool inlayNoOpen() const { return inlayNoOpen_; }
  const std::optional<props::EquipRow>& attrEquip() const { return attrEquip_; }
  const std::optional<props::EquipRow>& compareData() const { return compareData_; }
  const std::vector<EquipInfoLine>& lines() const { return lines_; }
  // The button setButtonBright acts on; the owner may point it at one of btnLst.
  NineEnabledButton* button() const { return btn_.get(); }
  void setBtn(std::shared_ptr<NineEnabledButton> b) { btn_ = std::move(b); }
  const std::vector<std::shared_ptr<NineEnabledButton>>& btnLst() const { return btnLst_; }
  NineEnabledButton* inlayButton() const { return inlayBtn_.get(); }
  bool buttonBright() const { return bright_; }
  bool glowOn() const { return glowWanted_; }
  bool glowShown() const { return glowUnder_ != nullptr; }
  engine::ui::Widget* flashLayer() const { return flash_.get(); }

  // ---- what it shows ----
  infoLayoutTop* top() const { return top_.get(); }
  infoDesc* desc() const { return desc_.get(); }
  Mosaicker* mosaicker() const { return mosaicker_.get(); }
  engine::ui::Text* holesCaption() const { return holesLab_.get(); }
  engine::ui::Text* powerLab() const { return power_.get(); }
  engine::ui::Text* powerValue() const { return powerVal_.get(); }
  engine::ui::Text* gainLab() const { return gain_.get(); }
  engine::ui::Text* diffLab() const { return diff_.get(); }
  engine::ui::ImageView* diffMark() const { return diffMark_.get(); }
  engine::ui::Text* sameLab() const { return same_.get(); }
  engine::ui::Text* gemSameLab() const { return gemSame_.get(); }
  engine::ui::Text* inlayLab() const { return inlay_.get(); }
  engine::ui::Text* growthTitle() const { return growthTitle_.get(); }
  engine::ui::ImageView* separator() const { return separator_.get(); }
  engine::ui::ListView* attrList() const { return list_.get(); }
  engine::ui::Text* warningLab() const { return warning_.get(); }
  engine::ui::Text* subKindLab() const { return subKind_.get(); }

 private:
  void build();
  void beginContent(bool hideSame);
  // A worn item's icon, description, power and holes, after beginContent.
  void beginWornContent(const HeroEquip& item, bool hideSame);
  void flash();
  void setIcon(int64_t id);
  void setDesc(int64_t id);
  void setBasePower(int64_t base, std::optional<int64_t> gain);
  void removePowerDiff();
  void setInlayVisible(int holes, const std::vector<int>& gemColours);
  void setMosaicker(int holes, const std::vector<int>& gemColours);
  void showLines(std::vector<EquipInfoLine> lines);
  void placeUpper();
  void clearButtons();
  void addEffect();
  std::shared_ptr<NineEnabledButton> makeButton(const EquipCardButton& entry, float w, float h);

  std::optional<int> type_;
  std::string countFlag_;
  int64_t id_ = 0;
  bool oldEquipIsNil_ = false, canInlay_ = false, inlayNoOpen_ = false, bright_ = true, glowWanted_ = false;
  std::optional<props::EquipRow> attrEquip_, compareData_;
  std::optional<props::GemRow> attrGem_;
  std::optional<int64_t> haveNum_;
  std::vector<EquipInfoLine> lines_;
  std::shared_ptr<infoLayoutTop> top_;
  std::shared_ptr<infoDesc> desc_;
  std::shared_ptr<Mosaicker> mosaicker_;
  std::shared_ptr<engine::ui::Layout> nameLine_, flash_;
  std::shared_ptr<engine::ui::ImageView> separator_, listBg_, diffMark_;
  std::shared_ptr<engine::ui::ListView> list_;
  std::shared_ptr<engine::ui::Text> holesLab_, power_, powerVal_, gain_, diff_, same_, gemSame_, inlay_, growthTitle_,
      warning_, subKind_, nameLab_, countLab_;
  std::shared_ptr<NineEnabledButton> btn_, inlayBtn_;
  std::vector<std::shared_ptr<NineEnabledButton>> btnLst_, ownButtons_;
  std::shared_ptr<MyArm> glowUnder_, glowOver_;
};

}  // namespace orv::app
