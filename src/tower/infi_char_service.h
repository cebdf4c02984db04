// The run's hero as host code sees it: the hero and its hit points are read from the scripts on every request; the
// class, base level and base experience are held here as the scripts write them.
//
//   const auto name = InfiCharService::Instance()->GetHeroName();

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "core/runtime/singleton.h"

namespace Protocol {
class InfiHeroInfo;
}  // namespace Protocol

namespace ZR {

class InfiCharService : public Framework::Singleton<InfiCharService> {
public:
    /// The run's hero id, from the scripts.
    int32_t CurHero() const;
    int32_t CurHP() const;
    int32_t MaxHP() const;

    int32_t CurClass() const;
    void SetCurClass(int32_t value);
    int32_t CurBaseLevel() const;
    void SetCurBaseLevel(int32_t value);
    int32_t CurBaseExp() const;
    void SetCurBaseExp(int32_t value);

    /// Changes nothing: the hero's values stay with the scripts.
    void SyncNetData(Ref<Protocol::InfiHeroInfo> netData);
    /// The `Heroes` row's name of `CurHero`; logged and empty without a row.
    std::string GetHeroName() const;

private:
    int32_t curClass = 0;
    int32_t curBaseLevel = 0;
    int32_t curBaseExp = 0;
};

}  // namespace ZR
