/*
 * Shows the host's comment on a finished special instance: a dark veil, the portrait, a plate with
 * name and line, and a touch layer that closes it. All of it comes from the shared current
 * settlement record, which the constructor reads and dismiss clears. The record is first reduced
 * to a result key, and that key with the family picks the words. Without a key the panel stays
 * empty.
 */
#include "app/uitab/battleSettlement/speIns/SpeInsInfo.h"

#include <map>

#include "app/battle/BDefine.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/battleSettlement/speIns/SpeInsConfig.h"
#include "app/uitab/battleSettlement/speIns/SpeInsSettlementData.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using namespace engine;

// With no current record the result key stays unset, and create then builds nothing.
SpeInsInfo::SpeInsInfo() {
  const auto& record = currentSpeInsSettlement();
  if (!record) return;
  subType_ = record->getSpeInsType();
  const int type = record->getInsType();
  if (type == INS_TYPE_SPE) kind_ = "baseSpeIns";
  else if (type == INS_TYPE_MID_SPE) kind_ = "midSpeIns";
  resultType_ = resultTypeOf(*record);
}

std::shared_ptr<SpeInsInfo> SpeInsInfo::create() {
  auto panel = make<SpeInsInfo>();
  // build needs weak_from_this, which works only once a shared pointer owns the panel, so it
  // cannot run in the constructor. Callers get a panel even when there is nothing to show.
  if (panel->resultType_) panel->build();
  return panel;
}

// Only INS_TYPE_SPE gives a key, so a panel of the middle kind is never built. Results other than
// a win or a loss give none either.
std::optional<std::string> SpeInsInfo::resultTypeOf(const SpeInsSettlementData& record) {
  if (record.getInsType() != INS_TYPE_SPE) return std::nullopt;
  const int ret = record.getBattleRet();
  const int sub = record.getSpeInsType();
  if (ret == battle::BLOSE) return std::string("msg_lose");
  if (ret != battle::BWIN) return std::nullopt;
  // Checked before the boss: a trial won with no enemy left alive is perfect even if the boss fell
  // too.
  if (!record.getEnemyHasLive()) return std::string("msg_win_perfect");
  if (sub == SPEINS_SELT_YPE_TRIAL && record.getBattleBossDead() > 0) return std::string("msg_win_normal_killboss");
  return std::string("msg_win_normal");
}

// The closing mark is kept apart from the sentence, so the sentence is translated without it and
// langMarks supplies the mark.
std::optional<std::pair<std::string, std::string>> SpeInsInfo::wordsOf(int subType, const std::string& resultType) {
  struct Words {
    const char* text;
    const char* tail;
  };
  static const std::map<std::pair<int, std::string>, Words> lines{
      {{SPEINS_SELT_YPE_TRIAL, "msg_win_normal"}, {"感谢朋友参与试炼！试炼时间完整结束，期间奖励都属于您", "。"}},
      {{SPEINS_SELT_YPE_TRIAL, "msg_win_normal_killboss"},
       {"感谢朋友参与试炼！您在试炼击败了我，期间额外奖励给您", "。"}},
      {{SPEINS_SELT_YPE_TRIAL, "msg_win_perfect"}, {"感谢朋友参与试炼！您完美完成了试炼，期间奖励翻倍给您", "。"}},
      {{SPEINS_SELT_YPE_TRIAL, "msg_lose"}, {"很遗憾！您没能坚持到试炼时间结束，本次试炼失败", "！"}},
      {{SPEINS_SELT_YPE_BONE, "msg_win_normal"}, {"感谢...来救...我...存活了...时间结束，期间奖励...给你吧", ""}},
      {{SPEINS_SELT_YPE_BONE, "msg_win_perfect"}, {"感谢...存活...消灭光了...小狗狗...完美...奖励......给你吧", ""}},
      {{SPEINS_SELT_YPE_BONE, "msg_lose"}, {"( ⊙ o ⊙ )...我si了...没坚持到时间...结束本次...失败...了", ""}},
  };
  auto it = lines.find({subType, resultType});
  if (it == lines.end()) return std::nullopt;
  // The table holds just two families, so whatever is not the trial here is the bone family.
  const char* speaker = subType == SPEINS_SELT_YPE_TRIAL ? "神圣骑士" : "骨头炼金术师";
  return std::make_pair(getLangTxt(speaker) + ":", getLangTxt(it->second.text) + langMarks(it->second.tail));
}

void SpeInsInfo::build() {
  auto* d = Director::current();
  const Size screen = d ? d->getVisibleSize() : Size{1136, 640};
  setContentSize(screen);
  setAnchorPoint({0, 0});
  addChild(LayerColor::create(Color4B{0, 0, 0, kVeilOpacity}, screen));

  if (auto portrait = SpeInsConfig().portraitOf(kind_, subType_)) {
    auto picture = ui::ImageView::create(*portrait);
    picture->setMissingSkin(SkinKind::Portrait);
    picture->setAnchorPoint({0.5f, 0});
    // Standing on the bottom edge, partly below it.
    picture->setPosition(screen.width * 0.22f, -40);
    addChild(picture);
  }
  auto plate = ui::ImageView::create(kPlate);
  plate->setScale9Enabled(true);
  plate->setAnchorPoint({0, 0});
  plate->setContentSize({screen.width, kPlateHeight});
  plate->setPosition(0, 0);
  addChild(plate);

  // resultType_ is read without a check, so build may run only after create has found it set.
  const auto words = wordsOf(subType_, *resultType_);
  // A pair missing from the table leaves the plate blank, but the touch layer below is still added
  // and the panel can be closed.
  if (words) {
    speaker_ = ui::Text::create(words->first, config().FONT_NAME, static_cast<float>(config().FONT_SIZE_2));
    speaker_->setAnchorPoint({0, 1});
    speaker_->setColor(Color3B{255, 214, 64});
    speaker_->setPosition(screen.width * 0.4f, kPlateHeight - 16);
    addChild(speaker_);
    line_ = words->second;
    // The text starts at 0.4 of the width and wraps at 0.55, so it ends at 0.95: on a screen 1136
    // wide, from about 454 to 1079.
    auto text = CustomListLabel::create(screen.width * 0.55f);
    RunAttr a;
    a.color = Color3B{255, 255, 255};
    text->addHorizontalItem(a, std::nullopt, line_);
    text->setAnchorPoint({0, 1});
    text->setPosition(screen.width * 0.4f, kPlateHeight - 24 - static_cast<float>(config().FONT_SIZE_2));
    addChild(text);
  }

  // A tap anywhere takes the panel away with the record it tells of.
  auto touch = ui::Layout::create();
  touch->setContentSize(screen);
  touch->setTouchEnabled(true);
  // Lying on top at depth 10 and swallowing touches, the layer keeps them from what is beneath
  // until the panel goes.
  touch->setSwallowTouches(true);
  // The panel owns the layer and the layer its listener, so the listener holds the panel weakly.
  std::weak_ptr<Node> weak = weak_from_this();
  touch->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType phase) {
    if (phase != ui::TouchEventType::Ended) return;
    if (auto self = std::static_pointer_cast<SpeInsInfo>(weak.lock())) self->dismiss();
  });
  touch->setName("speInsTouch");
  addChild(touch, 10);
}

// Clearing the record means a panel created later finds nothing to tell. Removal comes last
// because it can drop the parent's hold on this object.
void SpeInsInfo::dismiss() {
  currentSpeInsSettlement().reset();
  removeFromParent();
}

}  // namespace orv::app
