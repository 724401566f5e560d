/*
 * Turns member pointers into closures over void* and Component*, so that code knowing only a name
 * can reach fields and call methods. registerType opens a description with add() and passes the
 * builder to T::reflect, whose calls write straight into the registry's own entry, with no closing
 * step. A base must be registered before the types that name it, because base() looks it up on the
 * spot.
 */
#pragma once
// The one registry of component types. Each type registers itself explicitly (game and engine each
// have one function listing their types) through a static `reflect(TypeBuilder<T>&)` member, which
// can reach private fields.
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/reflect/Handler.h"
#include "engine/reflect/TypeInfo.h"

namespace eng {

// Declared early because add() returns it by value, while its definition below needs TypeRegistry.
template <class T>
class TypeBuilder;

class TypeRegistry {
public:
    static TypeRegistry& instance();

    template <class T>
    TypeBuilder<T> add(const std::string& name);

    template <class T>
    void registerType(const std::string& name) {
        auto b = add<T>(name);
        T::reflect(b);
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index t) const;
    template <class T>
    const ComponentType* find() const { return find(std::type_index(typeid(T))); }
    std::vector<const ComponentType*> all() const;

private:
    ComponentType& addType(const std::string& name, std::type_index t);
    // Owns the descriptions; std::less<> lets find() search with a string_view without building a
    // string.
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    // Points to the objects byName_ owns.
    std::map<std::type_index, ComponentType*> byType_;
};

template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
    using Elem = E;
};

// The kinds a range applies to: whole numbers, floats and vectors, alone or in a list.
template <class V>
constexpr bool isNumbers() {
    // Unwraps the list first: std::vector<Vec3> is judged as Vec3 and passes,
    // std::vector<std::string> fails.
    if constexpr (IsVector<V>::value) return isNumbers<typename IsVector<V>::Elem>();
    else return std::is_same_v<V, int> || std::is_same_v<V, float> || std::is_same_v<V, Vec3>;
}

// A single component reference (not a list): its address is handed out as its ComponentRef base.
// Nested so that a list type never instantiates FieldTraits of the vector itself.
template <class V>
constexpr bool isSingleComponentRef() {
    if constexpr (IsVector<V>::value) return false;
    else return FieldTraits<V>::type == FieldType::Component;
}

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& t) : t_(t) {}

    template <class V>
    TypeBuilder& field(const std::string& name, V T::*member) { return addMember(name, member, true); }
    // A number field with the values content may give it (each part of a vector, each element of a list).
    template <class V>
    TypeBuilder& field(const std::string& name, V T::*member, FieldRange range) {
        static_assert(isNumbers<V>(), "only int, float and vector fields (or lists of them) take a range");
        addMember(name, member, true);
        // addMember has just appended this field, so back() is the one to limit.
        t_.fields.back().range = range;
        return *this;
    }
    template <class V>
    TypeBuilder& privateField(const std::string& name, V T::*member) { return addMember(name, member, false); }
    template <class V>
    TypeBuilder& staticField(const std::string& name, V* addr) {
        FieldInfo f = describe<V>(name);
        f.isStatic = true;
        f.isPublic = true;
        // The closure keeps the raw address, so the variable must last as long as the description.
        f.address = [addr](Component*) -> void* {
            if constexpr (isSingleComponentRef<V>())
                return static_cast<ComponentRef*>(addr);
            else
                return addr;
        };
        t_.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& method(const std::string& name, void (T::*fn)()) {
        // The downcast is unchecked: the component must be a T or derive from it. Handler::call
        // meets this by taking the method from the component's own type.
        t_.methods.push_back({name, ArgKind::None, [fn](Component* c, const MethodArg&) { (static_cast<T*>(c)->*fn)(); }});
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)(int)) {
        // Reads a.i without looking at a.kind, so the caller must fill the matching member; one
        // left unset passes 0.
        t_.methods.push_back({name, ArgKind::Int, [fn](Component* c, const MethodArg& a) { (static_cast<T*>(c)->*fn)(a.i); }});
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)(float)) {
        t_.methods.push_back({name, ArgKind::Float, [fn](Component* c, const MethodArg& a) { (static_cast<T*>(c)->*fn)(a.f); }});
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)(const std::string&)) {
        t_.methods.push_back(
            {name, ArgKind::String, [fn](Component* c, const MethodArg& a) { (static_cast<T*>(c)->*fn)(a.s); }});
        return *this;
    }

    template <class B>
    TypeBuilder& base() {
        // If B is not registered yet, this stores null and nothing is inherited.
        t_.base = TypeRegistry::instance().find<B>();
        return *this;
    }

private:
    template <class V>
    TypeBuilder& addMember(const std::string& name, V T::*member, bool isPublic) {
        FieldInfo f = describe<V>(name);
        f.isPublic = isPublic;
        // Holds only the member pointer, so one description serves each instance, with the object
        // given at the call.
        f.address = [member](Component* c) -> void* {
            auto* v = &(static_cast<T*>(c)->*member);
            // The cast to the base must come before the type is lost to void*, since copy() casts
            // back to ComponentRef*.
            if constexpr (isSingleComponentRef<V>())
                return static_cast<ComponentRef*>(v);
            else
                return v;
        };
        t_.fields.push_back(std::move(f));
        return *this;
    }

    template <class V>
    static FieldInfo describe(const std::string& name) {
        FieldInfo f;
        f.name = name;
        // Both pointers must come from fields of the same V. For a list V is the whole vector, so
        // the assignment also brings over its length.
        f.copy = [](void* dst, const void* src) {
            if constexpr (isSingleComponentRef<V>())
                *static_cast<ComponentRef*>(dst) = *static_cast<const ComponentRef*>(src);
            else
                *static_cast<V*>(dst) = *static_cast<const V*>(src);
        };
        if constexpr (IsVector<V>::value) {
            using E = typename IsVector<V>::Elem;
            f.isList = true;
            f.type = FieldTraits<E>::type;
            setRefType<E>(f);
            f.listSize = [](void* v) { return static_cast<std::vector<E>*>(v)->size(); };
            // Growing adds value-initialised elements, such as 0 for an int; shrinking drops them
            // from the end.
            f.listResize = [](void* v, size_t n) { static_cast<std::vector<E>*>(v)->resize(n); };
            // The index is not checked, and a resize can leave earlier element addresses dangling.
            f.listElement = [](void* v, size_t i) -> void* {
                E* e = &(*static_cast<std::vector<E>*>(v))[i];
                if constexpr (FieldTraits<E>::type == FieldType::Component) return static_cast<ComponentRef*>(e);
                else return e;
            };
        } else {
            f.type = FieldTraits<V>::type;
            setRefType<V>(f);
        }
        return f;
    }

    template <class V>
    static void setRefType(FieldInfo& f) {
        // Nothing here runs: typeid takes the type get() points to and drops the reference. Other
        // kinds keep typeid(void).
        if constexpr (FieldTraits<V>::type == FieldType::Component) f.refType = typeid(decltype(*std::declval<V>().get()));
    }

    ComponentType& t_;
};

template <class T>
TypeBuilder<T> TypeRegistry::add(const std::string& name) {
    ComponentType& t = addType(name, typeid(T));
    // An abstract type can be found and inherited from, but its `create` stays empty.
    if constexpr (!std::is_abstract_v<T>) t.create = [] { return std::unique_ptr<Component>(new T()); };
    // Set here at each registration, as addType does not reset it.
    t.passes = passesOf<T>();
    return TypeBuilder<T>(t);
}

}  // namespace eng
