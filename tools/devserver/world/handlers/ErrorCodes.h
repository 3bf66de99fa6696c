#pragma once
// The error codes of the table the client shares with the server, as the
// handler families answer them (the client shows the text of each).

namespace orv::devserver::world {

inline constexpr int kInvalidCharacter = 2;
inline constexpr int kInvalidState = 14;  // the other side cannot take it now
inline constexpr int kUnmatchParam = 19;
inline constexpr int kEquipNotExist = 36;
inline constexpr int kVipLevelNotReached = 39;
inline constexpr int kCoinNotEnough = 40;
inline constexpr int kGoldNotEnough = 41;  // diamonds
inline constexpr int kHeroNotExist = 42;
inline constexpr int kRecruitNumLack = 44;   // too few shards to recruit
inline constexpr int kAlreadyRecruited = 45;
inline constexpr int kGoodsNotExist = 47;
inline constexpr int kCdNotEnough = 48;       // a cool-down still runs
inline constexpr int kExceedUseNum = 49;      // the day's purchases are used up
inline constexpr int kLevelNotEnough = 52;
inline constexpr int kCountNotEnough = 53;
inline constexpr int kInvalidParam = 53;  // a request the state does not allow
inline constexpr int kEmbMustHaveHero = 57;   // a line-up without a hero
inline constexpr int kGoodsNotEnough = 65;
inline constexpr int kNotEnoughToCompose = 65;
inline constexpr int kQualityLack = 67;
inline constexpr int kNotOnline = 78;
inline constexpr int kOutOfChallengeRange = 80;  // an opponent not offered
inline constexpr int kChallengeMyself = 81;
inline constexpr int kExceedResetNum = 84;    // the day's clears are used up
inline constexpr int kReachMaxLevel = 89;
inline constexpr int kNotEnough = 90;  // a currency without its own code (magic stones, battle soul)
inline constexpr int kOutOfTime = 92;          // outside the event's window
inline constexpr int kOutOfChallenges = 94;   // no challenge left today
inline constexpr int kNicknameTaken = 101;
inline constexpr int kNicknameTooLong = 102;

}  // namespace orv::devserver::world
