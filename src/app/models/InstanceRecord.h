#pragma once
// One campaign instance as the player's record holds it: its stars and its
// fights today, with the chapter and instance names the item screens show.
// The campaign's own chapter table brings the chapters' sizes and the
// instances' names with the chapter map; until then a chapter holds seven
// instances and an instance is named by its chapter and place ("1-3").
#include <nlohmann/json_fwd.hpp>
#include <cstdint>
#include <optional>
#include <string>

namespace orv::app {

struct InstanceScore {
  int score = 0;  // stars, 0 to 3
  // An elite instance's resets of its plays: how many on the day of the
  // last one, and its server time (0: never); the plays' time likewise.
  int reNum = 0;
  int64_t reTime = 0;
  int64_t lpTime = 0;
};

namespace props {
struct InstanceBaseRow;
}

class InstanceRecord {
 public:
  static constexpr int kInstancesPerChapter = 7;

  InstanceRecord() = default;
  InstanceRecord(int id, int sid) : id_(id), sid_(sid) {}
  // A record from the server's entry {ID, SID, Star, LpNum}; nothing when
  // its id cannot be read (each fault logged once).
  static std::optional<InstanceRecord> fromServer(const nlohmann::json& entry);

  int id() const { return id_; }
  int sid() const { return sid_; }
  bool isElite() const;
  const InstanceScore& getData() const { return data_; }
  // Fights of this instance today.
  int getLpNum() const { return lpNum_; }
  void setScore(int stars) { data_.score = stars; }
  void setLpNum(int n) { lpNum_ = n; }
  void setResets(int reNum, int64_t reTime) {
    data_.reNum = reNum;
    data_.reTime = reTime;
  }
  void setLpTime(int64_t t) { data_.lpTime = t; }
  // The campaign constants (the elite-reset price formula among them).
  static const props::InstanceBaseRow& getRestHeroInsCost();

  // The chapter's number (from 1).
  int chapter() const;
  // "第" + the chapter in Chinese numerals + "章"; in English the ordinal
  // word and " chapter".
  std::string getChipterName() const;
  // The instance's name in the current language.
  std::string getName() const;

 private:
  int id_ = 0;
  int sid_ = 0;
  InstanceScore data_;
  int lpNum_ = 0;
};

// The number in Chinese numerals ("零" for 0; 1 to 99).
std::string chineseNumeral(int n);
// The ordinal word of a number ("First", "Twenty-second").
std::string ordinalWord(int n);

}  // namespace orv::app
