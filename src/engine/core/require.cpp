/*
 * Throws the Fault whose message the Require templates build in the header.
 */
#include "engine/core/require.h"

namespace twinhand {

void RaiseFault(const std::string& what) { throw Fault(what); }

}  // namespace twinhand
