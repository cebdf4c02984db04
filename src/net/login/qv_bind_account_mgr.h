// Binds the account that the player logged in with (the platform's or the store's) to an ORVO account, so that both
// reach one game role. The scripts' binding panels drive it: it asks the web server whether the account is bound, logs
// in to the ORVO account by password or by a code sent to a phone, lets the player keep one of the two accounts' roles,
// and posts the binding, which it then remembers on the device.
//
//   QVBindAccountMgr::ReqBindInfo();                          // the SDK login, then "/QueryBindInfo"
//   QVBindAccountMgr::CheckORVOAccount(name, password, false);

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "binding/lua_handle.h"
#include "core/runtime/singleton.h"
#include "engine/object/annotations.h"

namespace QVClient {
namespace Scope {
class QVScope;
}

struct LoginSuspendedEvent;

class QVBindAccountMgr : public QVSingleton<QVBindAccountMgr> {
public:
    /// One role of the answer to "/queryRoleBindInfo".
    class RoleInfoData : public Object {
    public:
        AUTHORED std::string Name;
        /// Milliseconds since 1970.
        AUTHORED int64_t CreateTime = 0;
        AUTHORED int32_t Level = 0;
        AUTHORED int32_t StaticCardCount = 0;
        AUTHORED int32_t Cur_headPic = 0;
        AUTHORED int32_t Cur_headPicEx = 0;
        /// Two integers and a comma between them.
        AUTHORED std::string Cur_UserTitle;
        AUTHORED int32_t Cur_backGround = 0;
        /// "steam" or "orvo".
        AUTHORED std::string AccountType;

        /// A new table of the role for the scripts, kept until `ClearLuaTabel`. A title that is not two integers
        /// reads as 0 and 0.
        binding::LuaTable GetLuaTableData();
        void ClearLuaTabel();

        binding::LuaTable tab;
    };

    class RoleInfoResult : public Object {
    public:
        /// None when the answer has no list.
        AUTHORED Ref<List<Ref<RoleInfoData>>> RoleInfo;
        /// 0 is success.
        AUTHORED int32_t Error = 0;

        void Clear();
        bool HasORVORole() const;
    };

    QVBindAccountMgr();

    // Both are empty: the model needs no set-up.
    void Init() override {}
    void UnInit() override {}

    // The binding flow. All but `ReqBindInfo` work on the instance.
    static void ReqBindInfo();
    static void CheckORVOAccount(std::string account, std::string password, bool tokenUpdate);
    static void SendMobileCode(std::string mobile);
    static void CheckORVOMobile(std::string account, std::string verifycode, bool tokenUpdate);
    /// With `isSteam`, the current account stays the main one; otherwise the ORVO account does.
    static void ReqBindAccount(bool isSteam);
    /// Runs the role choice on a sample answer with two roles.
    static void TestShowSelRoleInfo();
    static bool IsBind();

    /// Asks whether the current account is bound, and tells the scripts whether to show the bind button.
    void ReqBindRole();
    void ReqPlayerInfo();
    void ReqUpdateToken();
    std::string GetLocalKey() const;
    /// An empty uid stores `orvoUID`.
    void UpdateLocalData(std::string_view uid);
    void DeleteLocalData();
    void CloseUI();

    std::string orvoUID;
    std::string orvoAccount;
    /// 1 by phone code, 2 by password.
    int32_t orvoType = 0;
    bool isBind = false;
    std::string orvoToken;
    /// The running ORVO login only renews the token.
    bool needTokenUpdate = false;

    // The answers. Each takes what `RequestUtils` hands a finished post.
    NO_SCRIPT void OnSDKGet(LoginSuspendedEvent& evt);
    NO_SCRIPT void ParserBindRole(std::optional<std::string> text, std::optional<std::string> errorStr);
    NO_SCRIPT void ParserBindInfo(std::optional<std::string> text, std::optional<std::string> errorStr);
    NO_SCRIPT void ParserORVOLogin(std::optional<std::string> text, std::optional<std::string> errorStr);
    NO_SCRIPT void ParserSendCode(std::optional<std::string> text, std::optional<std::string> errorStr);
    NO_SCRIPT void ParserRoleInfo(std::optional<std::string> text, std::optional<std::string> errorStr);
    NO_SCRIPT void ParserBindAccount(std::optional<std::string> text, std::optional<std::string> errorStr);
    NO_SCRIPT void ParserUpdateToken(std::optional<std::string> text, std::optional<std::string> errorStr);
    /// The role choice on a parsed answer.
    NO_SCRIPT void ShowRoles(Ref<RoleInfoResult> result);

private:
    using Handler = void (QVBindAccountMgr::*)(std::optional<std::string>, std::optional<std::string>);
    void Post(std::string_view path, std::initializer_list<std::pair<std::string_view, std::string>> fields,
              bool waiting, Handler handler);

    std::string bindKey = "BIND_{0}";
    Ref<Scope::QVScope> scope;
};

}  // namespace QVClient
