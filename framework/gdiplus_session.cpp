#include "framework/gdiplus_session.h"

#include "framework/gdiplus_api.h"
#include "framework/gdiplus_library.h"

namespace {

// A critical section rather than std::mutex: the 32-bit build uses the win32
// thread model, which has no std::mutex.
class Lock {
public:
    Lock() { ::InitializeCriticalSection(&m_section); }
    ~Lock() { ::DeleteCriticalSection(&m_section); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    void Enter() { ::EnterCriticalSection(&m_section); }
    void Leave() { ::LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};

class Held {
public:
    explicit Held(Lock& lock) : m_lock(lock) { m_lock.Enter(); }
    ~Held() { m_lock.Leave(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    Lock& m_lock;
};

// GDI+ runs while token is nonzero. A user still alive at process exit:
// GDI+ would go with the process anyway, but is shut down in order here.
struct Session {
    Session() = default;
    ~Session() { Shutdown(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool Startup() {
        if (token != 0) return true;
        const GdiplusFunctions* gdiplus = LoadGdiplus();
        if (gdiplus == nullptr) return false;
        const Gdiplus::GdiplusStartupInput input;  // version 1, nothing suppressed
        ULONG_PTR started = 0;
        if (gdiplus->GdiplusStartup(&started, &input, nullptr) != Gdiplus::Ok) return false;
        token = started;
        return true;
    }

    void Shutdown() {
        if (token == 0) return;
        GdiplusCalls().GdiplusShutdown(token);
        token = 0;
    }

    Lock lock;
    int users = 0;
    ULONG_PTR token = 0;
};

Session& TheSession() {
    static Session session;
    return session;
}

}  // namespace

GdiplusUser::GdiplusUser() {
    Session& session = TheSession();
    Held held(session.lock);
    ++session.users;
}

GdiplusUser::~GdiplusUser() {
    Session& session = TheSession();
    Held held(session.lock);
    if (--session.users == 0) session.Shutdown();
}

bool GdiplusUser::Start() const {
    Session& session = TheSession();
    Held held(session.lock);
    return session.Startup();
}

bool GdiplusUser::IsRunning() {
    Session& session = TheSession();
    Held held(session.lock);
    return session.token != 0;
}
