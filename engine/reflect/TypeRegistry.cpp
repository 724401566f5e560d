/*
 * Keeps one description per C++ type, findable by name or by type_index, and answers lookups that
 * follow the chain of bases. Descriptions sit on the heap and keep their address once made, which
 * is what base pointers and isA rely on.
 */
#include "engine/reflect/TypeRegistry.h"

#include "engine/log/Assert.h"

namespace eng {

const FieldInfo* ComponentType::field(std::string_view n) const {
    // The nearest type wins, so a derived field hides a base one of the same name.
    for (const ComponentType* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::method(std::string_view n) const {
    for (const ComponentType* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

bool ComponentType::isA(const ComponentType& other) const {
    for (const ComponentType* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry r;
    return r;
}

ComponentType& TypeRegistry::addType(const std::string& name, std::type_index t) {
    auto it = byType_.find(t);
    if (it != byType_.end()) {
        // Registering twice (several worlds in one process) starts the description afresh.
        ComponentType& existing = *it->second;
        // Without clearing, the coming reflect() would append every field a second time.
        existing.fields.clear();
        existing.methods.clear();
        existing.base = nullptr;
        return existing;
    }
    ENG_ASSERT(!byName_.count(name), "two component types share a name");
    auto type = std::make_unique<ComponentType>();
    type->name = name;
    type->cppType = t;
    ComponentType& ref = *type;
    // Moving the owner into the map leaves `ref` valid, as the object itself stays put.
    byName_[name] = std::move(type);
    byType_[t] = &ref;
    return ref;
}

const ComponentType* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* TypeRegistry::find(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> TypeRegistry::all() const {
    // Comes out sorted by name, the order of the map.
    std::vector<const ComponentType*> out;
    for (const auto& entry : byName_) out.push_back(entry.second.get());
    return out;
}

}  // namespace eng
