#pragma once

#include "support/Exceptions.h"

#include <QString>
#include <memory>
#include <vector>

class TNodeClass;

class EListError : public Exception
{
    using Exception::Exception;
};

// Common base of model nodes and lists: each one knows the node or list that owns it.
class TSerialObject
{
public:
    explicit TSerialObject(TSerialObject *owner) : FOwner(owner) {}
    virtual ~TSerialObject() = default;
    TSerialObject(const TSerialObject &) = delete;
    TSerialObject &operator=(const TSerialObject &) = delete;

    TSerialObject *Owner() const { return FOwner; }
    void SetOwner(TSerialObject *owner) { FOwner = owner; }

private:
    TSerialObject *FOwner;
};

// A node whose persistent state is the published property table of its class. Copying, saving and
// loading go through that table only; fields outside it are left alone.
class TSerialNode : public TSerialObject
{
public:
    using TSerialObject::TSerialObject;

    virtual const TNodeClass &Class() const = 0;

    // Makes this node a deep copy of `source`, a node of the same class.
    void Assign(const TSerialNode &source);
    // Writes the node under a root element named `rootName`; the previous file survives a failed write.
    void SaveToFile(const QString &fileName, const QString &rootName) const;
    // Reads the node from the document element of the file, whatever its name.
    virtual void LoadFromFile(const QString &fileName);
    // The markup of a root element named `rootName` holding the node, without declaration.
    QString GetXMLText(const QString &rootName) const;

protected:
    // Creates the owned child nodes and lists of the table; each concrete class calls it first in its constructor.
    void CreateChildren();
};

// An owned child node or list: created by its parent's CreateChildren and alive as long as the parent.
template <class T> class TOwned
{
public:
    T *operator->() const { return FChild.get(); }
    T &operator*() const { return *FChild; }
    T *get() const { return FChild.get(); }
    void Create(TSerialObject *owner)
    {
        if (!FChild)
            FChild = std::make_unique<T>(owner);
    }

private:
    std::unique_ptr<T> FChild;
};

// An ordered list that owns its nodes and creates new ones of its ItemClass.
class TSerialList : public TSerialObject
{
public:
    using TSerialObject::TSerialObject;

    virtual const TNodeClass &ItemClass() const = 0;

    int Count() const { return int(FItems.size()); }
    TSerialNode *Node(int index) const;
    // Creates a default item of ItemClass owned by the list and appends it.
    TSerialNode *AddNode();
    void Append(std::unique_ptr<TSerialNode> item);
    void InsertNode(int index, std::unique_ptr<TSerialNode> item);
    void Delete(int index);
    // Removes the item at `index` from the list and hands it to the caller.
    std::unique_ptr<TSerialNode> Extract(int index);
    void Clear() { FItems.clear(); }

private:
    void CheckIndex(int index, int limit) const;

    std::vector<std::unique_ptr<TSerialNode>> FItems;
};

// A list class typed by its item class.
template <class TItem, class TBase> class TNodeList : public TBase
{
public:
    explicit TNodeList(TSerialObject *owner = nullptr) : TBase(owner) {}

    const TNodeClass &ItemClass() const override { return TItem::StaticClass(); }
    TItem *Add() { return static_cast<TItem *>(this->AddNode()); }
    TItem *Items(int index) const { return static_cast<TItem *>(this->Node(index)); }
    void Insert(int index, std::unique_ptr<TItem> item) { this->InsertNode(index, std::move(item)); }
};
