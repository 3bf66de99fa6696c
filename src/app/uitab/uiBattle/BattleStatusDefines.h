#pragma once
// The status-effect tables of the battle screen: where a status armature
// sits on its bearer, the prompts shown as an effect lands, the face it
// offers, and which shown effects forbid casting or break off a cast.
// Texts are Chinese source texts (their English lives in
// res/lang/battleStatus.json). BattleStatusCheck holds the tables against
// the engine and the shipped texts and art.
#include <optional>
#include <span>
#include <string_view>

namespace orv::app::bdef {

// The order of status armatures in a unit layer (above ZORDER_hero).
inline constexpr int ZORDER_buff = 97;
// The highest status id the view is told about.
inline constexpr int kMaxViewStatusId = 100;

// ---- Position kinds (BUFF_POS) ----------------------------------------------

inline constexpr int BUFF_POS_head_pos = 1;  // a slot on the HP bar
inline constexpr int BUFF_POS_body_pos = 2;  // half way up the body
inline constexpr int BUFF_POS_foot_pos = 3;  // at the feet
// The kind of a status id; none for an id without an entry (drawn at the
// body).
std::optional<int> BUFF_POS(int statusId);
struct StatusPos {
  int id;
  int pos;
};
std::span<const StatusPos> buffPosEntries();

// ---- Prompts -----------------------------------------------------------------

// Shown over the bearer as the effect lands; none for an id without text.
std::optional<std::string_view> SpeBuffPrompt(int statusId);
// Shown first when a halo granted the effect.
std::optional<std::string_view> BossBuffPrompt(int statusId);
struct StatusText {
  int id;
  std::string_view text;
};
std::span<const StatusText> speBuffPrompts();
std::span<const StatusText> bossBuffPrompts();

// ---- Faces -------------------------------------------------------------------

// The face offered to the bearer as the effect lands; none for an id
// without one.
std::optional<int> FACE_ADDBUFF(int statusId);
struct StatusFace {
  int id;
  int face;
};
std::span<const StatusFace> faceAddBuffEntries();
// Face numbers run from 1 to this.
inline constexpr int kMaxFaceNumber = 16;

// ---- Sets --------------------------------------------------------------------

// Shown effects that forbid casting (the sheep is refused on its own).
bool inDNSkillBuff(int statusId);
std::span<const int> DNSkillBuff();
// Effects whose landing plays the bearer's interrupt reaction.
bool inBUFF_INT(int statusId);
std::span<const int> BUFF_INT();
// Effects that hold the body still while shown.
bool inPauseBuff(int statusId);
std::span<const int> pauseBuffLst();

// Every text of these tables, for the text-table check.
std::span<const std::string_view> statusTexts();

}  // namespace orv::app::bdef
