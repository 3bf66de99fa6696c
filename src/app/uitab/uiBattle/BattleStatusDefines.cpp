/*
 * Answers from constant tables what the battle screen shows for a status id and which sets the id
 * belongs to. Single lookups search a table from the front and give none for an id without an
 * entry; the span functions hand out whole tables for checking. The tables last for the whole run,
 * so the spans and text views handed out stay valid.
 */
#include "app/uitab/uiBattle/BattleStatusDefines.h"

#include <algorithm>
#include <array>
#include <vector>

namespace orv::app::bdef {
namespace {

constexpr int H = BUFF_POS_head_pos, B = BUFF_POS_body_pos, F = BUFF_POS_foot_pos;

// Marks and mind effects sit on the HP bar as icons; what wraps the body
// (shields, ice, chains) at its middle; auras, slows and roots at the feet.
constexpr std::array<StatusPos, 40> kBuffPos = {{
    {1, H},  {2, H},  {3, H},  {4, H},  {5, F},  {6, B},  {7, B},  {8, B},  {9, H},  {10, F},
    {11, F}, {12, B}, {13, F}, {14, B}, {15, B}, {17, B}, {18, F}, {19, B}, {20, F}, {22, F},
    {23, B}, {34, H}, {37, B}, {38, H}, {43, H}, {44, H}, {45, B}, {46, B}, {47, B}, {52, B},
    {53, F}, {54, B}, {55, F}, {60, B}, {63, H}, {67, B}, {69, H}, {71, B}, {75, H}, {76, B},
}};

// The size is written by hand: an entry too many does not compile, but a size too large fills the
// rest with id 0 and empty text, which the checks would then walk. Ids 1, 43 and 75 share a text,
// so a text does not lead back to one id.
constexpr std::array<StatusText, 26> kSpeBuffPrompts = {{
    {1, "眩晕"},      {2, "嘲讽"},      {3, "沉默"},      {4, "魅惑"},      {6, "魔法护盾"},
    {7, "物理护盾"},  {11, "减速"},     {12, "冰冻"},     {13, "定身"},     {16, "石化"},
    {17, "减伤"},     {20, "击退"},     {21, "锁链"},     {23, "束缚"},     {25, "击飞"},
    {26, "变羊"},     {36, "隐身"},     {37, "狂暴"},     {38, "睡眠"},     {43, "眩晕"},
    {54, "反射"},     {63, "恐惧"},     {66, "放逐"},     {70, "浮空"},     {75, "眩晕"},
    {76, "禁锢"},
}};

// A halo's gift names its source before the effect's own prompt.
constexpr std::string_view kHaloPrompt = "光环加持";
// An id may stand in both prompt tables or only in this one: 6 has both prompts, 5 only the
// halo's.
constexpr std::array<StatusText, 8> kBossBuffPrompts = {{
    {5, kHaloPrompt}, {6, kHaloPrompt}, {7, kHaloPrompt}, {10, kHaloPrompt},
    {17, kHaloPrompt}, {37, kHaloPrompt}, {52, kHaloPrompt}, {54, kHaloPrompt},
}};

// Dizzy for stuns, stiff for ice and stone, alarm for the sheep, joy for
// strength and shields; 16 is the healed face.
constexpr std::array<StatusFace, 16> kStatusAddBuffFaces = {{
    {1, 5},  {2, 7},  {3, 7},  {4, 9},   {6, 1},  {7, 1},   {12, 6},  {16, 6},
    {24, 16}, {26, 8}, {36, 2}, {37, 3}, {38, 11}, {51, 16}, {63, 12}, {76, 5},
}};

// Each id of kPauseBuff has to be here too. The sheep, 26, is absent because its refusal is
// handled separately.
constexpr std::array<int, 14> kDNSkillBuff = {1, 3, 4, 12, 16, 20, 21, 23, 25, 38, 43, 70, 75, 76};
// Neither contains nor is contained in the set above: 26 and 63 interrupt without being in it,
// while 12 forbids casting without interrupting.
constexpr std::array<int, 9> kBuffInt = {1, 4, 26, 38, 43, 63, 70, 75, 76};
constexpr std::array<int, 8> kPauseBuff = {1, 12, 16, 20, 21, 23, 25, 70};

template <class A>
bool statusContains(const A& a, int v) {
  return std::find(a.begin(), a.end(), v) != a.end();
}

// The first entry with the id wins, so a second one for the same id would never be returned.
template <class A>
std::optional<std::string_view> statusTextOf(const A& a, int id) {
  for (const StatusText& t : a)
    if (t.id == id) return t.text;
  return std::nullopt;
}

}  // namespace

// An id without an entry, such as 16, gives none and not a default, so the caller has to choose
// the place.
std::optional<int> BUFF_POS(int statusId) {
  for (const StatusPos& p : kBuffPos)
    if (p.id == statusId) return p.pos;
  return std::nullopt;
}
std::span<const StatusPos> buffPosEntries() { return kBuffPos; }

std::optional<std::string_view> SpeBuffPrompt(int statusId) { return statusTextOf(kSpeBuffPrompts, statusId); }
std::optional<std::string_view> BossBuffPrompt(int statusId) { return statusTextOf(kBossBuffPrompts, statusId); }
std::span<const StatusText> speBuffPrompts() { return kSpeBuffPrompts; }
std::span<const StatusText> bossBuffPrompts() { return kBossBuffPrompts; }

// The table holds the status first and the face second: status 16 gives face 6, while status 24
// gives face 16.
std::optional<int> FACE_ADDBUFF(int statusId) {
  for (const StatusFace& f : kStatusAddBuffFaces)
    if (f.id == statusId) return f.face;
  return std::nullopt;
}
std::span<const StatusFace> faceAddBuffEntries() { return kStatusAddBuffFaces; }

bool inDNSkillBuff(int statusId) { return statusContains(kDNSkillBuff, statusId); }
std::span<const int> DNSkillBuff() { return kDNSkillBuff; }
bool inBUFF_INT(int statusId) { return statusContains(kBuffInt, statusId); }
std::span<const int> BUFF_INT() { return kBuffInt; }
bool inPauseBuff(int statusId) { return statusContains(kPauseBuff, statusId); }
std::span<const int> pauseBuffLst() { return kPauseBuff; }

std::span<const std::string_view> statusTexts() {
  // Built on the first call and kept, so the returned span does not point into a list that is
  // gone.
  static const auto texts = [] {
    std::vector<std::string_view> v;
    for (const StatusText& t : kSpeBuffPrompts) v.push_back(t.text);
    for (const StatusText& t : kBossBuffPrompts) v.push_back(t.text);
    // unique drops only equal neighbours, so the sort must come first. The 34 entries come down to
    // 25 texts.
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
  }();
  return texts;
}

}  // namespace orv::app::bdef
