#pragma once
// The union instances as the union's chapter screens leave them for the
// pre-battle screen: per chapter its instances (id, sub-id, status "open",
// "com" or "close", the automatic fights left, the monsters with their hit
// points as the union's fights left them), the player's own damage in the
// chapter, the member fighting it now and the tries left today. The chapter
// screens (and tests) fill it with setChapter; everything else reads it.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orv::app {

struct UnionInsMonster {
  int HeroID = 0;     // the unit it looks like
  int monsterID = 0;  // the monster row
  int Lvl = 0, Color = 0, Star = 0;
  double MaxHP = 1, CurHP = 1, MP = 0;
  bool isBoss = false;
};

struct UnionInsData {
  int id = 0, sid = 0;
  std::string status = "close";
  int hookNums = 0;
  std::vector<UnionInsMonster> Fmt;
};

// The member fighting a chapter.
struct UnionChlgPlayer {
  int64_t PlayerID = 0;
  std::string Nickname;
  int64_t MID = 0;
  int64_t Lvl = 0;
};

struct UnionInsChapter {
  int ChapterID = 0;
  int curInsID = 0;  // the instance the union fights now
  std::map<int, UnionInsData> ins;
  std::optional<double> dmg;  // the player's damage on the current instance
  std::optional<UnionChlgPlayer> chlgPIf;
  int todayLastChlgNums = 0;
};

class UnionInsChapters {
 public:
  static constexpr size_t kMaxChapters = 32, kMaxInstances = 32, kMaxMonsters = 16;
  static constexpr int kChapterCanChlMaxNum = 2;
  // The automatic fight: free from this VIP level, else this many diamonds.
  static constexpr int kHookFreeVipLvl = 6;
  static constexpr int kHookCostGold = 20;

  // Reads a chapter {ChapterID, CurInsID, Dmg, TodayLastChlgNums, ChlgPIf
  // {PlayerID, Nickname, MID, Lvl}, InsLst [{ID, SID, Status, HookNums, Fmt
  // [{HeroID, monsterID, Lvl, Color, Star, MaxHP, CurHP, MP, isBoss}]}]};
  // false (logged, nothing kept) without a usable ChapterID.
  bool setChapter(const nlohmann::json& record);
  void clear() { chapters_.clear(); }

  const UnionInsData* getChapterOneInsData(int chapter, int instance) const;
  // The instance's monsters; without HP every one counts 1 of 1.
  std::vector<UnionInsMonster> getCurInsMonsterInfo(int chapter, int instance, bool withHP) const;
  // (current, max) summed HP of the chapter's current instance; max is at least 1.
  std::pair<double, double> getChapterMonsterHP(int chapter) const;
  std::optional<double> getCurChapterDmg(int chapter) const;
  std::optional<UnionChlgPlayer> getCurChapterChlgPIf(int chapter) const;
  // "close" for an unknown instance.
  std::string getCurChapterCurInsStatus(int chapter, int instance) const;
  int getCurChapterCurInsHookNums(int chapter, int instance) const;
  int getCurChapterTodayLastChlgNums(int chapter) const;
  int getChapterCanChlMaxNum() const { return kChapterCanChlMaxNum; }
  int getHookFreeVipLvl() const { return kHookFreeVipLvl; }
  int getHookCostGold() const { return kHookCostGold; }
  // The chapter the player fights (the union result reads it).
  void setBattleChapterID(int chapter) { battleChapterID_ = chapter; }
  std::optional<int> getBattleChapterID() const { return battleChapterID_; }

 private:
  const UnionInsChapter* chapter(int id) const;
  std::map<int, UnionInsChapter> chapters_;
  std::optional<int> battleChapterID_;
};

}  // namespace orv::app
