#pragma once
// What the prefs store tests share: a folder of their own per test, with "prefs.json" in it, and a
// seam of file operations that can fail any one of them, record their order, or hold the writer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/prefs/FileOps.h"

namespace eng::prefs_test {

namespace fs = std::filesystem;

inline std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file by a new one (as an editor that saves by rename would), never writing into
// the old one in place.
inline void writeBytes(const fs::path& p, const std::string& bytes) {
    std::error_code ec;
    fs::remove(p, ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline fs::path withSuffix(const fs::path& p, const std::string& suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

inline std::string goodFile(const std::string& ints, const std::string& strings = "") {
    return "{\"format\":1,\"ints\":{" + ints + "},\"strings\":{" + strings + "}}";
}

class PrefsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir_ = fs::temp_directory_path() / ("skyvolt-prefs-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.json";
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::vector<std::string> namesIn(const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> folderNames() const { return namesIn(dir_); }

    fs::path dir_;
    fs::path file_;
};

// The real operations, with faults injected on request and every call recorded.
class TestFileOps : public FileOps {
public:
    struct Call {
        FileOp op;
        std::string path;
    };

    // The next `times` calls of `op` fail with `error`.
    void fail(FileOp op, int error, int times = 1) {
        std::lock_guard lock(mutex_);
        faults_[op] = {error, times};
    }
    // Calls of `op` wait until release() (the writer thread held inside a save).
    void hold(FileOp op) {
        std::lock_guard lock(mutex_);
        held_ = op;
        holding_ = true;
        reached_ = false;
    }
    void waitUntilHeld() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return reached_; });
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            holding_ = false;
        }
        changed_.notify_all();
    }
    std::vector<Call> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    void clearCalls() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }
    int count(FileOp op) const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [op](const Call& c) { return c.op == op; }));
    }

protected:
    int injectedError(FileOp op, const std::string& path) override {
        std::unique_lock lock(mutex_);
        calls_.push_back({op, path});
        if (holding_ && op == held_) {
            reached_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return !holding_; });
        }
        auto it = faults_.find(op);
        if (it == faults_.end() || it->second.times == 0) return 0;
        --it->second.times;
        return it->second.error;
    }

private:
    struct Fault {
        int error = 0;
        int times = 0;
    };
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<FileOp, Fault> faults_;
    std::vector<Call> calls_;
    FileOp held_ = FileOp::CreateTemp;
    bool holding_ = false;
    bool reached_ = false;
};

}  // namespace eng::prefs_test
