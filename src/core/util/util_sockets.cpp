/*
 * Shuts down a socket that is still connected before closing it.
 */
#include "core/util/util.h"
#include "engine/socket/tcp_socket.h"

void Util::CloseSocket(engine::Ref<engine::TcpSocket> socket) {
    if (!socket) return;
    if (socket->Connected()) socket->ShutdownBoth();
    socket->Close(0);
}
