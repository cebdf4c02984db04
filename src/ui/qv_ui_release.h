// What a component does when the UI object that carries it is released from the UI object cache.

#pragma once

namespace QVClient {

class IQVUIRelease {
public:
    /// Forgets everything bound to the released object, so that the component can serve its next registration.
    virtual void Clear() = 0;

protected:
    ~IQVUIRelease() = default;
};

}  // namespace QVClient
