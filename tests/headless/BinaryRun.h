#pragma once
// Runs the skyvolt binary as a user would, capturing its exit status, standard output (the trace)
// and standard error, in a scratch folder of its own that also serves as TMPDIR.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace binary_run {

struct Result {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<nlohmann::ordered_json> events;   // the trace, a line at a time
    std::vector<std::string> errLines;
};

inline std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class Scratch {
public:
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyvolt-test-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) dir_ = buf.data();
        std::filesystem::create_directories(tmp());
    }
    ~Scratch() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path tmp() const { return dir_ / "tmp"; }

    std::string write(const std::string& name, const std::string& text) const {
        std::filesystem::path p = dir_ / name;
        std::ofstream(p) << text;
        return p.string();
    }

    // With `timeoutSeconds`, a run that takes longer is stopped (status 124: it hung).
    Result run(const std::vector<std::string>& args, int timeoutSeconds = 0) const {
        std::string cmd = "TMPDIR=" + shellQuote(tmp().string()) + " ";
        if (timeoutSeconds > 0) cmd += "timeout -k 5 " + std::to_string(timeoutSeconds) + " ";
        cmd += shellQuote(SKYVOLT_BINARY);
        for (const auto& a : args) cmd += " " + shellQuote(a);
        std::filesystem::path errFile = dir_ / "stderr.txt";
        cmd += " 2>" + shellQuote(errFile.string());
        Result r;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[4096];
            size_t n;
            while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
            int raw = pclose(p);
            r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        }
        std::ifstream e(errFile);
        std::stringstream es;
        es << e.rdbuf();
        r.err = es.str();
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);)
            r.events.push_back(nlohmann::ordered_json::parse(line, nullptr, false));
        std::istringstream errLines(r.err);
        for (std::string line; std::getline(errLines, line);) r.errLines.push_back(line);
        return r;
    }

private:
    std::filesystem::path dir_;
};

}  // namespace binary_run
