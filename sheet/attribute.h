#pragma once

#include <cstdint>

namespace sheet {

// The five attributes, in the order the sheet lists them and the class
// rules keep them.
enum class Attribute : std::uint8_t { Strength, Agility, Stamina, Wisdom, Spirit };

inline constexpr int kAttributeCount = 5;

}  // namespace sheet
