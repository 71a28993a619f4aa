// The text of a fixed-width character field of a driver record: up to its
// first NUL, never past its width, as the driver need not end it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

template <size_t N> std::string ixo_fixed_text(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

template <size_t N> std::string ixo_fixed_text(const uint8_t (&field)[N])
{
    const auto *text = reinterpret_cast<const char *>(field);
    return std::string(text, strnlen(text, N));
}
