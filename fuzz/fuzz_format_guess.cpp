// libFuzzer target: any bytes through the format check. It refuses what a
// load refuses, its numbers hold together, and the check a load makes
// agrees with it.

#include "core/error.h"
#include "files/binary_bank.h"
#include "files/format_guess.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <span>

using namespace pixmoor;
using namespace pixmoor::files;
using pixmoor::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    bool loads = true;
    try {
        Decode_Bank(bytes, Pixel_Encoding::ARGB1555, 0);
    } catch (const Error&) {
        loads = false;
    }
    Format_Guess guess;
    try {
        guess = Guess_Format(bytes);
    } catch (const Error& e) {
        Check(!loads && e.what()[0] != '\0');
        return 0;
    }
    Check(loads);
    Check(!guess.Reason.empty());
    Check(guess.Clear_Words <= guess.Words && guess.Values <= guess.Words);
    Check(guess.Clear_Colours <= guess.Clear_Words && guess.Clear_Colours <= guess.Values);
    Check(guess.Words <= (size - 2) / 2);
    // The check a load makes, which may stop early, agrees with the guess.
    for (const auto encoding : {Pixel_Encoding::ARGB1555, Pixel_Encoding::RGB565}) {
        const auto other = Other_Format_Guess(bytes, encoding);
        Check(other.has_value() == (guess.Looks_Like && *guess.Looks_Like != encoding));
        Check(!other || (other->Reason == guess.Reason && other->Words == guess.Words));
    }
    return 0;
}
