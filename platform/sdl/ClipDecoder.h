#pragma once
// Decodes sound files into SDL_mixer chunks on a thread of its own, so that neither the start of
// a scene (its music) nor the frames after it (the clips made ready ahead) wait on Vorbis on the
// main thread. Finished decodes come back through a main-thread queue that deliver() drains: the
// report runs on the main thread, in the order the decodes finished. A decode wanted at once (a
// short sound played before its turn came) is taken off the queue and done on the calling thread,
// or waited for if the worker has it in hand, so a first sound is never late.
//
// Every call but the constructor's report is the main thread's. The mixer must be open before the
// first request and stay open until the decoder is gone.
#include <SDL_mixer.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/threading/MainThreadQueue.h"

namespace sdl {

class ClipDecoder {
public:
    // `chunk` is null when the file could not be decoded, with SDL_mixer's reason in `error`.
    using Report = std::function<void(const std::string& path, Mix_Chunk* chunk, const std::string& error)>;

    explicit ClipDecoder(Report report);
    ~ClipDecoder();   // finishes the decode in hand; chunks never delivered are freed
    ClipDecoder(const ClipDecoder&) = delete;
    ClipDecoder& operator=(const ClipDecoder&) = delete;

    // Queues `path` (a file not requested before: the owner keeps track).
    void request(const std::string& path);
    // Reports every decode finished so far; how many.
    int deliver();
    // Reports `path` now: decoded here if still queued, else waited for; then delivers the rest.
    void finish(const std::string& path);
    // While held, requests wait in the queue and the worker takes none: the start of the game keeps
    // the cores for its first frame. finish() still decodes a held path at once.
    void hold(bool held);

private:
    void run();
    void decode(const std::string& path);   // any thread: posts the report

    Report report_;
    eng::MainThreadQueue done_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<std::string> queue_;
    std::string inHand_;   // the worker's current path; empty when idle
    bool stop_ = false;
    bool held_ = false;
    std::thread thread_;   // last: started once the rest is ready
};

}  // namespace sdl
