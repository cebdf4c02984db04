// The one thread that carries out all transfers. It starts with the first of them, and
// shutdown ends it. Any thread may call these.

#pragma once

#include <memory>

namespace engine::detail {

class Transfer;

namespace NetworkThread {

/// Whatever happens, the transfer will get an outcome.
void Start(std::shared_ptr<Transfer> transfer);

/// Makes it look for transfers that were aborted or have room again.
void Wake();

}  // namespace NetworkThread
}  // namespace engine::detail
