#pragma once
// The mail fixture (mail.json): the mailbox a new player starts with and the
// mail the world pushes after each entry.
//
//   {"mails": [envelope, ...], "push": envelope}
//
// Envelopes are written as the client reads them (MailType, BaseIf or MailIf
// with BaseIf, EncIf and MailCdt). Their times (SendTime, EndTime, OPTime,
// GdStartT, RobTime, ReTime, EscortTime) are seconds relative to the moment
// the player's mailbox is made: -3600 is an hour before, 604800 a week on.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace orv::devserver {

// At most this many envelopes in the fixture and in a player's mailbox.
inline constexpr std::size_t kMaxFixtureMails = 200;

// "" when the fixture passes, else the fault (without the file name).
std::string checkMailFixture(const nlohmann::json& fixture);

// The base record of an envelope (as the client finds it), or null.
const nlohmann::json* mailBaseOf(const nlohmann::json& envelope);
nlohmann::json* mailBaseOf(nlohmann::json& envelope);

// An envelope with its relative times made absolute at `now`.
nlohmann::json mailAt(const nlohmann::json& envelope, int64_t now);

}  // namespace orv::devserver
