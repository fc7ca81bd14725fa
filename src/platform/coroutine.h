#pragma once
// The one place that includes coroutine support, so another toolchain can map it here.
#include <coroutine>

namespace twinhand::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace twinhand::co
