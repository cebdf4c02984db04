#include "binding/compiled_patch.h"

#include "binding/internal/replacement.h"
#include "binding/lua_vm.h"
#include "engine/codec/crypto.h"
#include "engine/codec/little_endian.h"
#include "engine/object/reset.h"

namespace binding {
namespace {

constexpr std::string_view Magic = "BMCP";
constexpr uint32_t Version = 1;
constexpr size_t SignatureSize = 64;

constinit engine::Resettable<engine::Ref<LuaVm>> patchVm{engine::ResetStage::Scripts};

std::string_view VerifiedBytecode(engine::ByteView file, engine::ByteView publicKey) {
    if (file.size() < SignatureSize || !engine::AsText(file).starts_with(Magic)) {
        throw engine::Error("The file is not a code patch");
    }
    engine::ByteView body = file.first(file.size() - SignatureSize);
    if (!engine::Ed25519::Verify(publicKey, body, file.last(SignatureSize))) {
        throw engine::Error("The code patch's signature does not verify");
    }
    engine::LittleEndian::TakeBytes(body, Magic.size());
    if (engine::LittleEndian::Take<uint32_t>(body) != Version)
        throw engine::Error("The code patch has an unknown version");
    return engine::AsText(body);
}

void Adopt(engine::Ref<LuaVm> vm) {
    if (const auto old = std::exchange(*patchVm, std::move(vm))) old->Close();
}

}  // namespace

void LoadCompiledPatch(engine::ByteView file, engine::ByteView publicKey) {
    const std::string_view bytecode = VerifiedBytecode(file, publicKey);
    const auto vm = engine::Make<LuaVm>();
    try {
        std::vector<std::pair<uint64_t, LuaFunction>> functions;
        for (const auto& [number, function] : vm->LoadCompiled(bytecode, "patch").Call<LuaTable>().Pairs()) {
            functions.emplace_back(number.As<uint64_t>(), function.As<LuaFunction>());
        }
        InstallPatch(functions);
    } catch (const std::exception&) {
        vm->Close();
        throw;
    }
    Adopt(vm);
}

void UnloadCompiledPatch() {
    Adopt(nullptr);
}

}  // namespace binding
