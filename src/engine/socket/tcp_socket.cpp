/*
 * Forwards its calls to the shared stream, which holds all the state; the object itself adds only
 * a lingering close when it is destroyed.
 */
#include "engine/socket/tcp_socket.h"

#include "engine/socket/socket_stream.h"

namespace engine {
namespace {

constexpr int32_t kLastLingerSeconds = 5;

}  // namespace

TcpSocket::TcpSocket(std::shared_ptr<SocketStream> stream) : stream(std::move(stream)) {}

TcpSocket::~TcpSocket() {
    // Runs even after an explicit `Close`, so the stream may be closed twice.
    Close(kLastLingerSeconds);
}

bool TcpSocket::Connected() const {
    return stream->IsConnected();
}

std::string TcpSocket::RemoteEndPoint() const {
    return stream->RemoteEndPoint();
}

void TcpSocket::ShutdownReceive() {
    stream->Shutdown(SocketDirection::Receive);
}

void TcpSocket::ShutdownBoth() {
    stream->Shutdown(SocketDirection::Both);
}

void TcpSocket::Close(int32_t lingerSeconds) {
    stream->Close(lingerSeconds);
}

}  // namespace engine
