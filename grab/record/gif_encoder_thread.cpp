/*
 * Runs the GIF encoding on its own thread. The constructor writes the header from the calling
 * thread and starts Run, which loops in EncodeAll: it takes frames from the queue, adds them to
 * the writer, writes out the ready bytes and hands the buffers back. Finish, or the destructor,
 * closes the queue and joins the thread before m_error and m_outOfMemory are read, so those fields
 * need no lock. Finish then ends the animation and writes its last bytes.
 */
#include "grab/record/gif_encoder_thread.h"

#include <new>

#include "framework/gif_file.h"

GifEncoderThread::GifEncoderThread(FrameQueue& queue, int width, int height, HANDLE file,
                                   HANDLE failed)
    : m_queue(queue),
      m_writer(width, height, GifWriter::Kind::kAnimation),
      m_file(file),
      m_failed(failed) {
    // The header goes first, from this thread, before the encoder starts.
    if (!WriteReadyGifBytes(m_writer, m_file)) {
        // No thread is started here, so Started() reports false and the destructor does nothing.
        m_error = ::GetLastError();
        return;
    }
    m_thread = UniqueKernelHandle(::CreateThread(nullptr, 0, &Run, this, 0, nullptr));
}

GifEncoderThread::~GifEncoderThread() {
    if (m_thread.Get() == nullptr) return;
    m_queue.Close();
    ::WaitForSingleObject(m_thread.Get(), INFINITE);
}

DWORD WINAPI GifEncoderThread::Run(void* self) {
    static_cast<GifEncoderThread*>(self)->EncodeAll();
    return 0;
}

void GifEncoderThread::EncodeAll() {
    // Next returns null only after Close, once nothing is left waiting, so every pushed frame is
    // taken off before the thread ends.
    while (QueuedFrame* frame = m_queue.Next()) {
        // After a failure the frames are only taken off, so the grabber
        // never waits on a dead encoder.
        if (m_error == ERROR_SUCCESS && !m_outOfMemory) {
            try {
                m_writer.AddFrame(frame->pixels.data(), frame->microseconds);
                if (!WriteReadyGifBytes(m_writer, m_file)) {
                    m_error = ::GetLastError();
                    // A failed write that left no error code still counts as a failure.
                    if (m_error == ERROR_SUCCESS) m_error = ERROR_WRITE_FAULT;
                    ::SetEvent(m_failed);
                }
            } catch (const std::bad_alloc&) {
                m_outOfMemory = true;
                ::SetEvent(m_failed);
            }
        }
        // The buffer goes back even after a failure, so Take keeps finding free buffers.
        m_queue.Give(frame);
    }
}

FileWriteResult GifEncoderThread::Finish(std::uint64_t endMicroseconds) {
    if (m_thread.Get() != nullptr) {
        m_queue.Close();
        ::WaitForSingleObject(m_thread.Get(), INFINITE);
        // Clearing the handle makes the destructor skip a second Close and join.
        m_thread = UniqueKernelHandle();
    }
    if (m_outOfMemory) return FileWriteResult::Failed(FileWriteStep::kEncoding, E_OUTOFMEMORY);
    if (m_error != ERROR_SUCCESS) {
        return FileWriteResult::Failed(FileWriteStep::kWritingFile, HRESULT_FROM_WIN32(m_error));
    }
    // Reached only when every frame was written. After any failure the animation is not finished.
    m_writer.FinishAnimation(endMicroseconds);
    if (!WriteReadyGifBytes(m_writer, m_file)) {
        return FileWriteResult::FailedWithLastError(FileWriteStep::kWritingFile);
    }
    return {};
}
