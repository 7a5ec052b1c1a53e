/*
 * Presents one entry of the provider's flat contents list as a tree node. A node holds just the
 * shared provider and an index, so GetChild and GetParent make a fresh node on every call. The
 * child indices are gathered on first use and kept as long as the node; what reads an entry checks
 * the index first.
 */
#include "store/CCTreeNodeXML.h"

#include "store/CCBookDP_XML.h"

#include <utility>

CCTreeNodeXML::CCTreeNodeXML(std::shared_ptr<CCBookDP_XML> provider, int32_t entry)
    : m_provider(std::move(provider))
    , m_entry(entry)
{
}

bool CCTreeNodeXML::IsValid() const
{
    return m_provider && m_entry >= 0 && m_entry < m_provider->TocEntries().size();
}

const std::vector<int32_t>& CCTreeNodeXML::Children()
{
    if (!m_children) {
        // Set before the validity check, so an invalid node keeps an empty list.
        m_children.emplace();
        if (IsValid()) {
            const auto& entries = m_provider->TocEntries();
            const int32_t level = entries[m_entry].level;
            // With levels 0, 1, 2, 1, 0, the scan for entry 0 covers entries 1 to 3 and stops at
            // 4; entry 2 has parent 1, so the children are 1 and 3.
            for (auto j = m_entry + 1; j < entries.size() && entries[j].level > level; ++j) {
                if (entries[j].parent == m_entry)
                    m_children->push_back(static_cast<int32_t>(j));
            }
        }
    }
    return *m_children;
}

int CCTreeNodeXML::GetChildCount()
{
    return static_cast<int>(Children().size());
}

std::shared_ptr<ICTreeNode<int32_t>> CCTreeNodeXML::GetChild(int index)
{
    const std::vector<int32_t>& children = Children();
    if (index < 0 || static_cast<std::size_t>(index) >= children.size())
        return nullptr;
    return std::make_shared<CCTreeNodeXML>(m_provider, children[index]);
}

std::shared_ptr<ICTreeNode<int32_t>> CCTreeNodeXML::GetParent()
{
    if (!IsValid() || m_entry == 0)
        return nullptr;
    return std::make_shared<CCTreeNodeXML>(m_provider, m_provider->TocEntries()[m_entry].parent);
}

QStringList CCTreeNodeXML::GetAttributeNames()
{
    return {QStringLiteral("level"), QStringLiteral("paraNo"), QStringLiteral("titleNo")};
}

// Leaves value untouched when it returns false.
bool CCTreeNodeXML::GetAttribute(const QString& name, int32_t& value)
{
    if (!IsValid())
        return false;
    const auto& entry = m_provider->TocEntries()[m_entry];
    if (name == u"level")
        value = entry.level;
    else if (name == u"paraNo")
        value = entry.item;
    else if (name == u"titleNo")
        value = m_entry;
    else
        return false;
    return true;
}

QString CCTreeNodeXML::GetTitle()
{
    return IsValid() ? m_provider->TocEntries()[m_entry].title : QString();
}
