/*
 * Reads a ladder entry into plain fields and shows it, or an arena challenger, on one card. Cards
 * have to come from create, since the setters write straight into labels and icons that build
 * makes. Json goes through readLadderDetailEntry into a LadderDetailEntry before a widget is
 * touched; both data paths then end in the same player panel, setValue slots and showHeroes. A
 * later fill overwrites the former one, but setData leaves the ladder values and the emblem as
 * they were.
 */
#include "app/uitab/ladder/playerDetail.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/common/LadderTierLook.h"
#include "app/common/LangM.h"
#include "app/uitab/ladder/ladderText.h"
#include "app/common/MyArm.h"
#include "app/models/ServerFields.h"
#include "app/models/arena/challenger.h"
#include "app/props/ladderlvlgroupprop.h"
#include "app/props/ladderrankprop.h"
#include "app/props/laddersectiongradeprop.h"
#include "app/uitab/common/ActorIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/ladder/playerPanel.h"
#include "base/Log.h"

namespace orv::app::ladderCard {

using namespace engine;

namespace {

constexpr int64_t kDetailMaxId = int64_t{1} << 53;
constexpr int64_t kDetailMaxMid = 1000000, kDetailMaxLevel = 100000;
constexpr size_t kDetailMaxHeroList = 100;
constexpr float kDetailMargin = 20;
constexpr float kDetailInfoH = 110, kDetailLadderH = 95, kDetailArenaH = 140;
constexpr float kDetailIconStep = 86;
constexpr const char* kDetailDivider = "res/common/texture/decorate/line_1.png";

// A missing key is no fault and reads as empty; a value of another type reads as empty too but is
// noted. The has check must come first, as operator[] on a const json object requires the key to
// exist.
std::string detailReadText(ServerFieldReader& r, const nlohmann::json& record, const char* key) {
  if (!r.has(record, key)) return {};
  if (auto s = platform::stringValue(record[key])) return *s;
  r.fault(key, "not a text");
  return {};
}

}  // namespace

// Both exits call logFaults, so the faults gathered on the way are reported on a refusal as well.
// An entry that is no object takes the same way out as one without PlayerIf.
std::optional<LadderDetailEntry> readLadderDetailEntry(const nlohmann::json& entry) {
  ServerFieldReader r("ladder detail entry");
  const nlohmann::json* player = entry.is_object() ? r.object(entry, "PlayerIf") : nullptr;
  if (!player) {
    r.fault("PlayerIf", "missing");
    r.logFaults();
    return std::nullopt;
  }
  // A free-duel record carries the player under BaseIf, his score there and
  // his line-up and power in PlayerIf; a ladder entry has them at the top.
  const nlohmann::json* base = r.has(*player, "BaseIf") ? r.object(*player, "BaseIf") : nullptr;
  const nlohmann::json& who = base ? *base : *player;
  LadderDetailEntry out;
  out.playerId = r.whole(who, "PlayerID", 0, kDetailMaxId).valueOr(0);
  // mid stays empty instead of turning 0, because playerPanel::initReady shows its no-information
  // text for an empty one.
  if (auto mid = r.whole(who, "MID", 0, kDetailMaxMid); mid.present()) out.mid = *mid.value;
  out.lvl = r.whole(who, "Lvl", 0, kDetailMaxLevel).valueOr(0);
  out.nickname = detailReadText(r, who, "Nickname");
  // SRankIf decides when present. Without it a free-duel record gets its section from the score's
  // ladderrankprop row and keeps seasonId 0, which gradeLine answers with "段位积分组"; a plain entry
  // keeps zeros in these fields.
  if (const nlohmann::json* rank = r.object(entry, "SRankIf")) {
    out.section = r.whole(*rank, "Section", 0, INT32_MAX).valueOr(0);
    out.score = r.whole(*rank, "Score", 0, INT32_MAX).valueOr(0);
    out.grade = r.whole(*rank, "Grade", 0, INT32_MAX).valueOr(0);
    out.rank = r.whole(*rank, "Rank", 0, INT32_MAX).valueOr(0);
    out.seasonId = r.whole(*rank, "SeasonID", 0, INT32_MAX).valueOr(0);
    out.lvlGroup = r.whole(*rank, "LvlGroup", 0, INT32_MAX).valueOr(0);
  } else if (base) {
    out.score = r.whole(*base, "Score", 0, INT32_MAX).valueOr(0);
    out.rank = r.whole(entry, "LadRank", 0, INT32_MAX).valueOr(0);
    if (const auto* tier = props::ladderrankprop().getDesc(out.score)) out.section = tier->RankField;
  }
  out.arnRank = r.whole(entry, "ArnRank", 0, INT32_MAX).valueOr(0);
  out.arnHTRnk = r.whole(entry, "ArnHTRnk", 0, INT32_MAX).valueOr(0);
  out.power =
      (base ? r.whole(*player, "DefPower", 0, INT64_MAX / 2) : r.whole(entry, "Power", 0, INT64_MAX / 2)).valueOr(0);
  const nlohmann::json* fmt = base ? r.object(*player, "HeroFmt") : r.object(entry, "HeroFmt");
  if (fmt) {
    out.heroNum = r.whole(*fmt, "Num", 0, INT32_MAX).valueOr(0);
    if (const nlohmann::json* lst = r.list(*fmt, "HeroLst", kDetailMaxHeroList)) {
      for (const nlohmann::json& h : *lst) {
        // Reading stops at the five heroes the card can show. An entry that is no record takes no
        // place, so a bad first one followed by A and B gives A, B.
        if (out.heroes.size() == playerDetail::kIcons) break;
        if (!h.is_object()) {
          r.fault("HeroLst", "an entry is not a record");
          continue;
        }
        DetailHero hero;
        hero.id = r.whole(h, "HeroID", 1, 999).valueOr(0);
        hero.star = r.whole(h, "Star", 0, 10).valueOr(0);
        hero.color = r.whole(h, "Color", 0, INT32_MAX).valueOr(0);
        hero.lvl = r.whole(h, "Lvl", 0, kDetailMaxLevel).valueOr(0);
        out.heroes.push_back(hero);
      }
    }
  }
  r.logFaults();
  return out;
}

// The season is tested first, so season 0 needs no table row. The level band comes from lvlGroup
// and the grade name from the score, not from e.grade. A missing row leaves its part empty and
// ladderStandingText drops it: with no group, "黄金II级第3名" remains.
std::string gradeLine(const LadderDetailEntry& e) {
  if (e.seasonId == 0) return getLangTxt("段位积分组");
  std::string levels, grade;
  if (const auto* group = props::ladderlvlgroupprop().getProp(static_cast<int>(e.lvlGroup)))
    levels = std::to_string(group->BeginLvl) + "-" + std::to_string(group->EndLvl);
  else logError("ladder detail card: no level group %lld; the line names none", static_cast<long long>(e.lvlGroup));
  if (const auto* g = props::laddersectiongradeprop().getDesc(e.score)) grade = g->Desc.pick();
  return ladderStandingText(levels, grade, e.rank);
}

playerDetail::playerDetail(int type) : type_(type) {
  if (type_ != 1 && type_ != 2) {
    logError("ladder detail card: no form %d; the full form is built", type_);
    type_ = 1;
  }
}

std::shared_ptr<playerDetail> playerDetail::create(int type) {
  auto card = make<playerDetail>(type);
  card->build();
  return card;
}

// Places the parts by height: arena 0 to 140, divider at 145, ladder from 150, and the info strip
// in the top 110, from 235 in the full form and 165 in the arena form.
void playerDetail::build() {
  const bool full = type_ == 1;
  const float h = full ? kHeightFull : kHeightArena;
  loadTexture(kBg);
  setScale9Enabled(true);
  setContentSize({kWidth, h});
  setAnchorPoint({0.5f, 0.5f});

  auto section = [this](const char* key, float y, float height) {
    auto l = ui::Layout::create();
    l->setContentSize({kWidth, height});
    l->setPosition(0, y);
    addChild(l, 1);
    layoutMap_[key] = l;
    return l;
  };
  auto info = section("playerInfo", h - kDetailInfoH, kDetailInfoH);
  auto ladder = section("ladder", kDetailArenaH + 10, kDetailLadderH);
  auto arena = section("arena", 0, kDetailArenaH);

  player_ = playerPanel::create();
  player_->setPosition(kDetailMargin, (kDetailInfoH - playerPanel::kSide) / 2);
  info->addChild(player_);

  gradeImg_ = MyArm::newArm();
  gradeImg_->setScale(kEmblemScale);
  gradeImg_->setPosition(kWidth - 70, h - kDetailInfoH / 2);
  gradeImg_->setVisible(false);
  addChild(gradeImg_, 2);

  div_ = ui::ImageView::create(kDetailDivider);
  div_->setScale9Enabled(true);
  div_->setContentSize({kWidth - 2 * kDetailMargin, 2});
  div_->setAnchorPoint({0.5f, 0.5f});
  div_->setPosition(kWidth / 2, kDetailArenaH + 5);
  addChild(div_, 1);

  buildLadder(*ladder);
  buildArena(*arena);
  // The arena form has the ladder widgets too, merely hidden, so setLadderData can write values 0
  // to 2 without asking for the form.
  if (!full) {
    ladder->setVisible(false);
    div_->setVisible(false);
  }
}

// Makes a caption and its empty value label and files both under index, which must lie in 0 to 5.
// The value starts where the caption's measured width ends, so a translation of another length
// moves it: 180 wide gives x 200.
std::shared_ptr<ui::Text> playerDetail::caption(ui::Layout& section, int index, const char* text, float y) {
  auto cap = MyLabel::create(getLangTxt(text), kFontSize, Color3B::white());
  cap->setAnchorPoint({0, 0.5f});
  cap->setPosition(kDetailMargin, y);
  section.addChild(cap);
  auto value = MyLabel::create("", kFontSize, Color3B{255, 240, 0});
  value->setAnchorPoint({0, 0.5f});
  value->setPosition(kDetailMargin + cap->getContentSize().width, y);
  section.addChild(value);
  captions_[static_cast<size_t>(index)] = cap;
  labValVector_[static_cast<size_t>(index)] = value;
  return value;
}

void playerDetail::buildLadder(ui::Layout& s) {
  caption(s, 0, "天梯战场当前积分:", 78);
  caption(s, 1, "天梯战场当前排名:", 50);
  // The grade line goes into slot 2 directly, as it has no caption; captions_[2] stays null.
  auto line = MyLabel::create("", kGradeFontSize, Color3B::white());
  line->setPosition(kWidth / 2, 18);
  s.addChild(line);
  labValVector_[2] = line;
}

void playerDetail::buildArena(ui::Layout& s) {
  caption(s, 3, "竞技场当前排名:", 122);
  caption(s, 4, "竞技场历史最高排名:", 97);
  caption(s, 5, "竞技场防守队伍总战斗力:", 72);
  // Icons are anchored at their left edge, so the scaled width is taken off to end the first one
  // at x 420; each next one starts 86 further left.
  const float side = HeroIconParams::kDefaultWidth * kIconScale;
  for (int k = 0; k < kIcons; ++k) {
    auto icon = ActorIcon::create();
    icon->setScale(kIconScale);
    icon->setAnchorPoint({0, 0});
    // The first hero stands at the right end.
    icon->setPosition(kWidth - kDetailMargin - side - static_cast<float>(k) * kDetailIconStep, 2);
    icon->setVisible(false);
    s.addChild(icon);
    iconVector_[static_cast<size_t>(k)] = icon;
  }
}

ui::Layout* playerDetail::layout(const std::string& key) const {
  auto it = layoutMap_.find(key);
  return it == layoutMap_.end() ? nullptr : it->second.get();
}

void playerDetail::setValue(int index, const std::string& text) {
  labValVector_[static_cast<size_t>(index)]->setString(text);
}

// Both limits count: num 3 with five heroes shows three, num 5 with two heroes shows two. The rest
// are hidden, so a shorter line-up leaves none of the former heroes on view.
void playerDetail::showHeroes(int64_t num, const std::vector<DetailHero>& heroes) {
  for (int k = 0; k < kIcons; ++k) {
    ActorIcon& icon = *iconVector_[static_cast<size_t>(k)];
    const bool shown = k < num && static_cast<size_t>(k) < heroes.size();
    icon.setVisible(shown);
    if (!shown) continue;
    const DetailHero& h = heroes[static_cast<size_t>(k)];
    HeroIconParams p;
    p.id = h.id;
    p.star = static_cast<int>(h.star);
    // Clamped before the cast, since a 64-bit value beyond int would not survive the narrowing.
    p.color = static_cast<int>(std::clamp<int64_t>(h.color, 0, INT32_MAX));
    p.lvl = HeroIconParams::levelText(h.lvl);
    icon.init(p);
  }
}

void playerDetail::setData(const challenger& c) {
  PlayerCardReady card;
  card.id = c.data.id;
  card.mid = c.data.mid;
  card.lvl = c.data.lvl;
  card.name = c.data.nickName;
  player_->initReady(card);
  setValue(3, std::to_string(c.data.rank));
  setValue(4, c.data.htRank ? std::to_string(*c.data.htRank) : std::string("—"));
  setValue(5, std::to_string(c.data.power));
  std::vector<DetailHero> heroes;
  for (const ChallengerHero& h : c.getFmt().herolst) {
    if (heroes.size() == kIcons) break;
    heroes.push_back({h.HeroID, h.Star, h.Color, h.Lvl});
  }
  showHeroes(c.getFmt().num, heroes);
}

void playerDetail::setLadderData(const nlohmann::json& entry) {
  if (auto e = readLadderDetailEntry(entry)) setLadderData(*e);
}

void playerDetail::setLadderData(const LadderDetailEntry& e) {
  PlayerCardReady card;
  card.id = e.playerId;
  card.mid = e.mid;
  card.lvl = e.lvl;
  card.name = e.nickname;
  player_->initReady(card);
  setValue(0, std::to_string(e.score));
  setValue(1, std::to_string(e.rank));
  setValue(2, gradeLine(e));
  setValue(3, std::to_string(e.arnRank));
  setValue(4, std::to_string(e.arnHTRnk));
  setValue(5, std::to_string(e.power));
  // The emblem depends on section and rank together. When there is none, the old arm is hidden
  // below, so a card filled again does not show the last player's emblem.
  emblem_ = ladderSectionEmblem(e.section, e.rank);
  if (emblem_) {
    gradeImg_->create(*emblem_, kLadderGradeDir);
    gradeImg_->play(*emblem_, 1);
  } else {
    logInfo("ladder detail card: section %lld has no emblem", static_cast<long long>(e.section));
  }
  gradeImg_->setVisible(emblem_.has_value());
  showHeroes(e.heroNum, e.heroes);
}

}  // namespace orv::app::ladderCard
