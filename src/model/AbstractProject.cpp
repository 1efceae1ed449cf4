/*
 * Holds the project nodes' shared policy: attributes read, list item names left as class names.
 */
#include "AbstractProject.h"

namespace {
std::string ClassNameAsElement(const std::string &className)
{
    return className;
}
} // namespace

const TSerialPolicy &TAbstractProject::Policy()
{
    static const TSerialPolicy policy{true, &ClassNameAsElement};
    return policy;
}
