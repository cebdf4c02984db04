/*
 * Turns the server's gift records into mails and keeps them in one list object that is emptied and
 * refilled but not replaced. A caller that holds the result of GetAllMail therefore sees later
 * refills and removals.
 */
#include "player/qv_game_mail_mgr.h"

#include <algorithm>

#include "engine/object/error.h"
#include "protocol/records/mail.h"

namespace QVClient {

Mail::Mail() = default;

QVGameMailMgr::QVGameMailMgr() = default;

void QVGameMailMgr::Init() {
    throw engine::Error("QVGameMailMgr.Init is not implemented");
}

void QVGameMailMgr::UnInit() {
    throw engine::Error("QVGameMailMgr.UnInit is not implemented");
}

void QVGameMailMgr::InitMail(const Ref<List<Ref<Protocol::GiftInfoSimple>>>& gifts) {
    // Cleared before the null check, so a reply without a list leaves an empty mailbox, not the
    // old mails.
    mailList->clear();
    if (!gifts) return;
    for (const Ref<Protocol::GiftInfoSimple>& gift : *gifts) {
        // RemoveMail reads mid from the entries without a null check, so absent records must not
        // get in.
        if (!gift) continue;
        auto mail = Make<Mail>();
        mail->mid = gift->mid;
        mail->expireTime = gift->expireTime;
        mail->attachList = gift->attachList;
        mail->content = gift->content;
        mail->title = gift->title;
        mailList->push_back(mail);
    }
}

void QVGameMailMgr::AddMail() {}

void QVGameMailMgr::RemoveMail(int32_t mid) {
    const auto found = std::ranges::find_if(*mailList, [mid](const Ref<Mail>& mail) { return mail->mid == mid; });
    // An unknown id changes nothing.
    if (found != mailList->end()) mailList->erase(found);
}

int32_t QVGameMailMgr::GetCount() const {
    return static_cast<int32_t>(mailList->size());
}

Ref<List<Ref<Mail>>> QVGameMailMgr::GetAllMail() {
    return mailList;
}

void QVGameMailMgr::RemoveAllMail() {
    mailList->clear();
}

}  // namespace QVClient
