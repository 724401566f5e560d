#pragma once
// The desktop's device: internet reachability from the network interfaces (or always offline with
// --offline), the version of this build, web pages through the system browser, the target frame
// rate (read by the loop) and the screen saver, held off while the game asks for it.
#include <string>

#include "engine/core/Services.h"
#include "platform/sdl/NetworkReachability.h"

namespace sdl {

class SdlDevice : public eng::Device {
public:
    explicit SdlDevice(bool offline) : offline_(offline) { holdReachability(); }

    // As of the last holdReachability(): one answer for a whole world frame, however often the
    // game asks during it and whenever the network changes.
    bool internetReachable() override;
    void holdReachability() { held_ = !offline_ && network_.reachable(); }
    void setOffline(bool offline) {   // a tool's script switching the connection
        offline_ = offline;
        holdReachability();
    }
    std::string appVersion() override;   // this build's version
    // Only http and https addresses are handed on; SDL starts the browser without a shell.
    void openUrl(const std::string& url) override;
    void setScreenNeverSleeps(bool on) override;

    // Whether a text is an address this device agrees to open.
    static bool isWebAddress(const std::string& url);

private:
    bool offline_;
    NetworkReachability network_;
    bool held_ = false;
};

}  // namespace sdl
