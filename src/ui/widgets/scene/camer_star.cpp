/*
 * Keeps the last value given, so a later call with another number takes the end back.
 */
#include "ui/widgets/scene/camer_star.h"

void CamerStar::SetEnd(int32_t b) {
    end = b;
}

bool CamerStar::IsEnd() {
    return end == 1;
}
