// Whether the tests run in a sanitizer build, whose speed and memory figures
// are not the program's own.
#pragma once

namespace nalvic::testing {

#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
inline constexpr bool sanitized = true;
#elif defined(__has_feature)
inline constexpr bool sanitized = __has_feature(thread_sanitizer) ||
                                  __has_feature(address_sanitizer);
#else
inline constexpr bool sanitized = false;
#endif

}  // namespace nalvic::testing
