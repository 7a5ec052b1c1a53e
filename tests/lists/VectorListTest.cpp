/*
 * Edits the vector-backed list and compares the return value, the contents left behind and the
 * events a subscribed EventLog received. A parameterised test plays a table of edits, each on a
 * fresh list; single tests cover read-only and replaced storage, reads out of range and removal by
 * reference. The Listeners tests then settle how subscribers are held and called: weakly, in order
 * of subscription, and free to change the list from inside a callback.
 */
#include "lists/CCVVectorList.h"
#include "store/NamedId.h"
#include "tests/lists/EventLog.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using StringList = CCVVectorList<QString>;

// Copies the elements out through Read, whose callback sees each one by reference, so it works on
// any ICList and not just the vector-backed one.
std::vector<QString> Contents(const ICList<QString>& list)
{
    std::vector<QString> out;
    for (int i = 0; i < list.GetCount(); ++i)
        list.Read(i, [&](const QString& s) { out.push_back(s); });
    return out;
}

// No one is subscribed while the list fills, so these inserts never show up in a log attached
// later.
std::shared_ptr<StringList> MakeList(const std::vector<QString>& items)
{
    auto list = std::make_shared<StringList>();
    for (const QString& s : items)
        list->Add(s);
    return list;
}

struct MutationCase {
    const char* name;
    // Results of type bool are cast to int in the table, so one field can hold a success flag, a
    // count or an index. For AddByMove the 5 is the new index; for InsertAtCountAppends the 1
    // means true.
    std::function<int(ICList<QString>&)> run;
    int result;
    std::vector<QString> after;
    std::vector<EventLog::Event> events;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const MutationCase& c, std::ostream* os) { *os << c.name; }

class VectorListMutation : public testing::TestWithParam<MutationCase> {};

TEST_P(VectorListMutation, ChangesContentsAndSendsEvents)
{
    const MutationCase& c = GetParam();
    // "a" stands at 0, 2 and 4 while "b" and "c" occur once, which lets RemoveAll be tried with
    // three matches, one match or none on the same list.
    auto list = MakeList({"a", "b", "a", "c", "a"});
    EventLog log;
    list->AddListener(log.listener);
    EXPECT_EQ(c.run(*list), c.result);
    EXPECT_EQ(Contents(*list), c.after);
    EXPECT_EQ(log.events, c.events);
}

// Filled by a lambda that is called at once, because the list gets its elements through Add and is
// const afterwards. It lives at namespace scope, so the table's lambdas can use it without
// capturing it.
const StringList kOther = [] {
    StringList l;
    l.Add(QStringLiteral("x"));
    l.Add(QStringLiteral("y"));
    return l;
}();

// InsertRange takes first and last source index, both inclusive, then the source and the target
// index: (0, 1, kOther, 1) puts x and y before "b". When a read fails the elements already taken
// stay: (0, 4, kOther, 5) asks for five, finds two and returns 2. Several elements changed at once
// send a single Reset instead of one event per index, and an edit that changes nothing sends none.
// The last lambda turns the case name into the test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, VectorListMutation, testing::Values(
    MutationCase{"AddByMove", [](auto& l) { return l.Add(QStringLiteral("d")); }, 5, {"a", "b", "a", "c", "a", "d"}, {EventLog::Inserted(5)}},
    MutationCase{"InsertAtCountAppends", [](auto& l) { return int(l.Insert(5, QStringLiteral("d"))); }, 1, {"a", "b", "a", "c", "a", "d"}, {EventLog::Inserted(5)}},
    MutationCase{"InsertByMoveRotatesIntoPlace", [](auto& l) { return int(l.Insert(1, QStringLiteral("d"))); }, 1, {"a", "d", "b", "a", "c", "a"}, {EventLog::Inserted(1)}},
    MutationCase{"InsertByCopy", [](auto& l) { const QString d = "d"; return int(l.Insert(1, d)); }, 1, {"a", "d", "b", "a", "c", "a"}, {EventLog::Inserted(1)}},
    MutationCase{"InsertPastCountFails", [](auto& l) { return int(l.Insert(6, QStringLiteral("d"))); }, 0, {"a", "b", "a", "c", "a"}, {}},
    MutationCase{"InsertNegativeFails", [](auto& l) { return int(l.Insert(-1, QStringLiteral("d"))); }, 0, {"a", "b", "a", "c", "a"}, {}},
    MutationCase{"RemoveAllOneSendsRemoved", [](auto& l) { return l.RemoveAll(QStringLiteral("c")); }, 1, {"a", "b", "a", "a"}, {EventLog::Removed(3)}},
    MutationCase{"RemoveAllThreeSendsOneReset", [](auto& l) { return l.RemoveAll(QStringLiteral("a")); }, 3, {"b", "c"}, {EventLog::Reset()}},
    MutationCase{"RemoveAllNoneSendsNothing", [](auto& l) { return l.RemoveAll(QStringLiteral("z")); }, 0, {"a", "b", "a", "c", "a"}, {}},
    MutationCase{"RemoveAt", [](auto& l) { return int(l.RemoveAt(1)); }, 1, {"a", "a", "c", "a"}, {EventLog::Removed(1)}},
    MutationCase{"RemoveAtOutOfRange", [](auto& l) { return int(l.RemoveAt(5)); }, 0, {"a", "b", "a", "c", "a"}, {}},
    MutationCase{"Set", [](auto& l) { return int(l.Set(2, QStringLiteral("z"))); }, 1, {"a", "b", "z", "c", "a"}, {EventLog::Modified(2)}},
    MutationCase{"SetOutOfRange", [](auto& l) { return int(l.Set(-1, QStringLiteral("z"))); }, 0, {"a", "b", "a", "c", "a"}, {}},
    MutationCase{"ModifyChanging", [](auto& l) { return int(l.Modify(0, [](QString& s) { s = "q"; return true; })); }, 1, {"q", "b", "a", "c", "a"}, {EventLog::Modified(0)}},
    MutationCase{"ModifyNotChangingSendsNothing", [](auto& l) { return int(l.Modify(0, [](QString&) { return false; })); }, 0, {"a", "b", "a", "c", "a"}, {}},
    MutationCase{"ClearSendsReset", [](auto& l) { return int(l.Clear()); }, 1, {}, {EventLog::Reset()}},
    MutationCase{"InsertRangeSendsOneReset", [](auto& l) { return l.InsertRange(0, 1, kOther, 1); }, 2, {"a", "x", "y", "b", "a", "c", "a"}, {EventLog::Reset()}},
    MutationCase{"InsertRangeStopsAtFailedRead", [](auto& l) { return l.InsertRange(0, 4, kOther, 5); }, 2, {"a", "b", "a", "c", "a", "x", "y"}, {EventLog::Reset()}},
    MutationCase{"InsertRangeLastBeforeFirst", [](auto& l) { return l.InsertRange(1, 0, kOther, 0); }, 0, {"a", "b", "a", "c", "a"}, {}},
    MutationCase{"InsertRangePastCount", [](auto& l) { return l.InsertRange(0, 1, kOther, 6); }, 0, {"a", "b", "a", "c", "a"}, {}},
    MutationCase{"InsertRangeNothingReadable", [](auto& l) { return l.InsertRange(5, 6, kOther, 0); }, 0, {"a", "b", "a", "c", "a"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VectorList, RemoveAllWithAnElementOfTheListItself)
{
    auto list = MakeList({"a", "b", "a"});
    // The argument refers to element 0 of the list being changed. Once "b" moves into that slot
    // the reference no longer reads "a", so RemoveAll must not depend on it while it shifts
    // elements; otherwise the "a" at index 2 could survive.
    list->Read(0, [&](const QString& s) { EXPECT_EQ(list->RemoveAll(s), 2); });
    EXPECT_EQ(Contents(*list), std::vector<QString>{"b"});
}

TEST(VectorList, ClearOnEmptyListStillSendsReset)
{
    StringList list;
    EventLog log;
    list.AddListener(log.listener);
    // Clear reports success and sends its Reset even with nothing to remove, unlike a RemoveAll
    // without a match.
    EXPECT_TRUE(list.Clear());
    EXPECT_EQ(log.events, std::vector<EventLog::Event>{EventLog::Reset()});
}

TEST(VectorList, ReadOnlyVectorRefusesEveryChange)
{
    // A pointer to a const vector is what makes the list read-only; the same class becomes
    // writable below when it is given a non-const one.
    auto data = std::make_shared<const std::vector<QString>>(std::vector<QString>{"a", "b"});
    CCVectorList<QString> list(data);
    EventLog log;
    list.AddListener(log.listener);
    EXPECT_TRUE(list.IsReadOnly());
    EXPECT_TRUE(list.IsFixedSize());
    // Add returns the index of the new element, so refusal has to be -1: 0 is a valid index, as
    // the add to the empty vector further down shows.
    EXPECT_EQ(list.Add(QStringLiteral("c")), -1);
    EXPECT_FALSE(list.Insert(0, QStringLiteral("c")));
    EXPECT_EQ(list.RemoveAll(QStringLiteral("a")), 0);
    EXPECT_FALSE(list.RemoveAt(0));
    EXPECT_FALSE(list.Set(0, QStringLiteral("c")));
    EXPECT_FALSE(list.Modify(0, [](QString&) { return true; }));
    EXPECT_FALSE(list.Clear());
    EXPECT_EQ(list.InsertRange(0, 1, kOther, 0), 0);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(Contents(list), (std::vector<QString>{"a", "b"}));

    auto writable = std::make_shared<std::vector<QString>>();
    // Replacing the storage sends a Reset, since every index may now mean something else. The list
    // works on the shared vector itself, not on a copy, so the element added next is visible
    // through the test's own pointer.
    list.SetData(writable);
    EXPECT_FALSE(list.IsReadOnly());
    EXPECT_EQ(list.Add(QStringLiteral("c")), 0);
    EXPECT_EQ(*writable, std::vector<QString>{"c"});
    EXPECT_EQ(log.events, (std::vector<EventLog::Event>{EventLog::Reset(), EventLog::Inserted(0)}));
}

TEST(VectorList, ReadsOutsideTheViewFail)
{
    auto list = MakeList({"a"});
    // A failed Get must leave the caller's variable alone, and a failed Read must not run its
    // callback. Index 1 equals the count and is already outside.
    QString out = "unchanged";
    bool called = false;
    EXPECT_FALSE(list->Get(1, out));
    EXPECT_FALSE(list->Get(-1, out));
    EXPECT_FALSE(list->Read(1, [&](const QString&) { called = true; }));
    EXPECT_EQ(out, "unchanged");
    EXPECT_FALSE(called);
    EXPECT_TRUE(list->Get(0, out));
    EXPECT_EQ(out, "a");
}

TEST(VectorList, TitlePairsCompareBothMembers)
{
    // Each of the other two pairs shares one member with the pair removed, so comparing just the
    // text or just the number would remove two elements instead of one.
    CCVVectorList<NamedId> list;
    list.Add(NamedId{"t", 1});
    list.Add(NamedId{"t", 2});
    list.Add(NamedId{"u", 1});
    EXPECT_EQ(list.RemoveAll(NamedId{"t", 1}), 1);
    EXPECT_EQ(list.GetCount(), 2);
}

TEST(VectorList, EmptyEditorRaisesBadFunctionCall)
{
    auto list = MakeList({"a"});
    // Index 0 exists, so the call gets as far as the empty std::function, and its exception
    // reaches the caller instead of turning into a false result.
    EXPECT_THROW(list->Modify(0, ICList<QString>::Editor()), std::bad_function_call);
}

TEST(Listeners, DroppedListenerIsPrunedAndNotCalled)
{
    auto list = MakeList({});
    int calls = 0;
    auto kept = std::make_shared<CCFunctionListener>([&](const ICListenerData&) { ++calls; });
    // Adding 100 rather than 1 tells the two listeners apart: a call to the dropped one would make
    // the total 101 or 100 instead of 1.
    auto dropped = std::make_shared<CCFunctionListener>([&](const ICListenerData&) { calls += 100; });
    list->AddListener(dropped);
    list->AddListener(kept);
    // This was the last owner. The list must hold its subscribers weakly, or the object would live
    // on and still be called.
    dropped.reset();
    list->Add(QStringLiteral("a"));
    EXPECT_EQ(calls, 1);
}

TEST(Listeners, CalledInSubscriptionOrderAndAddedDuringNotificationInSamePass)
{
    auto list = MakeList({});
    std::vector<int> order;
    auto late = std::make_shared<CCFunctionListener>([&](const ICListenerData&) { order.push_back(3); });
    auto first = std::make_shared<CCFunctionListener>([&](const ICListenerData&) {
        order.push_back(1);
        // The subscription happens while the list is going through its listeners, so the pass must
        // cope with a growing collection. The new listener still gets the event in progress, after
        // those already there.
        if (order.size() == 1)
            list->AddListener(late);
    });
    auto second = std::make_shared<CCFunctionListener>([&](const ICListenerData&) { order.push_back(2); });
    list->AddListener(first);
    list->AddListener(second);
    list->Add(QStringLiteral("a"));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Listeners, ListenerMayChangeTheListThatNotifiedIt)
{
    auto list = MakeList({});
    auto echo = std::make_shared<CCFunctionListener>([&](const ICListenerData& data) {
        // The cast to a reference throws std::bad_cast for an event that carries no list details.
        const auto& change = dynamic_cast<const CCListListenerData&>(data);
        // Each add from inside the callback notifies this listener again. The count limit ends the
        // recursion: "a" makes 1, the first echo 2, the second 3, and then nothing more is added.
        if (change.change == CCListListenerData::Inserted && list->GetCount() < 3)
            list->Add(QStringLiteral("echo"));
    });
    list->AddListener(echo);
    list->Add(QStringLiteral("a"));
    EXPECT_EQ(list->GetCount(), 3);
}

TEST(Listeners, DestructionSendsDestroyed)
{
    EventLog log;
    {
        // The inner scope ends the list before the log, so the event sent from the list's
        // destruction still has a receiver.
        StringList list;
        list.AddListener(log.listener);
    }
    EXPECT_EQ(log.events, std::vector<EventLog::Event>{EventLog::Kind(ICListenerData::Destroyed)});
}

TEST(Listeners, EmptyFunctionListenerRaises)
{
    CCFunctionListener listener{CCFunctionListener::Function()};
    EXPECT_THROW(listener.OnEvent(ICListenerData(ICListenerData::Changed)), std::bad_function_call);
}

} // namespace
