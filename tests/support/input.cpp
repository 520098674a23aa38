/*
 * Sends synthetic mouse and keyboard input through SendInput: a move to a screen point, a single
 * button event, a left click, and key presses with Control and Shift optionally held. Each
 * function sends all its events in a single SendInput call, in order.
 */
#include "tests/support/input.h"

namespace {

// Absolute coordinates are in 1/65536 of the virtual screen (every monitor;
// on one monitor, the screen); rounding up lands exactly.
INPUT AbsoluteMove(POINT at) {
    const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    // On a virtual screen from 0 that is 1920 wide, x = 960 gives (960 * 65536 + 1919) / 1920 =
    // 32768, exactly half.
    input.mi.dx = ((at.x - left) * 65536 + width - 1) / width;
    input.mi.dy = ((at.y - top) * 65536 + height - 1) / height;
    // VIRTUALDESK maps the range onto the whole virtual screen instead of the primary monitor.
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    return input;
}

INPUT MouseButtonEvent(DWORD flag) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flag;
    return input;
}

}  // namespace

void MoveMouseTo(POINT at) {
    INPUT input = AbsoluteMove(at);
    ::SendInput(1, &input, sizeof input);
}

void SendMouseButton(DWORD flag) {
    INPUT input = MouseButtonEvent(flag);
    ::SendInput(1, &input, sizeof input);
}

void ClickAt(POINT at) {
    // Move, press and release go in one call, so no other input lands between the move and the
    // click.
    INPUT input[3] = {AbsoluteMove(at), MouseButtonEvent(MOUSEEVENTF_LEFTDOWN),
                      MouseButtonEvent(MOUSEEVENTF_LEFTUP)};
    ::SendInput(3, input, sizeof(INPUT));
}

void PressKey(WORD key) {
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = key;
    // Flags of 0 mean key down.
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, input, sizeof(INPUT));
}

void PressKeyWith(WORD key, bool control, bool shift) {
    // At most six events: Control and Shift down, the key down and up, then Shift and Control up.
    INPUT input[6] = {};
    UINT count = 0;
    auto add = [&](WORD virtualKey, DWORD flags) {
        input[count].type = INPUT_KEYBOARD;
        input[count].ki.wVk = virtualKey;
        input[count].ki.dwFlags = flags;
        ++count;
    };
    if (control) add(VK_CONTROL, 0);
    if (shift) add(VK_SHIFT, 0);
    // The arrows and their neighbours are extended keys, apart from the keypad's.
    const DWORD extended =
        key >= VK_PRIOR && key <= VK_DOWN ? static_cast<DWORD>(KEYEVENTF_EXTENDEDKEY) : 0;
    add(key, extended);
    add(key, extended | KEYEVENTF_KEYUP);
    // Modifiers are released in the reverse order of pressing.
    if (shift) add(VK_SHIFT, KEYEVENTF_KEYUP);
    if (control) add(VK_CONTROL, KEYEVENTF_KEYUP);
    ::SendInput(count, input, sizeof(INPUT));
}
