// A step of the app's flow that takes time: one body routine, in a scope of its own.
//
//   class ProcedureGreet : public ProcedureCoBase {
//   public:
//       struct Param : IProcedureParam { std::string name; };
//       std::string CoTag() const override;
//   protected:
//       Routine DoExcecute(Boxed<IProcedureParam> param) override;   // reads param.As<Param>()
//   };
//
//   MemObjPool<ProcedureGreet>::GetObj()->Excecute(ProcedureGreet::Param{{"globe.greet"}, "Wren"});
//
// Once the body has ended or been killed, the object goes back to its pool in a later frame, and its starter must not
// use it again.

#pragma once

#include "core/runtime/game_play_co_base.h"

namespace QVClient {

struct IProcedureParam : ICoParamBase {};

class ProcedureCoBase : public Battle::GamePlayCoBase {
public:
    /// Starts the body, whose first step runs inside the call.
    void Excecute(Boxed<IProcedureParam> param);
    /// As the only scene load. If the rule keeps the body from starting, this procedure ends with the one that runs.
    void ExcecuteSingleton(Boxed<IProcedureParam> param, TagRule rule);

    /// Takes the scope without starting anything.
    virtual void Init(std::string name);
    /// Kills the body, after which the procedure ends as usual.
    void StopHandler();

protected:
    /// The scope exists by now, so this is the place to subscribe.
    virtual void OnBeforeStartExecute();
    virtual void OnAfterStartExecute();
    /// The scope still exists.
    virtual void OnEndExecute();
    virtual Routine DoExcecute(Boxed<IProcedureParam> param) = 0;

private:
    void Launch(const Boxed<IProcedureParam>& param, std::optional<TagRule> rule);
    Routine delayOnExcecuteFinish();
};

}  // namespace QVClient
