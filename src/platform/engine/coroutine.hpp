// The coroutine library under one name for every toolchain the game builds
// with. The browser toolchain's standard library (libc++ 13) still keeps it
// in <experimental/coroutine>; the compiler finds the traits there by itself.
//
// ENGINE_SYMMETRIC_TRANSFER says whether an awaiter may hand the thread
// straight to the next routine by returning its handle. WebAssembly does that
// only with the tail-call feature, which older browsers (television sets
// among them) lack, so there the next routine is resumed by a plain call.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif

#if defined(__wasm__) && !defined(__wasm_tail_call__)
#define ENGINE_SYMMETRIC_TRANSFER 0
#else
#define ENGINE_SYMMETRIC_TRANSFER 1
#endif
