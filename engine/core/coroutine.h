// The coroutine types, from <coroutine> where the standard library has it and from
// <experimental/coroutine> on older ones (the browser build's). Code names them through eng::.
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
namespace eng {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace eng
#else
#include <experimental/coroutine>
namespace eng {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace eng
#endif
