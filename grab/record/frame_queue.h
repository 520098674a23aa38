// Frames handed from the grabbing thread to the encoding thread through a
// fixed set of buffers, so memory does not grow with the recording. The
// grabber never waits: when the encoder falls behind and every buffer waits,
// the oldest waiting frame is dropped and its buffer reused. The frame before
// it then lasts until the next one, so the GIF's times stay right and only
// that picture is lost; the drops are counted and told.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "framework/handles.h"

struct QueuedFrame {
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, rows from the top
    std::uint64_t microseconds = 0;     // when grabbed, on the recording's clock
};

class FrameQueue {
public:
    FrameQueue(std::size_t capacity, std::size_t pixelCount);
    ~FrameQueue();
    FrameQueue(const FrameQueue&) = delete;
    FrameQueue& operator=(const FrameQueue&) = delete;

    // The grabber's: a buffer to fill, a free one or the oldest waiting one.
    QueuedFrame* Take();
    // The grabber's: the filled buffer, for the encoder.
    void Push(QueuedFrame* frame);
    // No more frames come; the encoder takes those waiting, then gets null.
    void Close();

    // The encoder's: the next frame in order, waiting for one; null once
    // closed and empty.
    QueuedFrame* Next();
    // The encoder's: the buffer is free again.
    void Give(QueuedFrame* frame);

    std::size_t Dropped() const;

private:
    class Lock;

    mutable CRITICAL_SECTION m_section;
    UniqueKernelHandle m_waitingOrClosed;  // manual reset: set while Next need not wait
    std::vector<std::unique_ptr<QueuedFrame>> m_buffers;
    std::vector<QueuedFrame*> m_free;
    std::deque<QueuedFrame*> m_waiting;
    bool m_closed = false;
    std::size_t m_dropped = 0;
};
