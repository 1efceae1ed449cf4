#pragma once

#include "PropertyTable.h"
#include "SerialObject.h"

// Base of the publish model nodes, read by the player movies. Their XML is child elements only, and list
// items are named after their class without the leading "T", in lower case (`gallery`, `item`, `music`).
class TBasicObject : public TSerialNode
{
public:
    using TSerialNode::TSerialNode;
    static const TSerialPolicy &Policy();
};

class TBasicObjects : public TSerialList
{
public:
    using TSerialList::TSerialList;
};
