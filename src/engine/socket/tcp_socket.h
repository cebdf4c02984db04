// A TCP connection as an object, which packets and scripts can hold. It closes when the last of them lets go.

#pragma once

#include <memory>
#include <string>

#include "engine/object/object.h"

namespace engine {

class SocketStream;

class TcpSocket : public Object {
public:
    NO_SCRIPT explicit TcpSocket(std::shared_ptr<SocketStream> stream);
    ~TcpSocket() override;

    bool Connected() const;
    /// Such as "127.0.0.1:80".
    std::string RemoteEndPoint() const;

    void ShutdownReceive();
    void ShutdownBoth();
    /// What has been sent gets this long to go out. It does not block.
    void Close(int32_t lingerSeconds = 0);

    NO_SCRIPT const std::shared_ptr<SocketStream>& Stream() const { return stream; }

private:
    std::shared_ptr<SocketStream> stream;
};

}  // namespace engine
