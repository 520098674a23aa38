// The About command of the capture frame's system menu.
#pragma once

// The item's system command id. The system keeps the low four bits of a
// system command for itself, so they are masked off when matching.
constexpr unsigned int kAboutCommandId = 0x0010;

constexpr bool IsAboutCommand(unsigned int id) {
    return (id & 0xFFF0) == kAboutCommandId;
}
