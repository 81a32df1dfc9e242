#pragma once
// What every fuzz target does with a property that fails: stop at once, so
// that libFuzzer keeps the input.

namespace pixmoor::fuzz {

inline void Check(bool holds) {
    if (!holds) __builtin_trap();
}

} // namespace pixmoor::fuzz
