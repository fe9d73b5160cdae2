/*
 * Checks the sequence helpers for order, early stopping and empty input, and the queue for keeping
 * its order while it discards slots already taken.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <string>
#include <vector>

#include "utilities/Collections.h"
#include "utilities/Queue.h"

using namespace tavrin;

TEST(Collections, DistinctKeepsTheFirstOccurrenceInOrder) {
    EXPECT_EQ(distinct(QStringList{"a", "b", "a", "c", "b"}), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(distinct(std::vector<int>{}), std::vector<int>{});
}

TEST(Collections, AnySatisfyStopsAtTheFirstMatchAndIsFalseWhenEmpty) {
    int asked = 0;
    // The predicate counts its calls before testing for an even number. The match, 4, comes
    // second, so a count above 2 would mean the search went on.
    EXPECT_TRUE(anySatisfy(std::vector<int>{1, 4, 5, 6}, [&](int n) { return ++asked, n % 2 == 0; }));
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(anySatisfy(std::vector<int>{}, [](int) { return true; }));
}

TEST(Collections, PeekSeesEveryElementInOrderAndReturnsThemUnchanged) {
    std::vector<std::string> seen;
    const std::vector<std::string> names{"root", "_www", "w_x"};
    EXPECT_EQ(peek(names, [&](const std::string& n) { seen.push_back(n); }), names);
    EXPECT_EQ(seen, names);
}

TEST(Queue, DequeuesInOrderAcrossTheCompactionOfTakenSlots) {
    Queue<int> queue;
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(queue.dequeue(), std::nullopt);
    for (int i = 0; i < 100; ++i) queue.enqueue(i);
    // Taking 60 of 100 leaves 40 with 60 in front, which holds only if the read position stays
    // right when the storage shifts.
    for (int i = 0; i < 60; ++i) ASSERT_EQ(queue.dequeue(), i);  // compaction happens on the way
    EXPECT_EQ(queue.count(), 40u);
    EXPECT_EQ(queue.front(), 60);
    // Adding after the compaction checks the tail as well: 60 to 100 must come out without a gap.
    queue.enqueue(100);
    for (int i = 60; i <= 100; ++i) ASSERT_EQ(queue.dequeue(), i);
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(queue.front(), std::nullopt);
}
