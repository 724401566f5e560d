#pragma once
// One JSON value of a content file, being read for a field (or for an object's own key such as
// "position"): what each field kind's reader works with. Every failure throws the file's one line,
//   content/scenes/3.GamePlay.json: /Player: PlayerController.UpwardSpeed: expected float, got "fast"
// and assets or templates loaded on the way add their own line after the field's.
#include <string>

#include "engine/content/Assets.h"
#include "engine/content/JsonFile.h"
#include "engine/math/Vec3.h"

namespace eng {

class ContentLibrary;
class GameObject;
class World;
struct FieldInfo;
struct FieldRange;

class FieldReading {
public:
    using Json = JsonFile::Json;

    // `file`, `path` and `where` name the value in messages; `field` is null for an object's own key.
    FieldReading(ContentLibrary& library, World& world, const std::string& file, const std::string& path,
                 const std::string& where, const Json& value, const FieldInfo* field);

    const Json& value() const { return value_; }
    const FieldInfo& field() const;

    [[noreturn]] void fail(const std::string& why) const;
    // "expected WHAT, got VALUE".
    [[noreturn]] void expected(const std::string& what) const;

    // [x, y] or [x, y, z] of finite numbers (at least `minSize` of them); `z` when left out.
    Vec3 vector(size_t minSize, float z) const;
    // A JSON integer within 32 bits, or any number within a float's range: `v` is this value or
    // one inside it (a handler's argument).
    int whole(const Json& v) const;
    float real(const Json& v) const;

    // Fails unless each of the `count` numbers lies in `range`: "expected a number from 0 to 100,
    // got -1e9" (or "each part" of a vector, "a whole number" for an int).
    void within(const FieldRange& range, const double* numbers, int count) const;

    const SpriteAsset& sprite(const std::string& name) const;
    const FontAsset& font(const std::string& name) const;
    const AudioClipAsset& clip(const std::string& name) const;
    const AnimationClipAsset& animation(const std::string& name) const;
    GameObject* prototype(const std::string& templateName) const;

private:
    template <class Load>
    decltype(auto) loading(Load&& load) const;

    ContentLibrary& library_;
    World& world_;
    const std::string& file_;
    const std::string& path_;
    const std::string& where_;
    const Json& value_;
    const FieldInfo* field_;
};

}  // namespace eng
