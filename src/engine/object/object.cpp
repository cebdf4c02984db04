/*
 * Carries an object from the end of its making to its release, and manages the link through which
 * weak references see it. The link is made for the first weak reference and counts its holders,
 * the object among them, so it can outlive the object.
 */
#include "engine/object/object.h"

#include "engine/object/error.h"
#include "engine/object/live_objects.h"
#include "engine/object/spare_blocks.h"

namespace engine {
namespace {

void Release(detail::WeakLink* link) {
    if (link && --link->holders == 0) detail::SpareBlocks::Give(link, sizeof(detail::WeakLink));
}

}  // namespace

Object::~Object() {
    // Cleared before the object gives up its share, so that remaining weak references find null.
    if (link) link->object = nullptr;
    Release(link);
    if (counted) LiveObjects::detail::Remove(*type, this);
}

std::string Object::ToString() const {
    return GetType().FullName();
}

void Object::FinishMaking(const Type& made) {
    type = &made;
    counted = LiveObjects::detail::Add(made, this);
}

void Object::Free() {
    // A destructor that makes and drops a reference to its own object must not free it a second time.
    references = 1;
    // The first flag makes references test as absent; the second stops Weak::Lock from reviving
    // the object.
    destroyed = freeing = true;
    delete this;
}

namespace detail {

void ThrowNullReference(const std::type_info& wanted) {
    throw NullReference("An absent " + Type::Of(wanted).Name() + " was used");
}

WeakBase::WeakBase(Object* object) {
    if (!object) return;
    // The 1 is the object's own share; the first weak reference makes it 2.
    if (!object->link) object->link = new (SpareBlocks::Take(sizeof(WeakLink))) WeakLink{object, 1};
    link = object->link;
    ++link->holders;
}

WeakBase::WeakBase(const WeakBase& other) : link(other.link) {
    if (link) ++link->holders;
}

WeakBase& WeakBase::operator=(const WeakBase& other) {
    return *this = WeakBase(other);
}

WeakBase& WeakBase::operator=(WeakBase&& other) noexcept {
    // Moving onto itself keeps the link: the inner exchange empties it, the outer puts it back and
    // releases null.
    Release(std::exchange(link, std::exchange(other.link, nullptr)));
    return *this;
}

WeakBase::~WeakBase() {
    Release(link);
}

}  // namespace detail
}  // namespace engine
