// The procedures that start the scripts, and that run when the player enters the main scene.

#pragma once

#include "battle/flow/battle_type.h"
#include "core/runtime/procedure_co_base.h"

namespace QVClient {

/// Boots the scripts, and waits without limit until they say that they have loaded.
class ProcedureInitLua : public ProcedureCoBase {
public:
    struct Param : IProcedureParam {};

    std::string CoTag() const override;

protected:
    Routine DoExcecute(Boxed<IProcedureParam> param) override;
};

/// Has the scripts show the last battle's result once the main panel has opened.
class ProcedureShowLastBattleResult : public ProcedureCoBase {
public:
    struct Param : IProcedureParam {
        int32_t LastBattleResult = 0;
        QVClient::BattleType BattleType = QVClient::BattleType::None;
    };

    std::string CoTag() const override;

protected:
    Routine DoExcecute(Boxed<IProcedureParam> param) override;
};

/// Has the scripts try their pop-up tips once the tutorial has seen the main scene entered.
class ProcedureShowPopTips : public ProcedureCoBase {
public:
    struct Param : IProcedureParam {};

    std::string CoTag() const override;

protected:
    Routine DoExcecute(Boxed<IProcedureParam> param) override;
};

/// For the scripts, which may stop what they have started while it runs.
class ProcedureAPI {
public:
    ProcedureAPI() = delete;

    static Ref<ProcedureCoBase> StartShowBattleResultWhenEnterMain(int32_t result, BattleType battleType);
    static Ref<ProcedureCoBase> StartShowPopTipsWhenEnterMain();
};

}  // namespace QVClient
