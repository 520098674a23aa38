// Reads a fuzzer's bytes as the values a rule takes. Every read succeeds: past
// the end, numbers are 0 and texts are empty, so any input is a valid case.
//
// Text is UTF-16 as on Windows: two bytes a unit, little-endian, widened to
// wchar_t (32 bits here), so lone and reversed surrogates, NULs and every other
// 16-bit unit occur; an odd last byte is a unit of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    bool Flag() { return (Byte() & 1) != 0; }
    std::uint16_t Uint16() {
        const std::uint16_t low = Byte();
        return static_cast<std::uint16_t>(low | Byte() << 8);
    }
    std::uint32_t Uint32() {
        const std::uint32_t low = Uint16();
        return low | std::uint32_t{Uint16()} << 16;
    }
    std::int32_t Int32() { return static_cast<std::int32_t>(Uint32()); }

    // One byte of length in units, then the units.
    std::wstring Text() { return Units(Byte()); }
    // Whatever is left, as units.
    std::wstring RestText() { return Units(Left()); }

    std::size_t Left() const { return m_size - m_at; }

private:
    std::wstring Units(std::size_t count) {
        std::wstring text;
        while (text.size() < count && m_at < m_size) {
            const std::size_t byteCount = m_size - m_at >= 2 ? 2 : 1;
            text.push_back(static_cast<wchar_t>(byteCount == 2 ? Uint16() : Byte()));
        }
        return text;
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};
