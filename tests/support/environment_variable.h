// An environment variable of this process set for a while, for programs the
// test starts to inherit; taken away again on every path, a failed start too.
#pragma once

#include <windows.h>

class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const wchar_t* name, const wchar_t* value) : m_name(name) {
        ::SetEnvironmentVariableW(m_name, value);
    }
    ~ScopedEnvironmentVariable() { Clear(); }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

    // Takes it away now, before the object goes.
    void Clear() { ::SetEnvironmentVariableW(m_name, nullptr); }

private:
    const wchar_t* m_name;
};
