#pragma once
// Where push messages come from: an MQTT broker, mqtt://host:port or mqtts://host:port (TLS,
// verified against the system's CA store). The port may be left out: 1883 and 8883.
#include <optional>
#include <string>

namespace services {

class BrokerAddress {
public:
    // Nothing, with `why` saying what is wrong, for an address of another form.
    static std::optional<BrokerAddress> parse(const std::string& url, std::string& why);

    const std::string& host() const { return host_; }
    int port() const { return port_; }
    bool tls() const { return tls_; }
    std::string shown() const;

private:
    std::string host_;
    int port_ = 1883;
    bool tls_ = false;
};

}  // namespace services
