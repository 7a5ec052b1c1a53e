#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// A lazily loaded tree node handed around by shared reference. Every
// GetChild and GetParent call makes a new node object: nodes are identified
// by their attributes, not by object identity. T is the type of attribute
// values (text for library trees, int32_t for table-of-contents trees).
template <typename T>
class ICTreeNode {
public:
    // Loads the children on first use.
    virtual int GetChildCount() = 0;
    // Empty when the index is out of range.
    virtual std::shared_ptr<ICTreeNode<T>> GetChild(int index) = 0;
    // Empty for a root.
    virtual std::shared_ptr<ICTreeNode<T>> GetParent() = 0;
    virtual QStringList GetAttributeNames() = 0;
    // True and the value when the node knows the attribute.
    virtual bool GetAttribute(const QString& name, T& value) = 0;
    virtual QString GetTitle() = 0;
    virtual ~ICTreeNode() = default;
};
