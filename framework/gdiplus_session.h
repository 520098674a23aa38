// GDI+ for the whole process. Each user (every CImage) counts from its
// construction to its destruction; the first user that needs GDI+ starts it,
// and it is shut down when the last user goes. Start-up and shut-down are
// serialised by one lock, so users on several threads are safe.
#pragma once

class GdiplusUser {
public:
    GdiplusUser();
    ~GdiplusUser();
    GdiplusUser(const GdiplusUser&) = delete;
    GdiplusUser& operator=(const GdiplusUser&) = delete;

    // Starts GDI+ unless it runs already; true when it runs.
    bool Start() const;

    // Whether GDI+ is running on behalf of our users.
    static bool IsRunning();
};
