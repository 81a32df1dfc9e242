#pragma once
// Sprites and fonts drawn as text, in the 2-colour and the 8-colour format.
// The parsers read a whole file's bytes and check all of it before the
// caller changes anything; applying the result is the window's business.
//
// Lines end at CR LF, LF or a lone CR; a byte 26 ends the file. A line whose
// first comma stands at its second position or later is a header; the line
// after a header is the first row whatever it holds, and each further line is
// a row until the next header, which starts over at sprite 0.

#include "core/sprite.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pixmoor::files {

struct Text_Import {
    // Sprites 0, 1, ... as the import leaves them: every sprite that a row
    // reached, complete or not, also those of an earlier part of the file
    // that a later header did not reach again.
    std::vector<TSprite> Sprites;
    // The last complete sprite after the last header, 0..499.
    std::int16_t Last_Sprite = 0;
};

// 2-colour: headers H,W,X,L or H,W,L; a space is a black pixel, any other
// character and a position past the end of the row a white one. Starts from
// the reset bank: sprites the file does not reach are black 32 x 32.
Text_Import Import_2_Color(std::span<const std::uint8_t> bytes);

// 8-colour: headers S,L, square sprites; the digits 0..7 name colours, a
// space is clBackground, and any other character or a missing one leaves the
// pixel as `bank` holds it. `bank` itself is not changed.
Text_Import Import_8_Color(std::span<const std::uint8_t> bytes, const TBank& bank);

// Both throw Error, and nothing is to be applied, for: a header field that is
// not an integer (""%s" is an invalid integer"), a header size outside 1..32
// ("Sprite size 40 is outside 1..32 in line 3"), the last row of a complete
// sprite beyond the bank ("More than 500 sprites in line 16034"), and a file
// without a complete sprite after its last header ("The file holds no complete
// sprite"). The rows of an incomplete sprite beyond the bank are read and
// dropped.

} // namespace pixmoor::files
