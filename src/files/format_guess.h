#pragma once
// Which of the two pixel formats a bank file's words look like. Nothing in a
// file says it, and a load in the wrong one turns every colour; the words
// themselves tell a good deal: the transparent words of an ARGB1555 file
// (bit 15 clear) share the one transparent colour a save marked, while in an
// RGB565 file bit 15 is the top bit of red, clear for every darker, greener
// or bluer colour of the art.

#include "files/binary_bank.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace pixmoor::files {

struct Format_Guess {
    // The format the words look like; none when they could be either.
    std::optional<Pixel_Encoding> Looks_Like;
    // Why, in a few words with the numbers, for a user to judge.
    std::string Reason;

    std::size_t Words = 0;         // the words inside the sprites' sizes
    std::size_t Clear_Words = 0;   // of these, the ones with bit 15 clear
    std::size_t Clear_Colours = 0; // the different values among those
    std::size_t Values = 0;        // the different values among all of them
};

// Too few words or values say nothing either way.
inline constexpr std::size_t Guess_Least_Words = 64;
inline constexpr std::size_t Guess_Least_Values = 8;
// Real RGB565 art holds a hundred and more dark, green and blue colours with
// bit 15 clear; a file whose clear words take this many is no ARGB1555 file
// that any save wrote (a save marks exactly one colour transparent).
inline constexpr std::size_t Guess_Rgb565_Clear_Colours = 8;

// Looks at the words of a file inside the sizes a load gives its sprites
// (in either format). Error for a file a load refuses.
Format_Guess Guess_Format(std::span<const std::uint8_t> file);

// The guess when it names the other format than the one the file is read
// in, which a load should then warn of; none when it does not. It stops
// looking as soon as the words rule the other format out. Error as
// Guess_Format.
std::optional<Format_Guess> Other_Format_Guess(std::span<const std::uint8_t> file,
                                               Pixel_Encoding encoding);

} // namespace pixmoor::files
