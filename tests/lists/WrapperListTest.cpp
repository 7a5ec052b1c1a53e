/*
 * Tests two lists that refuse edits: CCConstList, which forwards reads and events from a source
 * list, and CCInitList, which presents one value a given number of times. The source is edited
 * directly and the log on the wrapper shows what gets through. A wrapper also has to survive the
 * loss of its source and report a source it cannot subscribe to.
 */
#include "lists/CCConstList.h"
#include "lists/CCInitList.h"
#include "lists/CCVVectorList.h"
#include "store/NamedId.h"
#include "tests/lists/EventLog.h"

#include <gtest/gtest.h>

namespace {

// A list that refuses subscriptions.
class DeafList : public CCVVectorList<NamedId> {
public:
    bool AddListener(std::shared_ptr<ICListener>) override { return false; }
};

std::shared_ptr<CCVVectorList<NamedId>> Source()
{
    auto source = std::make_shared<CCVVectorList<NamedId>>();
    source->Add(NamedId{"one", 1});
    source->Add(NamedId{"two", 2});
    return source;
}

TEST(ConstList, RefusesChangesAndForwardsReads)
{
    auto source = Source();
    CCConstList<NamedId> list(source);
    EventLog log;
    list.AddListener(log.listener);
    const NamedId extra{"x", 9};
    // Refusal is 0 here, where the read-only vector list returns -1. The temporary and the named
    // constant reach Add as an rvalue and as a const reference, so both ways in are covered.
    EXPECT_EQ(list.Add(NamedId{"x", 9}), 0);
    EXPECT_EQ(list.Add(extra), 0);
    EXPECT_EQ(list.InsertRange(0, 0, *source, 0), 0);
    EXPECT_EQ(list.RemoveAll(NamedId{"one", 1}), 0);
    EXPECT_FALSE(list.Clear());
    EXPECT_FALSE(list.Insert(0, extra));
    EXPECT_FALSE(list.RemoveAt(0));
    EXPECT_FALSE(list.Set(0, extra));
    EXPECT_FALSE(list.Modify(0, [](NamedId&) { return true; }));
    EXPECT_TRUE(list.IsReadOnly());
    EXPECT_TRUE(list.IsFixedSize());
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(source->GetCount(), 2);

    NamedId out;
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_TRUE(list.Get(1, out));
    EXPECT_EQ(out, (NamedId{"two", 2}));
    EXPECT_FALSE(list.Get(2, out));
}

TEST(ConstList, PassesTheSourceEventsOnUnchanged)
{
    auto source = Source();
    CCConstList<NamedId> list(source);
    EventLog log;
    list.AddListener(log.listener);
    source->Add(NamedId{"three", 3});
    source->RemoveAt(0);
    source->Set(0, NamedId{"2", 2});
    // No element matches, so this call leaves no trace: five calls on the source give four events.
    source->RemoveAll(NamedId{"nothing", 0});
    source->Clear();
    EXPECT_EQ(log.events, (std::vector<EventLog::Event>{EventLog::Inserted(2), EventLog::Removed(0), EventLog::Modified(0), EventLog::Reset()}));
}

TEST(ConstList, DetachesFromADestroyedSource)
{
    EventLog log;
    auto list = std::make_unique<CCConstList<NamedId>>(nullptr);
    list->AddListener(log.listener);
    {
        CCVVectorList<NamedId> source;
        source.Add(NamedId{"one", 1});
        // The deleter does nothing because the source lives on the stack. An owning pointer would
        // keep the source alive inside the wrapper, and its destruction could not be observed.
        list->SetSource(std::shared_ptr<ICList<NamedId>>(&source, [](ICList<NamedId>*) {}));
        EXPECT_EQ(list->GetCount(), 1);
    }
    // The wrapper must let go of its pointer when the source reports its end; otherwise this call
    // would use a dead object.
    EXPECT_EQ(list->GetCount(), 0);
    // One Reset comes from SetSource and one from losing the source, whose Destroyed event is not
    // passed on: the wrapper itself still exists.
    EXPECT_EQ(log.events, (std::vector<EventLog::Event>{EventLog::Reset(), EventLog::Reset()}));
}

TEST(ConstList, ReportsAFailedSubscription)
{
    CCConstList<NamedId> list(nullptr);
    EventLog log;
    list.AddListener(log.listener);
    // The new source is taken over first, hence the Reset, and the refused subscription is
    // reported after it.
    list.SetSource(std::make_shared<DeafList>());
    EXPECT_EQ(log.events, (std::vector<EventLog::Event>{EventLog::Reset(), EventLog::Kind(ICListenerData::SubscribeFailed)}));
}

TEST(InitList, PresentsCopiesAndRefusesChanges)
{
    const QString value = "v";
    CCInitList<QString> list(value, 3);
    EventLog log;
    list.AddListener(log.listener);
    QString out;
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_TRUE(list.Get(2, out));
    EXPECT_EQ(out, "v");
    EXPECT_FALSE(list.Get(3, out));
    EXPECT_EQ(list.Add(QStringLiteral("x")), 0);
    EXPECT_FALSE(list.Set(0, QStringLiteral("x")));
    EXPECT_TRUE(list.IsReadOnly());

    // Setting the count it already has is not a change and sends nothing.
    list.SetCount(3);
    EXPECT_TRUE(log.events.empty());
    list.SetCount(5);
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_EQ(log.events, std::vector<EventLog::Event>{EventLog::Reset()});
}

} // namespace
