#pragma once
// Whether the internet may be reachable: some network interface other than loopback is up and has
// an IPv4 or IPv6 address. The answer is kept for a couple of seconds so that asking every frame
// costs nothing (the system call allocates).
namespace sdl {

class NetworkReachability {
public:
    static constexpr double kRefreshSeconds = 2.0;

    bool reachable();   // cached
    static bool probe();   // asks the system now

private:
    bool known_ = false;
    bool reachable_ = false;
    double checkedAt_ = 0;
};

}  // namespace sdl
