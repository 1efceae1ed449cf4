#pragma once

#include "PropertyTable.h"
#include "SerialObject.h"

// Base of the project model nodes. Their XML reads attributes as well as elements, and list items are
// named after their class (`TGalleryProj`, `TContentProj`, `TAudioProj`).
class TAbstractProject : public TSerialNode
{
public:
    using TSerialNode::TSerialNode;
    static const TSerialPolicy &Policy();
};

class TAbstractProjectList : public TSerialList
{
public:
    using TSerialList::TSerialList;
};
