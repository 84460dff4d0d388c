#pragma once

// The coroutine names the engine uses. emscripten 3.1.6's libc++ 13 ships them only in
// <experimental/coroutine>; every other standard library of ours has <coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
