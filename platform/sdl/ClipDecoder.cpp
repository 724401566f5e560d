#include "platform/sdl/ClipDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace sdl {

ClipDecoder::ClipDecoder(Report report) : report_(std::move(report)), thread_([this] { run(); }) {}

ClipDecoder::~ClipDecoder() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
    // Reports not delivered hold chunks nobody will own: they are freed, not handed out.
    report_ = [](const std::string&, Mix_Chunk* chunk, const std::string&) {
        if (chunk) Mix_FreeChunk(chunk);
    };
    done_.drain();
}

void ClipDecoder::request(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(path);
    }
    wake_.notify_one();
}

void ClipDecoder::hold(bool held) {
    {
        std::lock_guard lock(mutex_);
        held_ = held;
    }
    wake_.notify_one();
}

int ClipDecoder::deliver() { return done_.drain(); }

void ClipDecoder::finish(const std::string& path) {
    bool here = false;
    {
        std::unique_lock lock(mutex_);
        auto it = std::find(queue_.begin(), queue_.end(), path);
        if (it != queue_.end()) {
            queue_.erase(it);
            here = true;
        } else {
            finished_.wait(lock, [&] { return inHand_ != path; });
        }
    }
    if (here) decode(path);
    deliver();
}

void ClipDecoder::run() {
    // Below the main thread, which draws the frames: on two cores the decoding waits for them.
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
    for (;;) {
        std::string path;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || (!held_ && !queue_.empty()); });
            if (stop_) break;
            path = std::move(queue_.front());
            queue_.pop_front();
            inHand_ = path;
        }
        decode(path);
        {
            std::lock_guard lock(mutex_);
            inHand_.clear();
        }
        finished_.notify_all();
    }
    // SDL keeps a failed decode's error text for this thread; a thread SDL did not start frees it here.
    SDL_TLSCleanup();
}

void ClipDecoder::decode(const std::string& path) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    std::string error = chunk ? std::string() : std::string(Mix_GetError());
    done_.post([this, path, chunk, error] { report_(path, chunk, error); });
}

}  // namespace sdl
