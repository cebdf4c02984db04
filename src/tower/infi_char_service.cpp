#include "tower/infi_char_service.h"

#include "core/log/unbuilt.h"

namespace ZR {

int32_t InfiCharService::CurHero() const {
    UNBUILT();
    return 0;
}

int32_t InfiCharService::CurHP() const {
    UNBUILT();
    return 0;
}

int32_t InfiCharService::MaxHP() const {
    UNBUILT();
    return 0;
}

int32_t InfiCharService::CurClass() const {
    return curClass;
}

void InfiCharService::SetCurClass(int32_t value) {
    curClass = value;
}

int32_t InfiCharService::CurBaseLevel() const {
    return curBaseLevel;
}

void InfiCharService::SetCurBaseLevel(int32_t value) {
    curBaseLevel = value;
}

int32_t InfiCharService::CurBaseExp() const {
    return curBaseExp;
}

void InfiCharService::SetCurBaseExp(int32_t value) {
    curBaseExp = value;
}

void InfiCharService::SyncNetData(Ref<Protocol::InfiHeroInfo>) {}

std::string InfiCharService::GetHeroName() const {
    UNBUILT();
    return {};
}

}  // namespace ZR
