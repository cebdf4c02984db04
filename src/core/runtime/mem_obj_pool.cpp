/*
 * Keeps a pool's free objects in a ring, and lists the pools so that they can be emptied or logged
 * together. HandOut gives an object a fresh number and a host; ReturnObj clears both and queues it
 * last, so objects are reused in the order they came back.
 */
#include "core/runtime/mem_obj_pool.h"

#include "core/log/qv_log.h"

namespace QVClient {
namespace {

// Must be a power of two: positions are masked with the size minus one, and doubling keeps that
// true.
constexpr size_t kFirstCapacity = 8;

struct Registry {
    Ref<List<Ref<IObjPool>>> pools = MakeList<Ref<IObjPool>>();
};

engine::Resettable<Registry> registry{engine::ResetStage::Game};

}  // namespace

ObjPool::ObjPool(const engine::Type& objectType) : objectType(objectType), _mPool(kFirstCapacity) {
    MemObjPoolIns::Add(this);
}

void ObjPool::HandOut(IPooledObject& object) {
    // Number and host are set first, so the object's own hook can already read them.
    object.SetPoolSeqID(GenObjID());
    object.SetHost(this);
    object.GetFromPool();
}

void ObjPool::ReturnObj(Ref<IPooledObject> obj) {
    // A script can make any pool an object's host, and whatever is queued here is handed out as this pool's type.
    if (!(obj->GetType() == objectType) && !obj->GetType().IsA(objectType)) {
        QVLog::Error("A {0} cannot go back to the pool of {1}", obj->GetType().Name(), objectType.Name());
        return;
    }
    obj->SetHost(nullptr);
    obj->SetPoolSeqID(0);
    if (freeCount == _mPool.size()) {
        // Pool() unrolls the ring before it grows: with 8 slots full and oldest at 3, slots 3 to 7
        // and then 0 to 2 become 0 to 7, and the new object goes into slot 8 of 16.
        _mPool = Pool();
        _mPool.resize(2 * freeCount);
        oldest = 0;
    }
    _mPool[(oldest + freeCount++) & (_mPool.size() - 1)] = std::move(obj);
}

void ObjPool::OnPoolGC() {
    while (freeCount > 0) PopFree()->ClearPool();
    mPoolIDCnter = 0;
    createdCnt = 0;
}

std::string ObjPool::ToString() const {
    return Format("PoolType : {0}, CreatedCnt:{1} CurrentPoolCnt:{2} InteractedCnt:{3}", objectType.Name(), createdCnt,
                  freeCount, mPoolIDCnter);
}

std::vector<Ref<IPooledObject>> ObjPool::Pool() const {
    std::vector<Ref<IPooledObject>> queued;
    queued.reserve(freeCount);
    for (size_t index = 0; index < freeCount; ++index) queued.push_back(_mPool[(oldest + index) & (_mPool.size() - 1)]);
    return queued;
}

uint32_t ObjPool::GenObjID() {
    return ++mPoolIDCnter;
}

int32_t ObjPool::CreateCount() {
    return ++createdCnt;
}

Ref<List<Ref<IObjPool>>> MemObjPoolIns::insList() {
    return registry->pools;
}

void MemObjPoolIns::Add(Ref<IObjPool> pool) {
    if (pool) insList()->push_back(std::move(pool));
}

void MemObjPoolIns::ClearPool() {
    const auto pools = insList();
    // The size is read afresh and the pool held by its own reference, because a clean-up hook may
    // make new pools and so grow the list.
    for (size_t index = 0; index < pools->size(); ++index) Ref(pools->at(index))->OnPoolGC();
    pools->clear();
}

void MemObjPoolIns::LogPoolInfo() {
    std::string lines;
    for (const auto& pool : std::vector<Ref<IObjPool>>(*insList())) lines += pool->ToString() + "\n";
    QVLog::Info(lines);
}

}  // namespace QVClient
