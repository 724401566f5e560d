#pragma once
// An HTTP (or HTTPS) server inside the test, on a free port of 127.0.0.1, serving what the test
// sets up on it, until the test ends.
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace test_services {

class LoopbackHttp {
public:
    LoopbackHttp() : server_(std::make_unique<httplib::Server>()) {}
    // HTTPS with the certificate and key in these files.
    LoopbackHttp(const std::string& cert, const std::string& key)
        : server_(std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str())) {}
    ~LoopbackHttp() { stop(); }
    LoopbackHttp(const LoopbackHttp&) = delete;
    LoopbackHttp& operator=(const LoopbackHttp&) = delete;

    httplib::Server& server() { return *server_; }

    // Call after the handlers are in place. The port listens from here on; requests wait in its
    // backlog until the server thread takes them.
    void start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
    }
    void stop() {
        if (!thread_.joinable()) return;
        server_->stop();
        thread_.join();
    }
    int port() const { return port_; }
    std::string url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace test_services
