#pragma once
// The one place that includes coroutine support, so another toolchain can map it here: emscripten's
// libc++ 13 (the browser build) has it only as <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace twinhand::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace twinhand::co
#else
#include <experimental/coroutine>
namespace twinhand::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace twinhand::co
#endif
