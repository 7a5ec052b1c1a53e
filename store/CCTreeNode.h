#pragma once

#include "store/ICTreeNode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CCBookDP_DB;

// A table-of-contents entry of a catalogue book, loaded from the catalogue on
// first use. Attributes: "level" (LevelNo), "paraNo" (ItemNo), "titleNo"
// (TOCNo). A book without a row for entry 0 gets a made-up root titled with
// the book's view title, whose children are the entries under entry 0.
class CCTreeNode : public ICTreeNode<int32_t> {
public:
    CCTreeNode(std::shared_ptr<CCBookDP_DB> provider, int32_t tocNo);

    int GetChildCount() override;
    std::shared_ptr<ICTreeNode<int32_t>> GetChild(int index) override;
    std::shared_ptr<ICTreeNode<int32_t>> GetParent() override;
    QStringList GetAttributeNames() override;
    bool GetAttribute(const QString& name, int32_t& value) override;
    QString GetTitle() override;

private:
    struct Entry {
        bool exists = false;
        QString title;
        int32_t parentTocNo = -1;
        int32_t levelNo = 0;
        int32_t childCount = 0;
        int32_t itemNo = 0;
    };

    const Entry& Load();
    const std::vector<int32_t>& Children();

    std::shared_ptr<CCBookDP_DB> m_provider;
    int32_t m_tocNo;
    std::optional<Entry> m_entry;
    std::optional<std::vector<int32_t>> m_children;
};
