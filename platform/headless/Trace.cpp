/*
 * Writes each event as one line of JSON to the output stream. The event methods all work alike:
 * begin makes an object with the frame and the event name, the method adds its own fields, and
 * emit writes it. The ordered JSON type keeps fields in the order they were added, so the two
 * common ones lead the line.
 */
#include "platform/headless/Trace.h"

#include "platform/headless/ScriptValue.h"

namespace headless {

nlohmann::ordered_json Trace::begin(const char* event) const {
    nlohmann::ordered_json j;
    j["frame"] = frame();
    j["event"] = event;
    return j;
}

// The line is built before the lock is taken, so threads wait for each other only during the write
// and flush. An indent of -1 puts the object on one line, and line breaks inside texts come out
// escaped.
void Trace::emit(const nlohmann::ordered_json& line) {
    // Invalid UTF-8 in a text (a label, a log line) is replaced rather than thrown on.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text.push_back('\n');
    std::lock_guard lock(mutex_);
    out_ << text;
    out_.flush();
}

void Trace::scene(const std::string& name) {
    auto j = begin("scene");
    j["name"] = name;
    emit(j);
}

void Trace::sound(const std::string& clip, float volume, bool loop) {
    auto j = begin("sound");
    j["clip"] = clip;
    j["volume"] = ScriptValue::floatForJson(volume);
    j["loop"] = loop;
    emit(j);
}

void Trace::haptic(const std::string& preset) {
    auto j = begin("haptic");
    j["preset"] = preset;
    emit(j);
}

void Trace::log(const std::string& level, const std::string& text) {
    auto j = begin("log");
    j["level"] = level;
    j["text"] = text;
    emit(j);
}

void Trace::url(const std::string& address) {
    auto j = begin("url");
    j["address"] = address;
    emit(j);
}

void Trace::ad(const std::string& network, const std::string& format, const std::string& stage,
               const std::string& unit) {
    auto j = begin("ad");
    j["network"] = network;
    j["format"] = format;
    j["stage"] = stage;
    j["unit"] = unit;
    emit(j);
}

void Trace::print(const std::string& ref, const ScriptValue& value) {
    auto j = begin("print");
    j["ref"] = ref;
    j["value"] = value.toJson();
    emit(j);
}

void Trace::fail(int line, const std::string& why) {
    auto j = begin("fail");
    j["line"] = line;
    j["why"] = why;
    emit(j);
}

void Trace::result(const std::string& name, const std::string& value) {
    auto j = begin("result");
    j["name"] = name;
    j["value"] = value;
    emit(j);
}

void Trace::run(const nlohmann::ordered_json& fields) {
    auto j = begin("run");
    // A field called "frame" or "event" would replace the value begin set, while keeping its place
    // in the line.
    for (const auto& [key, value] : fields.items()) j[key] = value;
    emit(j);
}

}  // namespace headless
