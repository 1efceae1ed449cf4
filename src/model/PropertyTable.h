#pragma once

#include "SerialObject.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

enum class TPropKind { Integer, Unsigned, Boolean, Float, String, WideString, Node, List };

// Where the two node hierarchies differ when they meet XML.
struct TSerialPolicy
{
    bool ReadAttributes;
    // The element name of a list item whose class is called `className`.
    std::string (*ItemElementName)(const std::string &className);
};

// One published property: its name, its kind and how to reach its value in a node.
struct TPropInfo
{
    std::string Name;
    TPropKind Kind;
    // The value field of a simple kind (int, unsigned, bool, double or QString).
    void *(*Value)(TSerialNode &node) = nullptr;
    // The owned child of a Node or List property.
    TSerialObject *(*Child)(TSerialNode &node) = nullptr;
    // Creates that child, owned by `node`.
    void (*CreateChild)(TSerialNode &node) = nullptr;

    bool IsSimple() const { return Kind != TPropKind::Node && Kind != TPropKind::List; }
    template <class V> V &ValueOf(const TSerialNode &node) const
    {
        return *static_cast<V *>(Value(const_cast<TSerialNode &>(node)));
    }
    TSerialNode &NodeOf(const TSerialNode &node) const
    {
        return *static_cast<TSerialNode *>(Child(const_cast<TSerialNode &>(node)));
    }
    TSerialList &ListOf(const TSerialNode &node) const
    {
        return *static_cast<TSerialList *>(Child(const_cast<TSerialNode &>(node)));
    }
};

using TPropTable = std::vector<TPropInfo>;

// What the serialiser knows about one node class: name, hierarchy, factory and property table.
class TNodeClass
{
public:
    using TFactory = std::unique_ptr<TSerialNode> (*)(TSerialObject *owner);

    TNodeClass(std::string name, const TSerialPolicy &policy, TFactory factory, TPropTable properties);

    // The class of T, with the table of its base class first.
    template <class T>
    static TNodeClass Make(std::string name, const TPropTable &baseProperties, std::initializer_list<TPropInfo> own)
    {
        TPropTable table = baseProperties;
        table.insert(table.end(), own);
        return TNodeClass(std::move(name), T::Policy(), &CreateNode<T>, std::move(table));
    }
    template <class T> static TNodeClass Make(std::string name, std::initializer_list<TPropInfo> own)
    {
        return Make<T>(std::move(name), TPropTable(), own);
    }

    const std::string &Name() const { return FName; }
    const std::string &ItemElementName() const { return FItemElementName; }
    const TSerialPolicy &Policy() const { return FPolicy; }
    const TPropTable &Properties() const { return FProperties; }
    std::unique_ptr<TSerialNode> Create(TSerialObject *owner) const { return FFactory(owner); }
    // Index of the property whose name matches without regard to ASCII letter case, or -1.
    // `hint` is tried first: elements usually come in table order.
    int Find(const char *name, int hint = -1) const;

private:
    template <class T> static std::unique_ptr<TSerialNode> CreateNode(TSerialObject *owner)
    {
        return std::make_unique<T>(owner);
    }

    std::string FName;
    const TSerialPolicy &FPolicy;
    TFactory FFactory;
    TPropTable FProperties;
    std::string FItemElementName;
    std::unordered_map<std::string, int> FIndexByLowerName;
};

namespace PropertyDetail {
template <class M> struct TMember;
template <class C, class V> struct TMember<V C::*>
{
    using Class = C;
    using Value = V;
};

template <class V> struct TOwnedTarget
{
    using Type = void;
};
template <class T> struct TOwnedTarget<TOwned<T>>
{
    using Type = T;
};

template <auto Member> auto &FieldOf(TSerialNode &node)
{
    using Class = typename TMember<decltype(Member)>::Class;
    return static_cast<Class &>(node).*Member;
}

template <auto Member> void *ValueField(TSerialNode &node)
{
    return &FieldOf<Member>(node);
}

template <auto Member> TSerialObject *ChildField(TSerialNode &node)
{
    return FieldOf<Member>(node).get();
}

template <auto Member> void CreateChildField(TSerialNode &node)
{
    FieldOf<Member>(node).Create(&node);
}

template <class V> constexpr TPropKind SimpleKind()
{
    if constexpr (std::is_same_v<V, int>)
        return TPropKind::Integer;
    else if constexpr (std::is_same_v<V, unsigned>)
        return TPropKind::Unsigned;
    else if constexpr (std::is_same_v<V, bool>)
        return TPropKind::Boolean;
    else if constexpr (std::is_same_v<V, double>)
        return TPropKind::Float;
    else {
        static_assert(std::is_same_v<V, QString>,
                      "published fields are int, unsigned, bool, double, QString or TOwned");
        return TPropKind::WideString;
    }
}
} // namespace PropertyDetail

// A published property for a field; the kind follows the field's type (QString gives a wide string).
template <auto Member> TPropInfo Prop(const char *name)
{
    using namespace PropertyDetail;
    using Value = typename TMember<decltype(Member)>::Value;
    using Target = typename TOwnedTarget<Value>::Type;
    if constexpr (std::is_void_v<Target>)
        return {name, SimpleKind<Value>(), &ValueField<Member>};
    else {
        constexpr TPropKind kind = std::is_base_of_v<TSerialList, Target> ? TPropKind::List : TPropKind::Node;
        return {name, kind, nullptr, &ChildField<Member>, &CreateChildField<Member>};
    }
}

// A published 8-bit string property; the text is held in a QString all the same.
template <auto Member> TPropInfo AnsiProp(const char *name)
{
    TPropInfo prop = Prop<Member>(name);
    prop.Kind = TPropKind::String;
    return prop;
}
