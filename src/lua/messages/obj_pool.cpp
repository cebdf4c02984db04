/*
 * Keeps the list of pools, made on first request and reset at the `Game` stage; `Cleanup` empties
 * each listed pool and then the list.
 */
#include "lua/messages/obj_pool.h"

namespace Protobuf::ProtoData {
namespace {

constinit engine::Resettable<Ref<List<Ref<ObjPoolBase>>>> listedPools{engine::ResetStage::Game};

}  // namespace

Ref<List<Ref<ObjPoolBase>>> ObjPoolBase::instanceList() {
    if (!*listedPools) *listedPools = MakeList<Ref<ObjPoolBase>>();
    return *listedPools;
}

void ObjPoolBase::Cleanup() {
    for (const Ref<ObjPoolBase>& pool : *instanceList()) pool->Dispose();
    instanceList()->clear();
}

}  // namespace Protobuf::ProtoData
