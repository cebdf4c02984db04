/*
 * Hands out a record's extension list, made only on request.
 */
#include "protocol/record.h"

namespace Protocol {

Ref<List<uint8_t>> Record::GetExtension(bool create) const {
    if (create && !extension) extension = MakeList<uint8_t>();
    return extension;
}

}  // namespace Protocol
