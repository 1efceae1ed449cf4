/*
 * Forwards node copying, saving and loading to the XML serializer, and implements the list that
 * owns its nodes. The list holds each node in a unique_ptr, sets the node's owner to itself on
 * entry and clears it on extraction; out-of-range indexes raise EListError.
 */
#include "SerialObject.h"

#include "PropertyTable.h"
#include "XmlSerializer.h"

void TSerialNode::Assign(const TSerialNode &source)
{
    AssignNode(*this, source);
}

void TSerialNode::SaveToFile(const QString &fileName, const QString &rootName) const
{
    SaveNodeToFile(*this, fileName, rootName);
}

void TSerialNode::LoadFromFile(const QString &fileName)
{
    LoadNodeFromFile(*this, fileName);
}

QString TSerialNode::GetXMLText(const QString &rootName) const
{
    return NodeXmlText(*this, rootName);
}

void TSerialNode::CreateChildren()
{
    // Calls each property's CreateChild hook in table order; properties without one are skipped.
    for (const TPropInfo &prop : Class().Properties())
        if (prop.CreateChild)
            prop.CreateChild(*this);
}

TSerialNode *TSerialList::Node(int index) const
{
    // The limit Count() - 1 makes every index fail on an empty list.
    CheckIndex(index, Count() - 1);
    return FItems[size_t(index)].get();
}

TSerialNode *TSerialList::AddNode()
{
    Append(ItemClass().Create(this));
    return FItems.back().get();
}

void TSerialList::Append(std::unique_ptr<TSerialNode> item)
{
    item->SetOwner(this);
    FItems.push_back(std::move(item));
}

void TSerialList::InsertNode(int index, std::unique_ptr<TSerialNode> item)
{
    // The limit Count() allows index == Count(), which inserts at the end.
    CheckIndex(index, Count());
    item->SetOwner(this);
    FItems.insert(FItems.begin() + index, std::move(item));
}

void TSerialList::Delete(int index)
{
    Extract(index);
}

std::unique_ptr<TSerialNode> TSerialList::Extract(int index)
{
    CheckIndex(index, Count() - 1);
    std::unique_ptr<TSerialNode> item = std::move(FItems[size_t(index)]);
    FItems.erase(FItems.begin() + index);
    // The owner is cleared so the node no longer points at a list that does not hold it.
    item->SetOwner(nullptr);
    return item;
}

void TSerialList::CheckIndex(int index, int limit) const
{
    if (index < 0 || index > limit)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}
