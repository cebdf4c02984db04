/*
 * Counts what the client holds at one moment and splits it into objects in use and objects lying
 * free in pools. The scripts' garbage goes first, then all live objects are counted, the pool of
 * free messages is drained and the count is repeated, so that the difference is the pool's share;
 * other pools are read in place. What is in use is the first count less the free objects. Taking a
 * census therefore has an effect: the message pool is left empty.
 */
#include "support/game/census.h"

#include "binding/lua_vm.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/object/live_objects.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "lua/messages/dynamic_proto_factory.h"
#include "lua/qv_lua_manager.h"

namespace testing_support {

std::ostream& operator<<(std::ostream& out, const Census& census) {
    return out << census.objects << " objects (" << census.sceneObjects << " scene objects, " << census.components
               << " components, " << census.textures << " textures), " << census.pooled << " free in pools, "
               << census.luaBytes << " bytes of Lua";
}

Census TakeCensus() {
    const engine::Ref<binding::LuaVm> vm = QVClient::QVLuaManager::Ins()->LuaEnv();
    // Lua frees an object that has a finalizer only in a collection after the one that found it
    // dead, so a single pass would still count such objects.
    vm->CollectGarbage();
    vm->CollectGarbage();
    vm->Tick();
    Census census;
    // The free messages keep the emptied lists of their last use for the next; both go with the pool's drain.
    const std::map<std::string, int> withFreeMessages = engine::LiveObjects::All();
    while (QVClient::Protobuf::DynamicProtoFactory::PopPooled()) {
    }
    const std::map<std::string, int> withoutThem = engine::LiveObjects::All();
    for (const auto& [name, count] : withFreeMessages) {
        const auto left = withoutThem.find(name);
        // A type that is missing from the second count had all its objects in the pool: 5 before
        // and none after gives 5, while 5 before and 2 after gives 3.
        const int drained = count - (left == withoutThem.end() ? 0 : left->second);
        census.freeInPools[name] += drained;
        census.pooled += drained;
    }
    for (const engine::Ref<QVClient::IObjPool>& pool : *QVClient::MemObjPoolIns::insList()) {
        const auto* objectPool = dynamic_cast<const QVClient::ObjPool*>(pool.Get());
        if (!objectPool) continue;
        for (const engine::Ref<QVClient::IPooledObject>& free : objectPool->Pool()) {
            // The type's full name has to be the key that the live count uses, or the subtraction
            // below would miss these objects.
            ++census.freeInPools[free->GetType().FullName()];
            ++census.pooled;
        }
    }
    for (const auto& [name, count] : withFreeMessages) {
        // The count is the one from before the drain, so drained messages are subtracted just
        // once: 10 counted, 4 drained and 1 free in an object pool leave 5 alive.
        const int alive = count - census.freeInPools[name];
        census.alive[name] = alive;
        census.objects += alive;
        const engine::Type* type = engine::Type::Find(name);
        if (type && type->IsA(engine::TypeOf<engine::SceneObject>())) census.sceneObjects += alive;
        if (type && type->IsA(engine::TypeOf<engine::Component>())) census.components += alive;
        if (type && type->IsA(engine::TypeOf<engine::Texture>())) census.textures += alive;
    }
    for (const engine::Ref<engine::Object>& object :
         engine::LiveObjects::Tracked(engine::TypeOf<engine::SceneObject>())) {
        const auto* node = static_cast<const engine::SceneObject*>(object.Get());
        if (node->GetScene()) continue;
        ++census.detached[node->Path() + (node->IsDestroyed() ? " (destroyed)" : "")];
    }
    census.luaBytes = vm->BytesInUse();
    return census;
}

void TrackSceneObjects() {
    engine::LiveObjects::Track(engine::TypeOf<engine::SceneObject>());
}

}  // namespace testing_support
