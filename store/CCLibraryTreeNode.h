#pragma once

#include "store/ICTreeNode.h"
#include "store/NamedId.h"

#include <cstdint>
#include <memory>
#include <vector>

// A node of a catalogue library's tree: the library itself (root), a book
// group or a book. Children load on first use (a root loads them at once, so
// that it knows whether it has any); groups come first, then the books
// outside any group. Attributes: "NodeId" (the library, group or book id),
// "IsGUID" ("0") and "hasChild" ("1" or "0").
class CCLibraryTreeNode : public ICTreeNode<QString> {
public:
    // The root of a library, titled with the library's name.
    static std::shared_ptr<CCLibraryTreeNode> CreateRoot(int32_t libraryId, int32_t langId);

    int GetChildCount() override;
    std::shared_ptr<ICTreeNode<QString>> GetChild(int index) override;
    std::shared_ptr<ICTreeNode<QString>> GetParent() override;
    QStringList GetAttributeNames() override;
    bool GetAttribute(const QString& name, QString& value) override;
    QString GetTitle() override;

    enum class Kind { Root, Group, Book };
    CCLibraryTreeNode(int32_t libraryId, int32_t langId, Kind kind, int32_t id, QString title);

private:
    void Load();

    int32_t m_libraryId;
    int32_t m_langId;
    Kind m_kind;
    int32_t m_id;
    QString m_title;
    bool m_loaded = false;
    std::vector<NamedId> m_groups;
    std::vector<NamedId> m_books;
};
