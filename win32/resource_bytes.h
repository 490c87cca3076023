#pragma once

#include <cstddef>
#include <span>

// The bytes of one RCDATA resource of the program file (a picture, a
// font), by its name in the resource script; empty when there is none.
// They stay mapped for the life of the process.
std::span<const std::byte> resourceBytes(const wchar_t* name);
