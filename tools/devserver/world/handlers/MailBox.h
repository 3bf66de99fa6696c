#pragma once
// The player's mailbox as other families reach it: a mail the world sends
// (an escort's pay, a sealed invasion's rewards) joins the mailbox under
// the next id, in the same change as what earned it, so that it is written
// once with it; its push (msgid_P_MAIL_NOTIFY {MailIf}) goes out once the
// change is written.
#include <nlohmann/json.hpp>

#include "world/PlayerRecord.h"

namespace orv::devserver::world {

class World;

// Adds the envelope (the client's form, times absolute) to the mailbox with
// the next MailID; the envelope as kept, the body of its push.
nlohmann::json deliverMail(World& world, PlayerRecord& p, nlohmann::json envelope);

// A mail with attachments in the client's form: {MailType, MailIf {BaseIf
// {MailID 0, TypeID, ReadState 0, SendTime now, EndTime, Title "", Sender "",
// Content ""}, MailCdt?, EncIf {EncNum, EncInfo}}}; `attachments` are reward
// records {ID, Param1, Param2, Param3}; the texts come from the client's
// mail template of the type.
nlohmann::json rewardMail(int mailType, int typeId, int64_t now, const nlohmann::json& attachments,
                          const nlohmann::json& conditions = nullptr);

}  // namespace orv::devserver::world
