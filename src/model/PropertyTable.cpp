/*
 * Indexes a node class's properties by lower-cased name for Find, which tries the hint first.
 */
#include "PropertyTable.h"

#include "PropertyText.h"

TNodeClass::TNodeClass(std::string name, const TSerialPolicy &policy, TFactory factory, TPropTable properties)
    : FName(std::move(name)), FPolicy(policy), FFactory(factory), FProperties(std::move(properties)),
      FItemElementName(policy.ItemElementName(FName))
{
    for (size_t i = 0; i < FProperties.size(); ++i)
        FIndexByLowerName.emplace(AsciiLower(FProperties[i].Name), int(i));
}

int TNodeClass::Find(const char *name, int hint) const
{
    // A hint out of range falls through to the map.
    if (hint >= 0 && hint < int(FProperties.size()) && AsciiEqualsIgnoringCase(FProperties[size_t(hint)].Name, name))
        return hint;
    const auto found = FIndexByLowerName.find(AsciiLower(name));
    return found == FIndexByLowerName.end() ? -1 : found->second;
}
