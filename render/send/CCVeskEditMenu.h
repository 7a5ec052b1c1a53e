#pragma once

#include <QString>

#include <bitset>
#include <functional>
#include <memory>

class ICWordProcessor;
struct SentSelection;

// Where BuildMenu puts the send-to entries: the menu of the ribbon's
// "Copy to ..." split button or the book view's context menu.
class ICSendMenuContainer {
public:
    virtual ~ICSendMenuContainer() = default;
    // Removes the entries the container holds.
    virtual void RemoveEntries() = 0;
    // Adds an entry issuing `commandId`; `hint` says what it does (or why
    // it cannot be chosen).
    virtual void AddEntry(int commandId, const QString& text, const QString& hint) = 0;
    virtual void AddSeparator() = 0;
};

// The send-to model: remembers the current target, builds the target menu,
// tells which entries are enabled and checked, checks whether a target is
// still usable and sends. The book view copies the selection to the
// clipboard before every send, so the clipboard target only has to end the
// send. The word processor here is reached through ICWordProcessor, which
// opens each selection as a new document; the companion editor does not
// exist on this platform, so its entries are never offered.
class CCVeskEditMenu {
public:
    // Target kinds.
    enum Kind {
        KindNone = 0,
        KindClipboard = 1,
        KindNewWordDocument = 2,
        KindActiveWordDocument = 3,
        KindWordDocument = 4,
        KindNewEditorDocument = 5,
        KindActiveEditorDocument = 6,
        KindEditorDocument = 7,
    };

    static constexpr int kBaseCommand = 10000;
    static constexpr int kCommandCount = 300;
    static constexpr int kLastCommand = kBaseCommand + kCommandCount - 1;
    static constexpr int kClipboardCommand = kBaseCommand + KindClipboard;
    static constexpr int kNewWordCommand = kBaseCommand + KindNewWordDocument;

    struct EntryState {
        bool enabled = false;
        bool checked = false;
    };

    // Asked when the word processor could not take a selection, with the
    // reason; true tries again.
    using RetryQuestion = std::function<bool(const QString& error)>;

    explicit CCVeskEditMenu(std::shared_ptr<ICWordProcessor> wordProcessor, RetryQuestion askRetry = {});
    ~CCVeskEditMenu();

    static bool IsSendCommand(int id) { return id >= kBaseCommand && id <= kLastCommand; }
    // The label of a target kind ("Send to …" for none, empty for a kind
    // that has none).
    static QString Label(int kind);

    int CurrentKind() const { return m_kind; }
    const QString& CurrentName() const { return m_name; }

    // Whether the current target can still be sent to; when not, the
    // current target becomes none.
    bool IsCurrentTargetUsable();
    // Fills the container and decides the entries' states.
    void BuildMenu(ICSendMenuContainer& container);
    EntryState GetEntryState(int id) const;
    // Sends the selection to the target of command `id`, or with -1 to the
    // current target. False when nothing was sent.
    bool Send(int id, const SentSelection& selection);

private:
    bool IsUsable(int kind) const;
    void ClearTarget();
    void SetTarget(int kind);
    bool SendToNewWordDocument(const SentSelection& selection);

    std::shared_ptr<ICWordProcessor> m_wordProcessor;
    RetryQuestion m_askRetry;
    int m_kind = KindNone;
    QString m_name;
    std::bitset<kCommandCount> m_enabled;
    std::bitset<kCommandCount> m_checked;
};
