/*
 * Scans operations in order for an exact name, so the first duplicate wins.
 */
#include "engine/core/type_info.h"

namespace twinhand {

const OperationInfo* TypeInfo::FindOperation(std::string_view n) const {
    for (const OperationInfo& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

}  // namespace twinhand
