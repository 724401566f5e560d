/*
 * Answers from a kept flag and walks the system's interface list again only when that flag is two
 * seconds old or was never set.
 */
#include "platform/sdl/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <time.h>

namespace sdl {

namespace {
double monotonicSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}
}  // namespace

bool NetworkReachability::probe() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* it = list; it && !found; it = it->ifa_next) {
        // An interface may be listed without an address, so this comes before the family is read.
        if (!it->ifa_addr) continue;
        int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        unsigned flags = it->ifa_flags;
        if ((flags & IFF_UP) && !(flags & IFF_LOOPBACK)) found = true;
    }
    freeifaddrs(list);
    return found;
}

bool NetworkReachability::reachable() {
    double now = monotonicSeconds();
    // A failed probe is kept as false for the same time as a real answer.
    if (!known_ || now - checkedAt_ >= kRefreshSeconds) {
        reachable_ = probe();
        known_ = true;
        checkedAt_ = now;
    }
    return reachable_;
}

}  // namespace sdl
