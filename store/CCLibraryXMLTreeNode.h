#pragma once

#include "store/ICTreeNode.h"

#include <QString>

#include <memory>

namespace pugi {
class xml_document;
}

// A node of a library described by a library XML document: the library
// (root), a group, a book outside any group or a book of a group. Its texts
// are read from the document when the node is made. Attributes: "NodeId"
// (the guid), "IsGUID" ("1"), "hasChild", "Lang", "Volume" and "ParentId".
class CCLibraryXMLTreeNode : public ICTreeNode<QString> {
public:
    using Document = std::shared_ptr<const pugi::xml_document>;

    static std::shared_ptr<CCLibraryXMLTreeNode> CreateRoot(Document document);

    int GetChildCount() override;
    std::shared_ptr<ICTreeNode<QString>> GetChild(int index) override;
    std::shared_ptr<ICTreeNode<QString>> GetParent() override;
    QStringList GetAttributeNames() override;
    bool GetAttribute(const QString& name, QString& value) override;
    QString GetTitle() override;

    // group and book count from 0; -1 where the position has none.
    CCLibraryXMLTreeNode(Document document, int group, int book);

private:
    QString Text(const QString& path) const;
    int Count(const QString& path) const;
    void Load();
    bool IsRoot() const { return m_group < 0 && m_book < 0; }
    bool IsGroup() const { return m_group >= 0 && m_book < 0; }

    Document m_document;
    int m_group;
    int m_book;
    QString m_title;
    QString m_guid;
    QString m_lang;
    QString m_volume;
    QString m_parentId;
    bool m_loaded = false;
    int m_groupCount = 0;
    int m_bookCount = 0;
};
