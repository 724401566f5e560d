#pragma once
// A real MQTT broker for a test: Debian's mosquitto, started on a free port of 127.0.0.1 with a
// configuration of its own in a scratch folder, and stopped (and started again on the same port)
// when the test says. Nothing listens anywhere but loopback.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace test_services {

// A port nobody listens on right now (the kernel's pick, released at once).
inline int freePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    close(fd);
    return port;
}

inline bool accepts(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(fd);
    return ok;
}

class Broker {
public:
    Broker() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("skyvolt-broker-" + std::to_string(getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(folder_);
        for (int attempt = 0; attempt < 5 && !running(); ++attempt) {
            port_ = freePort();
            start();
        }
    }
    ~Broker() {
        stop();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    Broker(const Broker&) = delete;
    Broker& operator=(const Broker&) = delete;

    int port() const { return port_; }
    std::string url() const { return "mqtt://127.0.0.1:" + std::to_string(port_); }
    bool running() const { return pid_ > 0; }

    // Starts it (again, on the same port); true once it accepts connections.
    bool start() {
        if (running()) return true;
        const std::filesystem::path conf = folder_ / "mosquitto.conf";
        // As whoever runs the test: a broker started as root would otherwise become another user,
        // and that change would cancel the signal that stops it with the test.
        const passwd* me = getpwuid(geteuid());
        std::ofstream(conf) << "listener " << port_ << " 127.0.0.1\nallow_anonymous true\npersistence false\n"
                            << "log_dest none\n" << (me ? "user " + std::string(me->pw_name) + "\n" : "");
        const std::string exe = binary();
        const std::string confArg = conf.string();
        const pid_t pid = fork();
        if (pid < 0) return false;
        if (pid == 0) {
            // Gone with the test however it ends, and holding none of its output pipes (a test
            // runner waits for those to close).
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            execl(exe.c_str(), exe.c_str(), "-c", confArg.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        pid_ = pid;
        for (int i = 0; i < 500; ++i) {
            if (accepts(port_)) return true;
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {   // it could not take the port
                pid_ = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        stop();
        return false;
    }

    void stop() {
        if (!running()) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    static std::string binary() {
        for (const char* p : {"/usr/sbin/mosquitto", "/usr/bin/mosquitto", "/usr/local/sbin/mosquitto"})
            if (access(p, X_OK) == 0) return p;
        return "mosquitto";
    }

    std::filesystem::path folder_;
    int port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace test_services
