#pragma once
// Every run of a session, as a tool watches them: a RunWatch on each play scene that loads, each
// writing into its own RunRecord, kept here in the order the runs began. How the session ended,
// as results lines (a replay's "result" lines, which its replay must come to again):
//   run 412.5                   a run and its score, in the order they were played
//   fall 3100 412.5 squirrel    a fall of that run: frame, score, what the player met
//   best 412                    the stored best score at the end
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/watch/RunRecord.h"

namespace eng {
class World;
}

class RunLog {
public:
    using Results = std::vector<std::pair<std::string, std::string>>;

    // After every scene load: a play scene gets a watch and a record of its own.
    void SceneLoaded(eng::World& world);

    const std::vector<std::shared_ptr<RunRecord>>& Runs() const { return runs_; }
    const RunRecord* Last() const { return runs_.empty() ? nullptr : runs_.back().get(); }
    Results ResultsOf(eng::World& world) const;

    // A score as the results write it: enough digits to read back the same 32-bit float.
    static std::string Number(float value);

private:
    std::vector<std::shared_ptr<RunRecord>> runs_;
};
