#pragma once
// Start-up constants of the client: connection events of the native session,
// touch phases, the battle band of message ids, frame rates, z-order, and the
// identity of the player's session.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/common/SessionUserId.h"

namespace orv::app {

// z-order of overlays that must lie above everything (reconnect prompt,
// loading layers, dialogs); also the router's listener key for "menu".
inline constexpr int MAXPRIORITY = 99999;

// Bus event names of the connection events.
inline constexpr std::string_view DISCONNECT = "DISCONNECT";
inline constexpr std::string_view SNDTIMEOUT = "SNDTIMEOUT";
inline constexpr std::string_view ESTABLISH = "ESTABLISH";
inline constexpr std::string_view ERROR = "ERROR";
inline constexpr std::string_view CONNTIMEOUT = "CONNTIMEOUT";
inline constexpr std::string_view LUAEXEERR = "LUAEXEERR";

// Ids under which the native session delivers its connection events.
inline constexpr int ESMID_DISCONNECT = 1;
inline constexpr int ESMID_SNDTIMEOUT = 2;
inline constexpr int ESMID_ESTABLISH = 3;
inline constexpr int ESMID_ERROR = 4;
inline constexpr int ESMID_CONNTIMEOUT = 5;
inline constexpr int ESMID_DISCONNECT2 = 6;
inline constexpr int ESMID_LUAEXEERR = 7;

// Touch phases passed to widget touch callbacks. ENDED is a click (released
// inside); CANCELED is a release outside.
inline constexpr int TOUCH_EVENT_BEGAN = 0;
inline constexpr int TOUCH_EVENT_MOVED = 1;
inline constexpr int TOUCH_EVENT_ENDED = 2;
inline constexpr int TOUCH_EVENT_CANCELED = 3;

// Battle band: ids in [MSGID_BATTLE_START, MSGID_BATTLE_END) travel between the
// battle screen and the local battle engine and leave the client only in the
// real-time duels.
inline constexpr int MSGID_BATTLE_START = 500;
inline constexpr int MSGID_BATTLE_END = 800;
constexpr bool isBattleBandId(int64_t id) { return id >= MSGID_BATTLE_START && id < MSGID_BATTLE_END; }

// Progress-timer kinds of the progress bars.
inline constexpr int PROGRESS_TIMER_TYPE_RADIAL = 0;
inline constexpr int PROGRESS_TIMER_TYPE_BAR = 1;

// Frame rates: outside battle, and in battle. Skeletal animations made for 24
// frames a second play at 24 / rate speed.
inline constexpr int AniFPS = 32;
inline constexpr int AniFPS_BATTLE = 48;

// Tutorial id that records that all tutorials were skipped.
inline constexpr int SipAllGuideID = 65535;

// Session globals: set at login (and SID again by the silent re-login); they
// keep their last values across a return to the login screen.
struct SessionGlobals {
  int ZoneID = 0;
  std::string ZoneName;
  std::string ChannelID = "0";
  int64_t PlayerID = 0;
  // User-centre session ticket: a credential, never written to the log.
  std::string SID;
  // The user centre's number, or the channel's user name after a channel login.
  SessionUserId UserID;
  // Process-clock time of the last full garbage collection, and the seconds
  // until the next one.
  double GameUPTime = 0;
  double CollectgarbageTime = 10;
  // Index of the stored replay of the last PvP battle.
  int64_t PVPBLogIdx = 0;
  // Store-review mode, from the user centre's answer at login.
  bool IsCheckVersion = false;
  // All tutorials are off.
  bool IsSkipGuideF = false;
};

// The one set of session globals of the process.
SessionGlobals& sessionGlobals();

}  // namespace orv::app
