// What the operation panel needs of the capture frame that owns its window:
// show a picture, go see-through, and dock the panel beside it again. The
// frame implements it; the panel finds it from its parent window handle.
#pragma once

#include "framework/handles.h"

class PanelOwner {
public:
    // Shows the image, which stays the panel's, instead of the screen.
    virtual void SetImageMode(BorrowedBitmap image) = 0;
    // Shows the screen beneath again.
    virtual void SetSeeThroughMode() = 0;
    // Docks the panel on the side its right-side flag picks.
    virtual void PlacePanel() = 0;
    // Keeps the frame's size while a recording runs, as while a picture is held.
    virtual void KeepSizeForRecording(bool keep) = 0;

protected:
    ~PanelOwner() = default;
};
