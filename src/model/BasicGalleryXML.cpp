/*
 * Holds the publish nodes' shared policy, whose list item names drop a leading T and are lowered:
 * TMusic gives music.
 */
#include "BasicGalleryXML.h"

#include "PropertyText.h"

namespace {
std::string PlayerElementName(const std::string &className)
{
    return AsciiLower(className.starts_with('T') ? className.substr(1) : className);
}
} // namespace

const TSerialPolicy &TBasicObject::Policy()
{
    static const TSerialPolicy policy{false, &PlayerElementName};
    return policy;
}
