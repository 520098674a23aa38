// Owners for COM: a reference to an object, COM started on this thread, and a
// block of task memory. Apart from handles.h so that only COM users read
// the COM headers.
#pragma once

#include <objbase.h>

#include <utility>

// One reference to a COM object, released when it goes.
template <class Interface>
class ComRef {
public:
    ComRef() = default;
    // Takes over the one reference the caller holds.
    explicit ComRef(Interface* adopted) : m_object(adopted) {}
    ~ComRef() { Reset(); }
    ComRef(ComRef&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ComRef& operator=(ComRef&& other) noexcept {
        if (this != &other) {
            Reset();
            m_object = std::exchange(other.m_object, nullptr);
        }
        return *this;
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;

    void Reset() {
        if (m_object != nullptr) m_object->Release();
        m_object = nullptr;
    }
    Interface** Receive() { return &m_object; }
    void** ReceiveUntyped() { return reinterpret_cast<void**>(&m_object); }
    Interface* Get() const { return m_object; }
    Interface* operator->() const { return m_object; }

private:
    Interface* m_object = nullptr;
};

// COM started on this thread for the object's time (single-threaded apartment,
// as the shell's dialogs need). A thread that has it already only adds a
// balanced reference to it.
class ComApartment {
public:
    ComApartment()
        : m_initialised(SUCCEEDED(
              ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ~ComApartment() {
        if (m_initialised) ::CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool m_initialised;
};

struct CoTaskMemoryDeleter {
    void operator()(wchar_t* text) const { ::CoTaskMemFree(text); }
};
