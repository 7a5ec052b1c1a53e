#pragma once

#include "store/ICTreeNode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CCBookDP_XML;

// A table-of-contents entry of a book read from its XML file. Its children
// are the later entries whose parent it is; they follow it directly, before
// the next entry of its own level or a lower one. Attributes: "level",
// "paraNo" (the entry's item) and "titleNo" (the entry's index).
class CCTreeNodeXML : public ICTreeNode<int32_t> {
public:
    CCTreeNodeXML(std::shared_ptr<CCBookDP_XML> provider, int32_t entry);

    int GetChildCount() override;
    std::shared_ptr<ICTreeNode<int32_t>> GetChild(int index) override;
    std::shared_ptr<ICTreeNode<int32_t>> GetParent() override;
    QStringList GetAttributeNames() override;
    bool GetAttribute(const QString& name, int32_t& value) override;
    QString GetTitle() override;

private:
    const std::vector<int32_t>& Children();
    bool IsValid() const;

    std::shared_ptr<CCBookDP_XML> m_provider;
    int32_t m_entry;
    std::optional<std::vector<int32_t>> m_children;
};
