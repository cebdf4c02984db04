/*
 * Hands out ids from one shared counter, which starts at 10000 and returns there on a game reset.
 */
#include "core/runtime/id_generator.h"

#include "engine/object/reset.h"

namespace QVClient {
namespace {

constexpr uint32_t kFirstId = 10000;

uint32_t IDCNTER = kFirstId;
const engine::ResetHook restart{engine::ResetStage::Game, [] { IDCNTER = kFirstId; }};

}  // namespace

uint32_t IDGenerator::GenerateID() {
    return IDCNTER++;
}

}  // namespace QVClient
