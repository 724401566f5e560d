#pragma once
// The device of the headless driver: reachability, background state and opened pages are set and
// recorded by the script.
#include <functional>
#include <string>

#include "engine/core/Services.h"

namespace headless {

class HeadlessDevice : public eng::Device {
public:
    bool internetReachable() override { return online_; }
    std::string appVersion() override { return SKYVOLT_VERSION; }
    void openUrl(const std::string& url) override {
        if (onUrl) onUrl(url);
    }
    void setOnline(bool on) { online_ = on; }
    bool online() const { return online_; }

    std::function<void(const std::string&)> onUrl;   // the driver traces each page as a "url" event

private:
    bool online_ = true;
};

}  // namespace headless
