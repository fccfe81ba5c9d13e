#pragma once
// One spelling of the coroutine library for both builds: GCC has <coroutine>, the browser
// toolchain's libc++ 13 only <experimental/coroutine>.

#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace klonkaro::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace klonkaro::coro
#else
#include <experimental/coroutine>
namespace klonkaro::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace klonkaro::coro
#endif
