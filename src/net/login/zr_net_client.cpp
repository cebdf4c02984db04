/*
 * Puts the account and channel data in front of a request and stamps its order number. The message
 * id alone picks the channel: CreateNetBitStream uses it to choose the token, and OnSetOrder uses
 * the same tests to choose between the two order numbers held by ZRRoot. Tokens are read when the
 * stream is built, so a request built earlier keeps the token of that moment.
 */
#include "net/login/zr_net_client.h"

#include "battle/flow/qv_battle_data.h"
#include "battle/model/battle_data_manager.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "lua/messages/dynamic_proto.h"
#include "net/frames/net_bit_stream.h"
#include "net/login/qv_game_account_mgr.h"
#include "protocol/message_identifiers.h"

namespace ZR {

using QVClient::QVLog;

namespace {

std::string AccountUserId() {
    return QVClient::QVGameAccountMgr::Ins()->UID();
}

std::string BattleChannelToken() {
    const auto battles = QVClient::Battle::BattleDataManager::Ins();
    if (battles->IfInBattlePhaseNow()) {
        // A running battle whose token is still empty falls through to the token of the match
        // being waited for.
        const std::string& token = battles->BattleData()->BattleToken();
        if (!token.empty()) return token;
    }
    return battles->MatchWaitingToken();
}

std::string ChannelToken(uint16_t msgId) {
    if (MessageIdentifiers::IsLogicMessage(msgId)) return ZRRoot::Instance()->loginToken;
    if (MessageIdentifiers::IsBattleMessage(msgId)) return BattleChannelToken();
    return {};
}

}  // namespace

Ref<NetBitStream> ZRNetClient::CreateNetBitStream(uint16_t msgId) {
    const std::string token = ChannelToken(msgId);
    const std::string userId = AccountUserId();
    auto stream = Make<NetBitStream>(msgId);
    stream->WriteString(userId);
    // An empty token is left out rather than written as an empty string, so the payload then
    // directly follows the user id.
    if (!token.empty()) stream->WriteString(token);
    QVLog::Info("CreateNetBitStream : {0} | channel = {1} | accountId : {2}", static_cast<int32_t>(msgId),
                token.empty() ? "none" : "token", userId);
    return stream;
}

void ZRNetClient::OnSetOrder(Ref<NetBitStream> stream) {
    const uint16_t msgId = stream->GetMsgID();
    const Ref<ZRRoot> root = ZRRoot::Instance();
    // A message of neither channel keeps the order the stream already has.
    if (MessageIdentifiers::IsLogicMessage(msgId)) {
        stream->SetOrder(root->logicOrder);
    } else if (MessageIdentifiers::IsBattleMessage(msgId)) {
        stream->SetOrder(root->battleOrder);
    }
}

bool ZRNetClient::SendDynamic(uint16_t reqId, Ref<QVClient::Protobuf::DynamicProto> dynamic) {
    const Ref<NetBitStream> stream = CreateNetBitStream(reqId);
    if (dynamic) stream->WriteDynamicProto(dynamic);
    return Send(stream);
}

void ZRNetClient::OnApplicationPause(bool pause) {
    OnPause(pause);
}

}  // namespace ZR
