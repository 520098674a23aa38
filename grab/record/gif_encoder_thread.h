// The recording's encoder: a thread of its own that takes the grabbed frames
// from the queue as they come, encodes them (framework/rules/gif/) and writes
// the bytes to the file at once, so neither frames nor the file's bytes pile
// up in memory.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "framework/file_write_result.h"
#include "framework/handles.h"
#include "framework/rules/gif/gif_writer.h"
#include "grab/record/frame_queue.h"

class GifEncoderThread {
public:
    // Writes into the open file; sets `failed` (an event) when a write fails,
    // so that the recording ends at once.
    GifEncoderThread(FrameQueue& queue, int width, int height, HANDLE file, HANDLE failed);
    ~GifEncoderThread();
    GifEncoderThread(const GifEncoderThread&) = delete;
    GifEncoderThread& operator=(const GifEncoderThread&) = delete;

    bool Started() const { return m_thread.Get() != nullptr; }

    // Closes the queue, waits for every frame to be written, then ends the
    // file with the last frame lasting until `endMicroseconds`.
    FileWriteResult Finish(std::uint64_t endMicroseconds);

    std::size_t FramesWritten() const { return m_writer.DistinctFrames(); }

private:
    static DWORD WINAPI Run(void* self);
    void EncodeAll();

    FrameQueue& m_queue;
    GifWriter m_writer;
    HANDLE m_file;
    HANDLE m_failed;
    DWORD m_error = ERROR_SUCCESS;  // the first write's failure, read after the thread ends
    bool m_outOfMemory = false;
    UniqueKernelHandle m_thread;
};
