/*
 * Moves a fixed set of buffers, under one critical section, between the free list, the waiting
 * deque and the two threads' hands. Take and Push carry buffers from free to waiting on the
 * grabber's side. Next and Give carry them back on the encoder's side. The manual-reset event lets
 * Next sleep while nothing waits and the queue is still open.
 */
#include "grab/record/frame_queue.h"

class FrameQueue::Lock {
public:
    explicit Lock(CRITICAL_SECTION& section) : m_section(section) {
        ::EnterCriticalSection(&m_section);
    }
    ~Lock() { ::LeaveCriticalSection(&m_section); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    CRITICAL_SECTION& m_section;
};

FrameQueue::FrameQueue(std::size_t capacity, std::size_t pixelCount)
    : m_waitingOrClosed(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    ::InitializeCriticalSection(&m_section);
    for (std::size_t i = 0; i < capacity; ++i) {
        m_buffers.push_back(std::make_unique<QueuedFrame>());
        // Every buffer gets its full pixel count here, once, before any frame is taken.
        m_buffers.back()->pixels.resize(pixelCount);
        m_free.push_back(m_buffers.back().get());
    }
}

FrameQueue::~FrameQueue() {
    ::DeleteCriticalSection(&m_section);
}

QueuedFrame* FrameQueue::Take() {
    const Lock lock(m_section);
    if (!m_free.empty()) {
        QueuedFrame* frame = m_free.back();
        m_free.pop_back();
        return frame;
    }
    // With two buffers or more, one waits whenever none is free.
    QueuedFrame* oldest = m_waiting.front();
    m_waiting.pop_front();
    ++m_dropped;
    // The event is cleared only while the queue is open. After Close it stays set, so Next never
    // waits again.
    if (m_waiting.empty() && !m_closed) ::ResetEvent(m_waitingOrClosed.Get());
    return oldest;
}

void FrameQueue::Push(QueuedFrame* frame) {
    const Lock lock(m_section);
    m_waiting.push_back(frame);
    ::SetEvent(m_waitingOrClosed.Get());
}

void FrameQueue::Close() {
    const Lock lock(m_section);
    m_closed = true;
    ::SetEvent(m_waitingOrClosed.Get());
}

QueuedFrame* FrameQueue::Next() {
    for (;;) {
        {
            const Lock lock(m_section);
            if (!m_waiting.empty()) {
                QueuedFrame* frame = m_waiting.front();
                m_waiting.pop_front();
                // Same rule as in Take: the event is cleared only when the deque empties and the
                // queue is still open.
                if (m_waiting.empty() && !m_closed) ::ResetEvent(m_waitingOrClosed.Get());
                return frame;
            }
            // A closed queue yields null only once every waiting frame has been handed out.
            if (m_closed) return nullptr;
        }
        ::WaitForSingleObject(m_waitingOrClosed.Get(), INFINITE);
    }
}

void FrameQueue::Give(QueuedFrame* frame) {
    const Lock lock(m_section);
    m_free.push_back(frame);
}

std::size_t FrameQueue::Dropped() const {
    const Lock lock(m_section);
    return m_dropped;
}
