#pragma once

// Inlines a function or lambda whatever its size, for a hot loop built of it. Compilers other
// than GCC and Clang inline it or not as they judge.
#if defined(__GNUC__) || defined(__clang__)
#define SOTOMIN_ALWAYS_INLINE __attribute__((always_inline))
#else
#define SOTOMIN_ALWAYS_INLINE
#endif
