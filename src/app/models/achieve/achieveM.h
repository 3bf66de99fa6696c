#pragma once
// The server-unique achievements of the game server, by category, with their
// holders. Rebuilt from the achievement table at every enter-game (initPorp),
// filled from the server's list when the monument first opens (init) and
// kept current by the broadcast of a newly won achievement (NTFData), which
// also goes to the chat service as a system line.
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/props/achievementprop.h"
#include "base/ServiceRef.h"

namespace orv::app {

// The holder of a won achievement: the server's base record of the player
// plus the time the achievement was won (server seconds).
struct AchieveHolder {
  int64_t PlayerID = 0;
  std::string Nickname;
  int MID = 0;    // the holder's avatar hero id (0: none given)
  int MStar = 0;  // that hero's star
  int64_t Time = 0;
  bool operator==(const AchieveHolder&) const = default;
};

// One achievement: a copy of its table row, free (lockState 0) or won (1,
// with its holder).
struct AchieveRecord {
  props::AchievementRow row;
  int lockState = 0;
  std::optional<AchieveHolder> playerData;
  int id() const { return row.AchieveMentID; }
};

class AchieveModel {
 public:
  static constexpr int ACHIEVE_TYP_NUM = 6;
  // Entries of a list reply beyond this are dropped (logged).
  static constexpr size_t kMaxListEntries = 10000;
  static constexpr size_t kMaxNicknameBytes = 64;

  // Every table row, free, in the list of its category (table order).
  void initPorp();
  // The server's list (the reply to the open request): marks every listed
  // achievement won, sorts every category, sets the loaded mark and posts
  // ACHIEVE_UPDATA_SUCCESS. Entries without a readable Achieve are skipped.
  void init(const nlohmann::json& reply);
  bool isInit() const { return bIsInit_; }
  // A category's achievements in their order (won first, then by id); empty
  // for a category outside 1 to 6.
  const std::vector<AchieveRecord>& getData(int category) const;
  // The broadcast of a newly won achievement: marks it, tells the chat
  // service (an unknown id too) and re-sorts its category; no event.
  void NTFData(const nlohmann::json& body);
  // Once loaded: the player's own achievements show the player's avatar and
  // the star of the player's hero of that id (0 without one).
  void refreshItemData();
  // The return to login: not loaded.
  void clear() { bIsInit_ = false; }

  // The record of an id in any category, or nothing.
  const AchieveRecord* find(int achieveId) const;

 private:
  struct Entry {
    int achieveId = 0;
    AchieveHolder holder;
  };
  // Reads {Achieve {AchieveID, AchieveT}, BaseIf}; nothing (logged) when it
  // has no readable Achieve.
  static std::optional<Entry> readEntry(const nlohmann::json& entry, const char* where);
  // Marks the achievement won; its category, or nothing for an unknown id.
  std::optional<int> markWon(const Entry& entry);
  void sortCategory(int category);

  std::array<std::vector<AchieveRecord>, ACHIEVE_TYP_NUM> typeData_;
  bool bIsInit_ = false;
};

inline ServiceRef<AchieveModel> AchieveM{"AchieveM"};  // 14

}  // namespace orv::app
