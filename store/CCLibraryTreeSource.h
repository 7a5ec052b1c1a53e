#pragma once

#include "store/ICTreeNode.h"

#include <QString>

#include <cstdint>
#include <memory>

// Which library tree the library pane shows, and its root.
class CCLibraryTreeSource {
public:
    enum Kind : int32_t { XmlFile = 0, CatalogueLibrary = 1, XmlText = 2, None = 3 };

    // Drops the current root and makes the new one: a library XML file
    // (source = its path), a catalogue library (source = the decimal
    // LibraryId) or a library XML text (source = the document). An empty
    // source or an unknown kind leaves kind None and no root. A document that
    // cannot be read is reported and still gives a root, an empty one.
    void SetSource(int32_t kind, const QString& source, int32_t langId);

    int32_t GetKind() const { return m_kind; }
    const QString& GetSourceText() const { return m_source; }
    int32_t GetLangId() const { return m_langId; }
    std::shared_ptr<ICTreeNode<QString>> GetRoot() const { return m_root; }

private:
    std::shared_ptr<ICTreeNode<QString>> m_root;
    int32_t m_kind = None;
    QString m_source;
    int32_t m_langId = 0;
};
