#pragma once

// The core and the engine are one private shared library, built with hidden
// symbols. What the program and its window module call of it is declared
// between these two marks, after the header's includes.
#if defined(__GNUC__) || defined(__clang__)
#define ZZ_CORE_API_BEGIN _Pragma("GCC visibility push(default)")
#define ZZ_CORE_API_END _Pragma("GCC visibility pop")
#else
#define ZZ_CORE_API_BEGIN
#define ZZ_CORE_API_END
#endif
