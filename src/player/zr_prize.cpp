#include "player/zr_prize.h"

namespace QVClient {

ZRPrize::ZRPrize() = default;

}  // namespace QVClient
