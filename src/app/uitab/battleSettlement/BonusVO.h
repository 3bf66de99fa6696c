#pragma once
// The result records of a battle answer. BonusVO reads the reward blocks of
// an answer (one per fight: {Enc {EncNum, EncInfo}, ExtEnc, Score}) into
// display records (the player's totals and gains, per fight its items,
// coins and heroes' experience), applies the same rewards to the player,
// bag and heroes, and sums the items for the item grid. Its kinds read one
// answer form each: the campaign's, the arena's, the peerless and the sky
// arena's result records.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace orv::app {

struct BonusItem {
  int id = 0;
  int64_t count = 0;
  int color = 0;
  bool mark = false;
  bool operator==(const BonusItem&) const = default;
};

struct BonusHeroExp {
  int heroID = 0;
  int oldLvl = 0;
  int64_t oldExp = 0;
  int64_t exp = 0;
  int lvl = 0;  // levels gained by this entry
  bool operator==(const BonusHeroExp&) const = default;
};

// The player as the result shows them: totals after the rewards and what
// was gained. exp is -1 at the level cap.
struct BonusPlayer {
  int64_t curDiamond = 0, curHgold = 0, curVit = 0, curExp = 0;
  int curLvl = 1, lvl = 1;
  int64_t exp = 0, hgold = 0, diamond = 0, vit = 0;
  std::optional<int64_t> vitRefrCD;
};

// One fight's record.
struct BonusSession {
  int session = 0;  // from 1
  std::vector<BonusItem> prop;
  int64_t exp = 0;  // player experience; -1 at the level cap
  int64_t hgold = 0;
  std::optional<int64_t> diamond, vit;
  int lvl = 0;                // levels the player gained
  std::optional<int> curLvl;  // the level after it, when it held player experience
  std::vector<BonusHeroExp> heroExp;
};

class BonusVO {
 public:
  BonusVO();
  virtual ~BonusVO() = default;
  BonusVO(const BonusVO&) = delete;
  BonusVO& operator=(const BonusVO&) = delete;

  // Reads and applies the answer as its kind says.
  virtual void init(const nlohmann::json& answer) = 0;

  // Parses the blocks into the records and applies them.
  void analysis(const nlohmann::json& blocks, std::set<int> markList = {});

  const BonusPlayer& getPlayerData() const { return player_; }
  const std::vector<BonusSession>& getData() const { return sessions_; }
  const std::vector<BonusItem>& getExtData() const { return extra_; }
  // Items summed by id over every fight and the extra rewards.
  std::vector<BonusItem> getTotalData() const;
  // Items summed by id over the fights only, by ascending id.
  std::vector<BonusItem> getSessionTotalData() const;
  bool addItemToBag() const { return addItemToBag_; }

  // "byUnion": the rewards are read but not applied.
  std::string sweepType;
  // The kinds' fields.
  bool pass = false;
  std::optional<int64_t> BRet;
  int64_t rank = 0, htRank = 0, curRank = 0, addGold = 0;

  // Longest reward lists read; anything beyond is no fight's.
  static constexpr size_t kMaxBlocks = 100, kMaxRecords = 1000;

 protected:
  BonusPlayer player_;

 private:
  struct Running {
    int curLvl = 0;
    int64_t curExp = 0;
  };
  std::vector<BonusItem> entries(const std::map<int, int64_t>& counts);
  void synchrodata(const nlohmann::json& blocks);

  std::vector<BonusSession> sessions_;
  std::vector<BonusItem> extra_;
  std::map<int, Running> heroList_;
  std::set<int> markList_;
  bool addItemToBag_ = false;
};

// The campaign and special instances (msgid_P_INSTBO_ACK).
class BattleSettleVO : public BonusVO {
 public:
  void init(const nlohmann::json& answer) override;
};

// The arena (msgid_P_ARENABTOVER_NTF). Reads the arena model's rank before
// the model takes the answer.
class ArenaBattleSettleVO : public BonusVO {
 public:
  void init(const nlohmann::json& answer) override;
};

// The peerless arena's result record.
class WushuangBattleSettleVO : public BonusVO {
 public:
  void init(const nlohmann::json& answer) override;
};

// The sky arena's result record: ranks only.
class SkyBattleSettleVO : public BonusVO {
 public:
  void init(const nlohmann::json& answer) override;
};

}  // namespace orv::app
