#pragma once
// Message ids of the game-server session.
//
// Every message is named `MsgID::msgid_P_<NAME>`. Ids that never change are
// compile-time constants (usable in switch labels); the others are the
// server's and are read once from kMsgIdFile by MsgID::load() at start-up.
// Until then they read 0, which no message uses.
//
// Numbering: a request (_REQ) has an odd id and its reply (_ACK, or _NTF for
// the battle relay) is request + 1; pushed messages take even ids.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::app {

inline constexpr const char* kMsgIdFile = "res/network/msgid.json";

class MsgID {
 public:
#define MSGID_FIXED(name, number) static constexpr int name = number;
#define MSGID_SERVER(name) static const int& name;
#include "app/network/MsgIdNames.inc"
#undef MSGID_FIXED
#undef MSGID_SERVER

  // Reads kMsgIdFile through the resource lookup. Returns true when the file
  // was complete and consistent; every problem is logged and the entries that
  // are sound are still taken.
  static bool load();
  // Same, from a text (tests, and the loader above).
  static bool loadFromText(const std::string& text, const std::string& sourceName);

  // Name <-> number over every id in force (fixed and loaded).
  static std::optional<int> idOf(std::string_view name);
  static std::optional<std::string_view> nameOf(int id);

  // Every message name, fixed ones first, in table order.
  static const std::vector<std::string_view>& allNames();
  // True for the names whose number is fixed in code.
  static bool isFixed(std::string_view name);
};

// The battle relay ids are also used under their own names by the session and
// the battle code.
inline constexpr int msgid_P_PVPB_DATA_REQ = MsgID::msgid_P_PVPB_DATA_REQ;
inline constexpr int msgid_P_PVPB_DATA_NTF = MsgID::msgid_P_PVPB_DATA_NTF;

// The exit message: sent with an empty body when the player quits; outside the
// id table and without reply.
inline constexpr int kExitGameMsgId = 77;

static_assert(MsgID::msgid_P_ENTERGS_ACK == MsgID::msgid_P_ENTERGS_REQ + 1);
static_assert(msgid_P_PVPB_DATA_REQ == 805 && msgid_P_PVPB_DATA_NTF == 806);

}  // namespace orv::app
