// The program shows one of its boxes at a time: a message box, the About box
// or the save dialog. Each runs a modal message loop, and a command that
// arrives meanwhile (a grab posted by a script, a second About request) runs
// inside that loop, where a box of its own would open over the first.
#pragma once

class BoxSlot {
public:
    // Takes the slot when no box of the program is open.
    BoxSlot();
    ~BoxSlot();
    BoxSlot(const BoxSlot&) = delete;
    BoxSlot& operator=(const BoxSlot&) = delete;

    // False when another box holds the slot: this one must not open.
    bool Taken() const { return m_taken; }

private:
    bool m_taken;
};

// The program's message box, unless another box is open: the caller's
// command then ends without it (a script that sent it learns its outcome
// otherwise, the user still has the box that is open).
void TellUnlessABoxIsOpen(const wchar_t* text);
