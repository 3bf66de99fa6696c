/*
 * Holds the numbers last reported for one battle unit and drives its sprite, head card, skill
 * views, status view and sounds from them. init builds those views in a fixed order. After that
 * the notification handlers store the new state first and then pass the change on to the views,
 * the two sides, the damage statistics and the face view. Handlers share target_, useSkilID_ and
 * the name of the animation now playing, which decides speed, interruption and repeat filtering,
 * so a step that reads the name has to stand on the right side of the call that changes it.
 * Touches run the other way, from onLayerTouch and the select methods to network requests.
 */
#include "app/uitab/uiBattle/UIBHero.h"

#include <algorithm>
#include <cmath>

#include "app/Audio.h"
#include "app/BattleM.h"
#include "app/battle/BDefine.h"
#include "app/battle/BFunc.h"
#include "app/battle/pos/BFmtCfg.h"
#include "app/battle/skill/BattleSkillTables.h"
#include "app/common/GameplayConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LuaDefine.h"
#include "app/effects/MyShaderM.h"
#include "app/guide/GuideM.h"
#include "app/props/callerprop.h"
#include "app/props/skilldataprop.h"
#include "app/props/skillprop.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/UIBFace.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBHHeadView.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "app/uitab/uiBattle/UIBHView.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "app/uitab/uiBattle/UIBPreAView.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "app/uitab/uiBattle/skill/BSkillView.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/ui/Widget.h"

namespace orv::app {

using namespace battle;
namespace {

// Both ends count: the base id itself and base + MAX_SPE_INS_DIFFICULTY are inside the range.
bool inSpeRange(int insId, int base) {
  return insId >= base && insId <= base + luaDefine::MAX_SPE_INS_DIFFICULTY;
}

// Whole number for display. NaN and infinities give 0, and the clamp keeps the cast to int64_t
// defined for huge values while staying below 2^53, where doubles still hold whole numbers
// exactly. It rounds down, so 0.4 HP shows as 0 although hp_ is still above zero.
int64_t floorOf(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int64_t>(std::floor(std::clamp(v, -9.0e15, 9.0e15)));
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares BSkillView,
// UIBPreAView and others, and the unique_ptr members need the complete types to destroy what they
// own.
UIBHero::UIBHero() = default;
UIBHero::~UIBHero() = default;

// ---- creation ----

void UIBHero::init(UnitBattleData data, const std::shared_ptr<UIBPlayer>& player,
                   const std::shared_ptr<UIBPlayer>& enemy, std::shared_ptr<engine::Node> panelHead,
                   double keepTime) {
  // The record is stored before anything else because myFlag, the position, the skill views and
  // the caller row below read data_ or the side pointers. The unit must already be owned by a
  // shared_ptr, since shared_from_this is used further down and throws otherwise.
  data_ = std::move(data);
  player_ = player;
  enemy_ = enemy;
  panelHead_ = panelHead;
  // A NaN, infinite, zero or negative keep time becomes 0, which isCaller reads as "not a timed
  // summon".
  keepTime_ = std::isfinite(keepTime) && keepTime > 0 ? keepTime : 0;
  // Timers start on the clock of the player's side, even for an enemy unit, to match battleClock.
  // The unit's own side is the fallback while MyBPlayer is not set.
  auto my = std::dynamic_pointer_cast<UIBPlayer>(uibGlobals().MyBPlayer.lock());
  startTime_ = my ? my->bTime() : (player ? player->bTime() : 0);

  max_ = std::isfinite(data_.Attr2.HP) ? data_.Attr2.HP : 0;
  // A unit starts at full HP unless the screen carries values over for it below.
  hp_ = max_;
  mp_ = std::isfinite(data_.Attr3.DecMP) ? data_.Attr3.DecMP : 0;
  if (auto screen = player ? player->screen() : nullptr) {
    const auto& carried = myFlag() ? screen->myHPMPByIdx() : screen->enemyHPMPByIdx();
    // Carried values are looked up by BIdx when the record has one, otherwise by ID. HP and energy
    // are checked separately, so one unusable number does not discard the other.
    const int key = data_.BIdx.value_or(data_.ID);
    if (auto it = carried.find(key); it != carried.end()) {
      if (std::isfinite(it->second.CurHP)) hp_ = it->second.CurHP;
      if (std::isfinite(it->second.MP)) mp_ = it->second.MP;
    }
  }
  if (data_.Pos) {
    pos_ = *data_.Pos;
  } else {
    // Without an explicit position the formation slot decides. FmtIdx 3 asks for -3 in a challenge
    // and for -13 elsewhere.
    const int slot = challFlag() ? data_.FmtIdx : data_.FmtIdx + 10;
    pos_ = BFmtCfg::getPosByFmtIdx(-slot);
  }
  // The sprite comes first: the status and one-shot views below are attached to its layer.
  heroV_ = std::make_shared<UIBHView>();
  heroV_->init(shared_from_this(), player ? player->moveLayer() : nullptr);
  initSkillV(data_.ID);
  buffV_.init(shared_from_this(), heroV_->heroLayer(), heroV_->heroArm());
  // The status view reaches the face and the card through the unit it is
  // given, so neither outlives what it draws on.
  buffV_.setHooks({
      [](UIBHero& u, int face) {
        if (auto faces = uibGlobals().UIBFACE.lock()) faces->showFace(face, &u);
      },
      [](UIBHero& u) {
        if (u.headV()) u.headV()->hideAllFullArm();
      },
      [](UIBHero& u) {
        if (u.headV() && !u.isDead()) u.headV()->playGetMpFull();
      },
  });
  onceE_.init(weak_from_this(), heroV_->heroLayer(), player ? player->armM() : nullptr);
  if (BattleM && BattleM->BattleGuide_HaveGuide) regGuideNode();
  // The head card's panel shows once its portrait card is made on it; the
  // side keeps it hidden until then (an empty plate would cover the field).
  if (auto panel = std::dynamic_pointer_cast<engine::ui::Widget>(panelHead); panel && myFlag()) {
    // headV_ stays null for enemy units and for units given no panel, which is why its uses
    // elsewhere test it first.
    headV_ = std::make_shared<UIBHHeadView>();
    headV_->init(shared_from_this(), panel, player ? player->curInitHeadIdx() : 0);
    panel->setVisible(true);
  }
  if (keepTime_ > 0) {
    // Only units with a keep time look up a caller row, and a unit without a row keeps the
    // defaults.
    if (const props::CallerRow* row = props::callerprop().getProp(data_.ID)) {
      if (row->CannotMove == 1) noRunArm_ = true;
      if (row->InvincibleFlag == 1) heroV_->setBossB();
    }
  }
}

// The battle's own skill tables when it has them, else the shipped ones,
// as the engine reads them (the views are made before the engine's session
// takes the tables in).
const props::SkillRow* UIBHero::skillTextRow(int modelId, int idx) const {
  // When the battle has its own tables their answer is final: a row absent there is not looked up
  // in the shipped table.
  if (auto own = BattleM ? BattleM->skillTables() : nullptr) return own->text.getProp(modelId, idx);
  return props::skillprop().getProp(modelId, idx);
}

const props::SkillDataRow* UIBHero::skillDataRow(int modelId, int idx) const {
  if (auto own = BattleM ? BattleM->skillTables() : nullptr) return own->data.getProp(modelId, idx);
  return props::skilldataprop().getProp(modelId, idx);
}

// Rebuilds the skill views for a model, at creation and again on each transformation and return.
// Levels and the energy skill's index still come from the unit's own record; unitId changes just
// the rows that are read.
void UIBHero::initSkillV(int unitId) {
  // The old views are moved aside rather than destroyed, so formerOp stays valid to the end of
  // this method. It also means the warnings cleared below go before the skill views they were made
  // with.
  auto former = std::move(skillVLst_);
  skillVLst_.clear();
  preAViews_.clear();
  BSkillView* formerOp = opSkillV_;
  opSkillV_ = nullptr;
  addSkillV(0, unitId);
  // Must be set before the loop, because addSkillV compares each index with opSkillID_ to find the
  // energy skill's view. A record with no MPSkill uses skill 1.
  opSkillID_ = data_.MPSkill.empty() ? 1 : data_.MPSkill.front();
  // SkillLv holds the levels of skills 1 to 4 from its first entry on.
  for (std::size_t i = 0; i < data_.SkillLv.size(); ++i)
    if (data_.SkillLv[i] > 0) addSkillV(static_cast<int>(i) + 1, unitId);
  // The energy skill's view of the earlier form stays when the new form has
  // none; it is kept alive here.
  if (!opSkillV_ && formerOp) {
    // The kept view leaves the map, so getSkillV no longer finds it while getOPSkillV still
    // returns it.
    for (auto& [idx, view] : former)
      if (view.get() == formerOp) keptOpSkillV_ = std::move(view);
    // Also covers a second change of form in a row: formerOp then already sits in keptOpSkillV_,
    // the loop finds nothing in former, and the pointer is simply taken over again.
    if (keptOpSkillV_.get() == formerOp) opSkillV_ = formerOp;
  }
}

void UIBHero::addSkillV(int idx, int unitId) {
  // Skills without a text row, or with IsPassive from 2 to 4, get no view. Callers of getSkillV
  // therefore have to expect null.
  const props::SkillRow* text = skillTextRow(unitId, idx);
  if (!text || (text->IsPassive >= 2 && text->IsPassive <= 4)) return;
  auto view = std::make_unique<BSkillView>();
  view->init(idx, shared_from_this(), unitId);
  BSkillView* raw = view.get();
  skillVLst_[idx] = std::move(view);
  // A plain pointer is enough here, since skillVLst_ or keptOpSkillV_ owns the view for as long as
  // opSkillV_ points at it.
  if (idx == opSkillID_) opSkillV_ = raw;
  // The unit's range is that of skill 0, or 200 when the skill has no data row.
  if (idx == 0) ARang_ = raw->skillD() ? raw->skillD()->ARang : kDefaultARang;
  // Wind-up warnings are made for the other side's skills only, and not for skill 0.
  if (idx == 0 || myFlag()) return;
  auto& warnings = preAViews_[idx];
  const props::SkillDataRow* row = raw->skillD();
  if (row && row->ARangType == UIBPreAView::kManyAreas) {
    // One warning per area, with the count from the row held within the table's limit. A count of
    // 0 leaves an empty list, which preAttack and lastAttack pass over.
    const int n = std::clamp(row->ANum, 0, props::SkillDataProp::kMaxANum);
    for (int k = 0; k < n; ++k) {
      warnings.push_back(std::make_unique<UIBPreAView>());
      warnings.back()->init(shared_from_this(), *raw, true);
    }
  } else {
    warnings.push_back(std::make_unique<UIBPreAView>());
    warnings.back()->init(shared_from_this(), *raw);
  }
}

// ---- kind tests and queries ----

bool UIBHero::myFlag() const {
  // A side that no longer exists reads as "not mine", so code after this test still has to lock
  // player_ itself.
  auto p = player_.lock();
  return p && p->myFlag();
}
bool UIBHero::challFlag() const {
  auto p = player_.lock();
  return p && p->challFlag();
}
// Player id 0 marks a monster side. getPID also returns 0 when the side is gone, so such a unit
// counts as a monster's too.
bool UIBHero::isMonsterPlayer() const { return getPID() == 0; }
int64_t UIBHero::getPID() const {
  auto p = player_.lock();
  return p ? p->getPID() : 0;
}
bool UIBHero::bossFlag() const {
  // Units on the player's side are never bosses here, even if their index is in the list.
  if (myFlag() || !BattleM) return false;
  const auto& lst = BattleM->bossIdxLst;
  return std::find(lst.begin(), lst.end(), data_.bIdx()) != lst.end();
}
int64_t UIBHero::getCurHP() const { return floorOf(hp_); }
int64_t UIBHero::getMaxHP() const { return floorOf(max_); }
int64_t UIBHero::getCurMP() const { return floorOf(mp_); }
int UIBHero::getDir() const {
  // Facing is read from the sprite's horizontal flip: a negative x scale means -1. Without a body
  // it is 1.
  return heroV_ && heroV_->heroArm() && heroV_->heroArm()->getScaleX() < 0 ? -1 : 1;
}
int UIBHero::getTargetDir() const {
  auto t = target_.lock();
  // With no living target the direction of the last move is used. Otherwise the result is the side
  // the target stands on: own x 300 and target x 500 give 1, and equal x gives 0.
  if (!t || t->isDead()) return moveDir_;
  const double tx = t->getPos().x;
  return tx > pos_.x ? 1 : (tx < pos_.x ? -1 : 0);
}
BPos UIBHero::getLayerPos() const {
  // Where the unit is drawn, which can differ from pos_: changePos stores the new position at once
  // and gives the sprite a timed move towards it.
  if (!heroV_ || !heroV_->heroLayer()) return pos_;
  const engine::Vec2 p = heroV_->heroLayer()->getPosition();
  return {p.x, p.y};
}
BPos UIBHero::getCenterShowPos() const {
  BPos p = getLayerPos();
  p.y += 35;
  return p;
}
std::string UIBHero::getCurrentAniName() const { return heroV_ ? heroV_->getCurrentMovementID() : std::string(); }
BSkillView* UIBHero::getSkillV(int idx) const {
  auto it = skillVLst_.find(idx);
  return it == skillVLst_.end() ? nullptr : it->second.get();
}
int UIBHero::getKillEffectType(int idx) const {
  const BSkillView* v = getSkillV(idx);
  if (!v || !v->skillD()) return BESKILLE_Non;
  return v->skillD()->KillTargetE.buffID.value_or(BESKILLE_Non);
}
// Matches any phase of any skill, skill 0 included, unlike the two phase tests below.
bool UIBHero::isInAttack() const { return getCurrentAniName().find("skill") != std::string::npos; }
bool UIBHero::isInMove() const { return getCurrentAniName().find("run") != std::string::npos; }
namespace {
// skill<i>_<phase> of a skill i other than 0, exactly.
bool isPhaseOfSkill(const std::string& name, int phase) {
  if (name.rfind("skill", 0) != 0) return false;
  // For "skill12_1" the underscore is at 7, the index is "12" and the rest is "1", so phase 1
  // matches. "skill0_1" and "skill_1" fail, and "skill2_10" is not phase 1 because the whole rest
  // is compared.
  const std::size_t us = name.find('_', 5);
  if (us == std::string::npos || us == 5) return false;
  const std::string idx = name.substr(5, us - 5);
  if (idx == "0" || idx.find_first_not_of("0123456789") != std::string::npos) return false;
  return name.substr(us + 1) == std::to_string(phase);
}
}  // namespace
// Skill 0 does not count as a wind-up here or as a middle phase below, so a basic attack shows no
// interruption prompt.
bool UIBHero::isInPreAttack() const { return isPhaseOfSkill(getCurrentAniName(), 1); }
bool UIBHero::isInMidAttack() const { return isPhaseOfSkill(getCurrentAniName(), 2); }
bool UIBHero::isMidACanMove() const { return isInMidAttack() && battle::isMidACanMove(data_.ID, useSkilID_); }
float UIBHero::unitWidth() const { return heroV_ ? heroV_->size().width : 0; }
float UIBHero::cfgHeight() const { return heroV_ ? heroV_->cfgHeight() : 0; }
double UIBHero::battleClock() const {
  auto my = std::dynamic_pointer_cast<UIBPlayer>(uibGlobals().MyBPlayer.lock());
  if (my) return my->bTime();
  auto p = player_.lock();
  return p ? p->bTime() : 0;
}
DpsUnit UIBHero::dpsUnit() const {
  DpsUnit u;
  // The object's address serves as the key, which tells apart two units with the same ID.
  u.key = reinterpret_cast<intptr_t>(this);
  u.id = data_.ID;
  u.mine = myFlag();
  u.lvl = getLvl();
  u.star = getStar();
  u.color = getColor();
  u.summon = isCaller();
  // The owner is filled in only while it still exists. A timed summon without one is still marked
  // as a summon through its keep time.
  if (auto o = owner_.lock()) u.owner = DpsUnit::Owner{o->getHID(), o->myFlag()};
  return u;
}
bool UIBHero::touchable() const {
  if (!BattleM) return true;
  const int ins = BattleM->BattleInsID.ID;
  // In these battles only units in the SpeFmtIdx slot take touches.
  const bool restricted = inSpeRange(ins, luaDefine::BONE_START_INS_ID) || BattleM->pvpType == EPVP_Arean ||
                          BattleM->playLogFlag != PlayLogFlag::Live;
  return !restricted || data_.FmtIdx == SpeFmtIdx;
}

// ---- sounds ----

std::optional<engine::SoundHandle> UIBHero::playSound(const std::string& file) {
  if (!Audio) return std::nullopt;
  auto p = player_.lock();
  auto screen = p ? p->screen() : nullptr;
  return Audio->playSound(file, screen.get());
}
std::string UIBHero::heroSound(const std::string& suffix) const {
  // The folder is the last digit of the model id, so model 1023 with "_die.mp3" gives
  // ".../3/1023_die.mp3". Adding 10 before the second remainder keeps the digit from going
  // negative. modelId makes a transformed unit use the sounds of its present form.
  const int id = modelId();
  return std::string(kHeroSoundDir) + std::to_string(((id % 10) + 10) % 10) + "/" + std::to_string(id) + suffix;
}
void UIBHero::playSkillSound(int idx, int phase) {
  // Each phase replaces the handle of the one before, and onDead stops whichever was started last.
  skillESoundID_ = playSound(heroSound("_skill" + std::to_string(idx) + "_" + std::to_string(phase) + ".mp3"));
}

// ---- notifications ----

void UIBHero::changeState(const NChangeState& n, UIBUnitView* target) {
  const std::string_view s = n.State;
  if (s == STATE_birth) {
    if (isCaller()) {
      heroV_->play("into");
      playSound(heroSound("_into.mp3"));
    } else {
      heroV_->play("stand");
    }
  } else if (s == STATE_alive) {
    onAlive();
  } else if (s == STATE_die) {
    // A repeated death report does not run onDead again. The state is set first so that whatever
    // onDead calls already sees the unit as dead.
    if (!isDead()) {
      state_ = STATE_die;
      onDead();
    }
  } else if (s == STATE_win) {
    // onWin marks its side's living units as winners itself, so a later win report for one of them
    // does not start the sequence again.
    if (state_ != STATE_win) {
      state_ = STATE_win;
      onWin();
    }
  }
  // state_ is a string_view and copies no characters, so the text behind n.State has to outlive
  // the notification.
  state_ = s;
  auto* t = dynamic_cast<UIBHero*>(target);
  // A null target, or one that is not a UIBHero, clears the old target.
  target_ = t ? t->weak_from_this() : std::weak_ptr<UIBHero>();
  if (auto face = uibGlobals().UIBFACE.lock()) face->onStateChange(*this, s);
}

void UIBHero::changePos(const NChangePos& n) {
  pos_ = n.Pos;
  moveDir_ = n.Dir;
  heroV_->moveTo(n.SPos, n.Pos, n.Time, n.Dir, n.SkillF ? 1 : 0);
  // Being moved by a skill does not answer a stop order, so the card's stop view stays up in that
  // case.
  if (headV_ && !n.SkillF) headV_->hideStopRunView();
  // Has to follow moveTo: the rate is applied only if a run animation is already playing.
  setArmMoveSpeed();
  releaseSkillSpotlight();
  if (myFlag())
    if (auto p = player_.lock()) p->onHeroMove(*this, pos_);
}

void UIBHero::moveNtf(const BPos&) {
  heroV_->moveNtf();
  setArmMoveSpeed();
}

void UIBHero::stopRunACK() {
  // Only a run is cut short; an attack or hurt animation plays on.
  if (isInMove()) heroV_->play("stand");
  if (headV_) headV_->playStopRunView();
}

void UIBHero::useSkillOK() {
  if (headV_) headV_->playFreeMpFull();
}

void UIBHero::releaseSkillSpotlight() {
  auto p = player_.lock();
  // Called from the move, middle, last and death handlers, so the pause ends whichever way the
  // skill is left. Calls before the sprite exists do nothing.
  if (p && p->armM() && heroV_) p->armM()->resumeRef(heroV_);
}

void UIBHero::preAttack(const NPreAttack& n) {
  // The engine's own position wins when it is sent, and the sprite is put there at once, so the
  // attack starts from the reported place even if a move was still being drawn.
  const BPos at = n.MPos.value_or(pos_);
  pos_ = at;
  heroV_->heroLayer()->setPosition(static_cast<float>(at.x), static_cast<float>(at.y));
  heroV_->orderAt(at.y);
  // Recorded before the view is looked up: setArmAttackSpeed reads it, as do isUseSkillID and
  // isMidACanMove, even for a skill without a view.
  useSkilID_ = n.SID;
  if (auto e = enemy_.lock()) {
    auto t = e->hero(n.TID);
    target_ = t;
  }
  if (auto face = uibGlobals().UIBFACE.lock()) face->onAttack(*this, target_.lock().get());
  BSkillView* v = getSkillV(n.SID);
  if (!v) return;
  v->preAttack(n.TID, n.Dir, n.PosLst.empty() ? n.Pos : n.PosLst[0]);
  // After the view has started its animation, since the speed depends on the animation's name.
  setArmAttackSpeed();
  if (n.SID == opSkillID_ && opSkillV_) mSkillESoundID_ = playSound(kUseMSkillSound);
  if (n.SID != 0) playSkillSound(n.SID, 1);
  if (auto it = preAViews_.find(n.SID); it != preAViews_.end()) {
    auto& warnings = it->second;
    // A lone warning that is not yet showing opens without a position. If it is already open, the
    // branch below opens it again with the first reported position.
    if (warnings.size() == 1 && !warnings.front()->viewFlag()) {
      warnings.front()->openView();
    } else {
      for (std::size_t k = 0; k < warnings.size(); ++k) {
        std::optional<BPos> p;
        // Warnings beyond the list get no position: with three warnings and two positions the
        // third is opened with an empty one.
        if (k < n.PosLst.size()) p = n.PosLst[k];
        warnings[k]->openView(p);
      }
    }
  }
}

void UIBHero::midAttack(const NMidAttack& n) {
  // Comes before the view test, so the spotlight ends even for a skill that has no view.
  releaseSkillSpotlight();
  BSkillView* v = getSkillV(n.SID);
  if (!v) return;
  v->midAttack(n.Dir, n.Pos);
  setArmAttackSpeed();
  if (v->hasMid()) playSkillSound(n.SID, 2);
}

void UIBHero::midAttackDelay(const NMidAttackDelay& n) {
  releaseSkillSpotlight();
  if (BSkillView* v = getSkillV(n.SID)) v->midAttackDelay(n.Dir, n.Pos);
}

void UIBHero::lastAttack(const NLastAttack& n) {
  releaseSkillSpotlight();
  BSkillView* v = getSkillV(n.SID);
  if (!v) return;
  // No IntFlag means the skill ran to its end and its last sound plays. With a flag that sound is
  // dropped, and the prompt appears unless the unit's own movement broke the skill off. The prompt
  // must come before v->lastAttack, because it tests for the wind-up or middle animation.
  if (!n.IntFlag) playSkillSound(n.SID, 3);
  else if (*n.IntFlag != IntFlag_BeIntByMove) playIntPrompt();
  v->lastAttack(n.Dir, n.Pos, n.IntFlag.has_value());
  setArmAttackSpeed();
  if (auto it = preAViews_.find(n.SID); it != preAViews_.end())
    for (auto& w : it->second) w->closeView();
  heroV_->playAwakenEffect();
}

void UIBHero::beHurt(const NBeHurt& n, UIBUnitView* attackerView) {
  auto* attacker = dynamic_cast<UIBHero*>(attackerView);
  // Kept to recognise the hit that kills. n.Cur is the HP before the hit: with Max 1000, Cur 300
  // and Value 450, hp_ becomes -150 and the kill effect runs. A further hit finds before at -150
  // and does not repeat it.
  const double before = hp_;
  max_ = n.Max;
  hp_ = std::min(n.Cur - n.Value, max_);
  if (before > 0 && hp_ <= 0) {
    int effect = BESKILLE_Non;
    // A boss's death uses the slow effect whatever skill killed it.
    if (bossFlag()) effect = BESKILLE_Slow;
    else if (attacker) effect = attacker->getKillEffectType(n.SID);
    heroV_->beKillEffect(effect, attacker, n.ANum);
  }
  heroV_->hitEffect(n.HET);
  if (n.Value > 0) {
    if (n.HET != 0) heroV_->hpChangeTip(-n.Value, n.Cirt, false);
    // The bars take the HP before the hit and a signed change, not the new total.
    heroV_->hpChangeBar(n.Max, n.Cur, -n.Value);
    if (headV_) headV_->hpChangeBar(n.Max, n.Cur, -n.Value);
  }
  // A hit that took no HP does not interrupt.
  if (n.IntT != 0 && n.Value > 0) playInt(n.IntT, attacker);
  // Damage a unit does to itself stays out of the statistics, the totals of both sides and the
  // faces.
  if (attacker != this) {
    if (auto dps = uibGlobals().UIBDPS.lock()) {
      const DpsUnit a = attacker ? attacker->dpsUnit() : DpsUnit{};
      dps->beHurt(dpsUnit(), attacker ? &a : nullptr, n.Value);
    }
    if (auto p = player_.lock()) p->beHurt(n.Value);
    // Hits on a summon count as damage its own side took but are not credited to the attacker's
    // side.
    if (attacker && !isCaller())
      if (auto ap = attacker->player()) ap->hurt(n.Value);
    if (auto face = uibGlobals().UIBFACE.lock()) face->onBeHurt(*this, attacker);
  }
  hitESoundID_ = playSound(std::string(kHitSoundDir) + "hit_" + std::to_string(n.HET) + ".mp3");
  for (uint8_t i = 0; i < n.PL.count; ++i)
    if (auto text = bdef::ShowPromptMsg(n.PL.ids[i])) heroV_->showMsg(*text);
  const int aid = attacker ? attacker->getHID() : 0;
  if (const bdef::SpeSkillPrompt* sp = bdef::SpeSkillAPrompt(aid, attacker ? n.SID : 0)) {
    // Prompts marked NeedKill wait for the hit that leaves no HP. A hit without an attacker looks
    // up the pair 0 and 0.
    if (!sp->NeedKill || hp_ <= 0) heroV_->showMsg(sp->Msg);
  }
}

void UIBHero::playIntPrompt() {
  if (isInPreAttack() || isInMidAttack()) {
    heroV_->showMsg(bdef::kIntMsg);
    // Extra effects of the broken skill are removed here, since its later phases will not follow.
    removePreMidExtArm();
  }
}

void UIBHero::playInt(int kind, UIBHero* attacker) {
  // Before the hurt animation, because the prompt recognises the broken skill by the animation
  // still playing.
  playIntPrompt();
  if (kind == 2) {
    // An attacker facing the same way as the unit is taken to be behind it, and kind 2 then plays
    // its own pair of animations.
    const bool fromBehind = attacker && attacker->getDir() == getDir();
    if (fromBehind) heroV_->play("hurt2_2_2", "hurt2_3_2");
    else heroV_->play("hurt2_2", "hurt2_3");
  } else {
    heroV_->play("hurt1_2", "hurt1_3");
  }
}

void UIBHero::hpEffect(double max, double cur, double value, UIBHero* doer, bool crit) {
  max_ = max;
  // Value is signed, negative for damage, and cur is the HP before it. With max 1000, cur 900 and
  // value 250 the unit stops at 1000.
  hp_ = std::min(cur + value, max_);
  heroV_->hpChangeTip(value, crit, true);
  heroV_->hpChangeBar(max, cur, value);
  if (auto face = uibGlobals().UIBFACE.lock()) face->onEffectHP(*this, value);
  if (headV_) headV_->hpChangeBar(max, cur, value);
  if (value < 0)
    if (auto p = player_.lock()) p->beHurt(-value);
  // Statistics need someone to credit. Without a doer, as with changeHP, the loss has still been
  // added to the unit's own side above.
  if (!doer) return;
  auto dps = uibGlobals().UIBDPS.lock();
  const DpsUnit d = doer->dpsUnit();
  if (value < 0) {
    if (dps) dps->beHurt(dpsUnit(), &d, -value);
    if (!isCaller())
      if (auto dp = doer->player()) dp->hurt(-value);
  } else if (dps) {
    dps->beCure(dpsUnit(), &d, value);
  }
}

void UIBHero::changeHP(const NChangeHP& n) { hpEffect(n.Max, n.Cur, n.Value, nullptr, false); }

void UIBHero::buffHPEffect(const NBuffHPEffect& n, UIBUnitView* doerView) {
  auto* doer = dynamic_cast<UIBHero*>(doerView);
  // The status belongs to its caster, so the caster's status view plays the effect on this unit.
  if (doer) doer->buffV().hpEffect(this, n.BID);
  hpEffect(n.Max, n.Cur, n.Value, doer, n.Crit);
}

void UIBHero::oeHPEffect(UIBOnceEffectUnit* doer, double maxHP, double curHP, double value, bool crit) {
  hpEffect(maxHP, curHP, value, dynamic_cast<UIBHero*>(doer), crit);
}

void UIBHero::hpmpRef(const NHpMpRef& n) {
  max_ = n.MaxHP;
  hp_ = std::min(n.CurHP + n.HPValue, max_);
  // Energy is capped at MaxMP here, and no numbers float up as they do for single changes.
  mp_ = std::min(n.CurMP + n.MPValue, MaxMP);
  if (headV_) {
    headV_->hpChangeBar(n.MaxHP, n.CurHP, n.HPValue);
    headV_->mpChangeBar(n.CurMP, n.MPValue);
  }
}

void UIBHero::changeHPLimit(const NChangeHPLimit& n) {
  max_ = n.Max;
  hp_ = std::min(n.Cur + n.Value, max_);
  heroV_->changeHPLimit(n.Max, n.Cur, n.Value);
  if (headV_) headV_->hpChangeBar(n.Max, n.Cur, n.Value);
}

void UIBHero::changeMP(const NChangeMP& n) {
  mp_ = n.CurMP + n.Value;
  heroV_->mpChangeTip(n.Value, n.Type);
  if (headV_) headV_->mpChangeBar(n.CurMP, n.Value);
  // A unit marked through setBossB also feeds the boss energy bar that the player's side shows.
  if (bossBFlag_)
    if (auto mine = std::dynamic_pointer_cast<UIBPlayer>(uibGlobals().MyBPlayer.lock()))
      mine->onBossmpChangeBar(n.CurMP, n.Value);
}

void UIBHero::changeStatus(const NChangeStatus& n, UIBUnitView* caster) {
  buffV_.changeStatus(n.Status, dynamic_cast<UIBHero*>(caster), n.OpType, n.IntType, n.HFlag);
  // The face reacts to a status being added, not to other operations on it.
  if (n.OpType == OPType_Add)
    if (auto face = uibGlobals().UIBFACE.lock()) face->onAddBuff(*this, n.Status);
}
void UIBHero::changeStatusParam(const NChangeStatusParam& n) { buffV_.changeStatusParam(n); }
void UIBHero::attrBuffEffect(const NAttrBuffEffect& n) { buffV_.attrBuffEffect(n); }

void UIBHero::skillOnceEffect(const NSkillOnceEffect& n, UIBUnitView* doer) {
  onceE_.skillOnceEffect(n.OEID, dynamic_cast<UIBHero*>(doer), n.Params);
}

void UIBHero::miss() {
  heroV_->showMsg(bdef::kMissMsg);
  if (auto face = uibGlobals().UIBFACE.lock()) face->onMiss(*this);
}

void UIBHero::bemiss() {
  if (auto face = uibGlobals().UIBFACE.lock()) face->onBeMiss(*this);
}

void UIBHero::transb(const NTransb& n) {
  if (isDead()) return;
  // Stays true after the return to the unit's own form; onWin then plays "stand" instead of the
  // win animation.
  everTransformed_ = true;
  // Dead units are skipped above, so their views stay as they were. modelId does not change with
  // this call but with setTransb.
  initSkillV(n.THID);
  heroV_->transb(n.SID, n.THID, n.KTIME);
  if (headV_) headV_->transb(n.THID);
}

void UIBHero::transbRestore(const NTransbRestore& n) {
  if (isDead()) return;
  initSkillV(data_.ID);
  heroV_->transbRestore(n.SID);
  if (headV_) headV_->transb(data_.ID);
}

void UIBHero::transbReset(const NTransbReset& n) { heroV_->transbReset(n.SID, n.KTIME); }

void UIBHero::setTransb(int thid, double keepTime, double startTime) {
  transbHeroID_ = thid;
  // A keep time that is not finite is stored as 0.
  transbKeepTime_ = std::isfinite(keepTime) ? keepTime : 0;
  transbStartTime_ = startTime;
}

void UIBHero::changeSpeedRate(const NChangeSpeedRate& n) {
  if (n.AttrID == Attr_MvSpeed) mvSpeedRate_ = n.SpeedR;
  else if (n.AttrID == Attr_AtkSpeed) atkSpeedRate_ = n.SpeedR;
  // Applied at once, so an animation already running changes speed too.
  setAtkMovSpeed();
}

void UIBHero::setArmMoveSpeed() {
  if (isInMove()) heroV_->setSpeed(static_cast<float>(mvSpeedRate_));
}

void UIBHero::setArmAttackSpeed() {
  if (!isInAttack()) return;
  // The attack rate affects skill 0 only. At a rate of 1.5 skill 0 plays at 1.5 and skill 2 at 1,
  // except that the wind-up of a monster's skill is scaled by MonsterPreASpeedRate.
  double f = useSkilID_ == 0 ? atkSpeedRate_ : 1;
  if (useSkilID_ != 0 && isMonsterPlayer() && isInPreAttack()) f *= MonsterPreASpeedRate;
  heroV_->setSpeed(static_cast<float>(f));
  // Extra effects follow the body's speed, or they would drift out of step with it.
  for (auto& arm : extArms_)
    if (arm) arm->setSpeed(static_cast<float>(f));
}

void UIBHero::setAtkMovSpeed() {
  // One sprite has one speed, so the animation now playing decides which of the two rates applies.
  if (isInMove()) setArmMoveSpeed();
  else setArmAttackSpeed();
}

void UIBHero::removePreMidExtArm() {
  for (auto& arm : extArms_)
    if (arm) arm->removeSelfArm();
  extArms_.clear();
}

// ---- death, revival, win ----

void UIBHero::killMyself() {
  state_ = STATE_die;
  onDead();
}

void UIBHero::onDead() {
  // Plays out the death without touching state_; changeState and killMyself set STATE_die before
  // calling it.
  heroV_->dead();
  if (headV_) headV_->dead();
  auto p = player_.lock();
  // Who is told depends on the side. The player's units report to their own side, monsters that
  // are not summons report to the opposing side, and the rest, including monsters' summons, report
  // to their own.
  if (myFlag()) {
    if (uibGlobals().SelectMyUIBHero.lock().get() == this) unSelectHero();
    if (p) p->onHeroDead(*this);
  } else if (isMonsterPlayer() && !isCaller()) {
    if (auto e = enemy_.lock()) e->onMonsterDead(*this);
  } else if (p) {
    p->onHeroDead(*this);
  }
  releaseSkillSpotlight();
  buffV_.clrAll();
  if (BattleM) {
    const int ins = BattleM->BattleInsID.ID;
    const int monster = getMonsterID();
    // Each special battle range is paired with its own monster id; the death of another monster,
    // or of this one elsewhere, leaves the flag alone.
    if ((inSpeRange(ins, luaDefine::TRIAL_START_INS_ID) && monster == 10027) ||
        (inSpeRange(ins, luaDefine::BONE_START_INS_ID) && monster == 10028))
      uibGlobals().SpeBossDead = 1;
  }
  // Stops the last skill phase sound so that it does not run on under the death sound.
  if (skillESoundID_ && Audio) Audio->stopSound(*skillESoundID_);
  dieESoundID_ = playSound(heroSound("_die.mp3"));
}

void UIBHero::onAlive() {
  heroV_->alive();
  if (headV_) headV_->alive();
  // Mirrors the monster branch of onDead, so a revived monster is reported to the same side that
  // was told of its death.
  if (!myFlag() && isMonsterPlayer() && !isCaller())
    if (auto e = enemy_.lock()) e->onMonsterAlive(*this);
}

void UIBHero::onWin() {
  uibGlobals().BATTLEOVERFLAG = true;
  // Back to normal speed, in case the battle was running slowed or sped up.
  if (auto* d = engine::Director::current()) d->setTimeScale(1);
  // Units with an ID from 1000 up just stand, and neither side's units are gone through below.
  if (data_.ID >= 1000) {
    heroV_->play("stand");
    return;
  }
  auto p = player_.lock();
  if (!p) return;
  for (const auto& u : p->getLiveHeroLst()) {
    std::weak_ptr<UIBHero> weak = u;
    // Set without a notification, so the win of one unit does not start this method again for the
    // others.
    u->setStateQuietly(STATE_win);
    u->buffV().clrAll();
    if (auto body = u->heroV()->heroArm()) {
      // The action runs a second later and holds only a weak pointer: the unit may be gone by
      // then, and a strong one would let the sprite's action keep its own unit alive.
      body->runAction(engine::Sequence::create(engine::DelayTime::create(1.0), engine::CallFunc::create([weak] {
                                                 auto h = weak.lock();
                                                 if (!h) return;
                                                 if (h->getHID() >= 1000 || h->everTransformed())
                                                   h->heroV()->play("stand");
                                                 else
                                                   h->heroV()->play("win_1", "win_2");
                                               })));
    }
  }
  auto e = enemy_.lock();
  if (!e || e->doLossDie) return;
  // Set before the loop so the losing side falls once, even if several winners get here.
  e->doLossDie = true;
  for (const auto& u : e->getLiveHeroLst()) u->onDead();
}

// ---- commands ----

void UIBHero::onSelectHero(bool rally) {
  if (isDead() || isCaller()) return;
  auto p = player_.lock();
  if (!p) return;
  // A rally call leaves the current selection alone and only adds this unit's effects and request.
  // A normal selection first ends a running rally and drops the previous unit.
  if (!rally) {
    if (p->jihuoFlag()) p->onUnJiHuo();
    // The old unit goes first, because its unSelectHero tells the side only while SelectMyUIBHero
    // still points at it.
    if (auto prev = std::dynamic_pointer_cast<UIBHero>(uibGlobals().SelectMyUIBHero.lock()); prev && prev.get() != this)
      prev->unSelectHero();
    p->onSelectHero(shared_from_this());
  }
  heroV_->selectHeroEffect();
  if (headV_) headV_->selectHeroEffect();
  if (auto net = uibGlobals().UIBNET.lock()) net->sendBattleDataMsg(MSGID_select_hero_req, {{"PID", getPID()}, {"ID", getFIdx()}});
}

void UIBHero::unSelectHero() {
  heroV_->unSelectHeroEffect();
  if (headV_) headV_->unSelectHeroEffect();
  if (auto p = player_.lock(); p && uibGlobals().SelectMyUIBHero.lock().get() == this) p->onUnSelectHero();
  if (auto net = uibGlobals().UIBNET.lock()) net->sendBattleDataMsg(MSGID_unselect_hero_req, {{"PID", getPID()}, {"ID", getFIdx()}});
}

void UIBHero::onSelectTargetPos(double x, double y, UIBHero* enemy) {
  auto net = uibGlobals().UIBNET.lock();
  // Choosing an enemy sends a forced attack at once. The point is ignored, and the repeat filter
  // below is neither asked nor updated.
  if (enemy) {
    if (net) net->sendBattleDataMsg(MSGID_forcea_REQ, {{"PID", getPID()}, {"ID", getFIdx()}, {"TID", enemy->getFIdx()}});
    return;
  }
  // Time is cut to whole seconds, so orders at 10.9 and 11.0 count as different seconds and both
  // pass the first filter.
  const int64_t now = static_cast<int64_t>(std::floor(orv::clock().deviceSeconds()));
  const double dx = std::abs(x - reqX_), dy = std::abs(y - reqY_);
  // Both distances must be under 30. After an order to (200, 100), one to (220, 110) in the same
  // second is dropped, while one to (230, 100) goes out.
  if (now == reqPosTime_ && dx < kRepeatMove && dy < kRepeatMove) return;
  const int64_t lastTouch = uibGlobals().MYHitMoveTime;
  // During a skill's wind-up the tolerance is wider. Both times are whole seconds, so a difference
  // of 1 still falls within the limit and 2 does not.
  if (now - lastTouch <= 1.5 && isInPreAttack() && dx < kPreAttackRepeatMove && dy < kPreAttackRepeatMove) return;
  // Stored only for orders that pass, so distances are measured from the last accepted point and
  // many tiny drags cannot creep past the filter.
  reqX_ = x;
  reqY_ = y;
  reqPosTime_ = now;
  if (net) net->sendBattleDataMsg(MSGID_move_REQ, {{"PID", getPID()}, {"ID", getFIdx()}, {"Pos", {{"x", x}, {"y", y}}}});
}

void UIBHero::regGuideNode() {
  auto p = player_.lock();
  // init sets keepTime_ before calling this, so a timed summon is already recognised. Enemy
  // summons do get a name.
  if (!p || !GuideM || (myFlag() && isCaller())) return;
  // Named by the side's running index of the unit being added.
  guideNodeName_ = (myFlag() ? "BattleMyArm_" : "BattleEnemyArm_") + std::to_string(p->curInitHeadIdx());
  // The tutorial keeps the callback, so it must not keep the unit alive; a touch for a unit that
  // is gone is refused.
  std::weak_ptr<UIBHero> self = weak_from_this();
  GuideM->regGuidNodeClickEvent(heroV_->heroLayer(), guideNodeName_,
                                [self](engine::Node&, engine::ui::TouchEventType type, int) {
                                  auto h = self.lock();
                                  if (!h) return false;
                                  const bool took = h->onLayerTouch(type, true);
                                  // The step is done with the release of a touch the unit took.
                                  return took && type != engine::ui::TouchEventType::Began &&
                                         type != engine::ui::TouchEventType::Moved;
                                });
}

bool UIBHero::onLayerTouch(engine::ui::TouchEventType type, bool fromGuide) {
  auto p = player_.lock();
  if (!p) return false;
  UIBGlobals& g = uibGlobals();
  if (myFlag()) {
    // Summons cannot be selected, so the touch is left for others.
    if (isCaller()) return false;
    if (type != engine::ui::TouchEventType::Began) return true;
    // A unit under this status cannot be commanded. The touch is still taken, so nothing beneath
    // reacts to it.
    if (buffV_.sheep()) {
      if (auto screen = p->screen())
        if (auto text = bdef::EBEE_MSG_LST(BERR_sheep)) screen->errPrompt(*text);
      return true;
    }
    // The first hero touched is held in haveSelectHero, and touches on other heroes do nothing
    // until it is empty again.
    if (!p->haveSelectHero.lock()) {
      onSelectHero();
      p->haveSelectHero = weak_from_this();
    }
    return true;
  }
  if (type == engine::ui::TouchEventType::Began || type == engine::ui::TouchEventType::Moved) {
    // One enemy at a time: while haveSelectEnemy is set, a finger sliding over a second enemy does
    // not replace the first.
    if (g.SelectEnemyUIBHero.lock().get() != this && !p->haveSelectEnemy) {
      g.SelectEnemyUIBHero = weak_from_this();
      p->haveSelectEnemy = true;
    }
    return true;
  }
  // The end or cancelling of a touch gives the target up again, so the next touch can pick
  // another.
  g.SelectEnemyUIBHero.reset();
  p->haveSelectEnemy = false;
  // The touch system's own touches switch the layer's touch off afterwards.
  if (fromGuide) return true;
  if (auto* l = heroV_->heroLayer()->getTouchListener()) l->enabled = false;
  return true;
}

void UIBHero::setOwner(const std::shared_ptr<UIBHero>& owner) {
  owner_ = owner;
  // A summon with its owner's own ID would look just like it, so it is drawn with the child
  // shader. The sprite must exist, so this comes after init.
  if (owner && owner->getHID() == data_.ID && heroV_->heroArm() && MyShaderM)
    MyShaderM->setEffect(heroV_->heroArm().get(), SHADERE_CHILD);
}

void UIBHero::setPos(BPos p) {
  pos_ = p;
  heroV_->setPos(p);
}

void UIBHero::setDir(int dir) { heroV_->setDir(dir); }
void UIBHero::playBirth() { heroV_->playBirth(); }
void UIBHero::setBossB() {
  // This flag is what makes changeMP feed the boss bar. The InvincibleFlag case in init marks the
  // sprite alone and leaves it false.
  bossBFlag_ = true;
  heroV_->setBossB();
}
void UIBHero::onUpdate(double dt) {
  heroV_->onUpdate(dt);
  if (headV_) headV_->onUpdate(dt);
}

bool UIBHero::ckUseAng() const {
  if (state_ != STATE_attack && state_ != STATE_trace && state_ != STATE_forcea) return false;
  auto t = target_.lock();
  const props::SkillDataRow* row = opSkillV_ ? opSkillV_->skillD() : nullptr;
  // With no target or no data row there is no distance to judge, so the cast is not held back.
  if (!t || !row) return true;
  const BPos a = getPos(), b = t->getPos();
  const std::optional<double> reach = row->UseAng > 0 ? std::optional<double>(row->UseAng) : std::nullopt;
  // Straight-line distance between reported positions: (100, 100) and (400, 500) are 500 apart. A
  // UseAng of 0 or less is passed on as no reach at all rather than as a reach of zero.
  return battle::ckUseAng(std::hypot(a.x - b.x, a.y - b.y), reach);
}

}  // namespace orv::app
