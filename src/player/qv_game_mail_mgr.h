// The player's mailbox as the server last listed it, less the mails taken out since.
//
//   QVGameMailMgr::Ins()->InitMail(reply->gifts);

#pragma once

#include <string>

#include "core/runtime/singleton.h"
#include "protocol/records/common.h"

namespace Protocol {
class GiftInfoSimple;
}

namespace QVClient {

class Mail final : public Object {
public:
    Mail();

    int32_t mid = 0;
    std::string title;
    std::string content;
    /// As the server sends it.
    int32_t expireTime = 0;
    /// The record's own list.
    Ref<List<Ref<Protocol::PrizeInfoSimple::PrizeSimple>>> attachList;
};

class QVGameMailMgr final : public QVSingleton<QVGameMailMgr> {
public:
    QVGameMailMgr();

    /// Ready once made: nothing calls these, and they throw.
    void Init() override;
    void UnInit() override;

    /// Replaces the mailbox with the records, in their order.
    void InitMail(const Ref<List<Ref<Protocol::GiftInfoSimple>>>& gifts);
    /// Does nothing: mail arrives only with the whole list.
    void AddMail();
    /// The first mail with that id.
    void RemoveMail(int32_t mid);
    int32_t GetCount() const;
    /// The live list.
    Ref<List<Ref<Mail>>> GetAllMail();
    void RemoveAllMail();

private:
    Ref<List<Ref<Mail>>> mailList = MakeList<Ref<Mail>>();
};

}  // namespace QVClient
