#pragma once

#include <charconv>

namespace engine {

// std::from_chars for a float, which emscripten 3.1.6's libc++ 13 declares deleted: the same
// contract (plain decimal or exponent form, no leading space or '+', `out` kept on an error,
// `ptr` after the last character read), on every platform alike.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& out);

}  // namespace engine
