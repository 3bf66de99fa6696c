#pragma once
// Constants of the daily VIP quiz shared with the game server: the questions
// a day and the kinds of answer (the k of the VIP experience an answer earns).
namespace orv::app {

inline constexpr int MAX_VIPQUESTION_NUM = 10;
inline constexpr int VIP_ANSWER_CORRECT = 1;
inline constexpr int VIP_ANSWER_DONOT_KNOW = 2;
inline constexpr int VIP_ANSWER_WRONG = 3;

}  // namespace orv::app
