#pragma once

#include "thermavist/core/documenttypes.h"
#include "thermavist/core/picture.h"

#include <cstdint>

namespace tv::core {

// Raw 16-bit visible-light pixels are RGB565: red in the top five bits, green
// in the middle six, blue in the low five. Each channel is widened by
// repeating its top bits, so full scale stays full scale.
Bgr rgb565ToBgr(std::uint16_t pixel);
std::uint16_t bgrToRgb565(Bgr colour);

// The visible-light picture as colours: the decoded picture when there is one,
// else the raw pixels through rgb565ToBgr. Null when the document holds none
// or its size does not match its pixels.
Picture visibleAsPicture(const VisiblePicture &visible);

} // namespace tv::core
