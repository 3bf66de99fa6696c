#pragma once
// The detail card that pops up over the duel screens: the compact card at
// the top, the player's ladder standing (score, rank, grade line, section
// emblem) and his arena standing with the five heroes of his defence
// line-up, the first hero at the right end. Form 1 shows both sections,
// form 2 only the arena one. It only displays; its owner places, shows and
// animates it.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {
class challenger;
class playerPanel;
class MyArm;
class ActorIcon;
}  // namespace orv::app

// Its own namespace: the free-duel screen has a detail card of the same name.
namespace orv::app::ladderCard {

// One hero of a shown line-up.
struct DetailHero {
  int64_t id = 0, star = 0, color = 0, lvl = 0;
};

// A ladder entry from the server, read with checked readers.
struct LadderDetailEntry {
  int64_t playerId = 0;
  std::optional<int64_t> mid;
  int64_t lvl = 0;
  std::string nickname;
  // SRankIf
  int64_t section = 0, score = 0, grade = 0, rank = 0, seasonId = 0, lvlGroup = 0;
  int64_t arnRank = 0, arnHTRnk = 0, power = 0;
  int64_t heroNum = 0;
  std::vector<DetailHero> heroes;  // line-up order, at most five read
};

// None for an entry without PlayerIf (logged); absent or bad fields read as
// 0 with one log line.
std::optional<LadderDetailEntry> readLadderDetailEntry(const nlohmann::json& entry);

// The grade line: "段位积分组" in season 0, else "<first>-<last>组<grade>级第<rank>名".
std::string gradeLine(const LadderDetailEntry& entry);

class playerDetail : public engine::ui::ImageView {
 public:
  static constexpr float kWidth = 440;
  static constexpr float kHeightFull = 345, kHeightArena = 275;
  static constexpr float kFontSize = 20, kGradeFontSize = 24;
  static constexpr float kEmblemScale = 1.3f, kIconScale = 0.75f;
  static constexpr int kIcons = 5, kValues = 6;
  static constexpr const char* kBg = "res/uitab/uiLadder/textures/detail_card.png";

  // Form 1 (ladder and arena) or 2 (arena); others are read as 1, logged.
  explicit playerDetail(int type);
  static std::shared_ptr<playerDetail> create(int type);
  const char* typeName() const override { return "ladderPlayerDetail"; }

  // The compact card and the arena section from an arena challenger.
  void setData(const challenger& c);
  // The compact card, both sections and the emblem from a ladder entry; an
  // entry that does not read changes nothing.
  void setLadderData(const nlohmann::json& entry);
  void setLadderData(const LadderDetailEntry& entry);

  int type() const { return type_; }
  playerPanel& player() { return *player_; }
  // "playerInfo", "ladder" or "arena"; null for another key.
  engine::ui::Layout* layout(const std::string& key) const;
  MyArm& gradeImg() { return *gradeImg_; }
  // The emblem now shown; none before a ladder fill or outside the sections.
  const std::optional<std::string>& emblem() const { return emblem_; }
  engine::ui::Widget& div() { return *div_; }
  // 1 ladder score, 2 ladder rank, 3 grade line, 4 arena rank, 5 best arena
  // rank, 6 defence power (index 0 to 5).
  engine::ui::Text& labVal(int index) { return *labValVector_.at(static_cast<size_t>(index)); }
  // The caption before a value (the grade line, index 2, has none: null).
  engine::ui::Text* caption(int index) const { return captions_.at(static_cast<size_t>(index)).get(); }
  // First to fifth hero (index 0 to 4).
  ActorIcon& icon(int index) { return *iconVector_.at(static_cast<size_t>(index)); }

 private:
  void build();
  void buildLadder(engine::ui::Layout& section);
  void buildArena(engine::ui::Layout& section);
  void showHeroes(int64_t num, const std::vector<DetailHero>& heroes);
  void setValue(int index, const std::string& text);
  std::shared_ptr<engine::ui::Text> caption(engine::ui::Layout& section, int index, const char* text, float y);

  int type_ = 1;
  std::shared_ptr<playerPanel> player_;
  std::map<std::string, std::shared_ptr<engine::ui::Layout>> layoutMap_;
  std::shared_ptr<MyArm> gradeImg_;
  std::optional<std::string> emblem_;
  std::shared_ptr<engine::ui::ImageView> div_;
  std::array<std::shared_ptr<engine::ui::Text>, kValues> labValVector_{};
  std::array<std::shared_ptr<engine::ui::Text>, kValues> captions_{};
  std::array<std::shared_ptr<ActorIcon>, kIcons> iconVector_{};
};

using playerDetailPtr = std::shared_ptr<playerDetail>;

}  // namespace orv::app::ladderCard
