// Scalars never touch the heap: building, copying, assigning and computing with one-element
// values of the non-text kinds allocates nothing. Counted with a replaced global operator new
// that counts only while a test asks it to, on the asking thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "core/value.h"

namespace {

thread_local bool t_counting = false;
thread_local int t_allocations = 0;

class CountAllocations {
public:
    CountAllocations() {
        t_allocations = 0;
        t_counting = true;
    }
    ~CountAllocations() { t_counting = false; }
    int Count() const { return t_allocations; }
};

}  // namespace

namespace {

void* CountedAllocate(std::size_t size) noexcept {
    if (t_counting) ++t_allocations;
    return std::malloc(size ? size : 1);
}

}  // namespace

// Every form the value's code may reach, the array and no-throw forms included.
// GCC sees the replaced new inlined next to free() and takes the pair for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (void* p = CountedAllocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = CountedAllocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using Op = CNValue::Operator;

TEST(ValueAllocation, ScalarsStayOffTheHeap) {
    CountAllocations count;
    CNValue a(2.5);
    CNValue b(a);
    CNValue sum;
    CNValue::BinaryOperation(Op::Add, sum, a, b);
    CNValue::BinaryOperation(Op::Less, sum, a, b);
    CNValue::UnaryOperation(Op::Not, sum, a);
    CNValue::StepNumbers(Op::Increment, a);
    b = a;
    b.SetBool(1);
    b.SetTime(123);
    b.AssignNumber(4);
    CNValue flag(true);
    CNValue time(platform::FileTime{99});
    const bool same = CNValue::Compare(CNValue::kCompareElements, b, b);
    const int allocations = count.Count();  // before any failure message allocates
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(sum.GetElementCount(), 1u);
    EXPECT_EQ(a.GetNumber(0) + b.GetNumber(0) + flag.GetNumber(0), 8.5);
    EXPECT_TRUE(same);
    EXPECT_EQ(time.GetTime(0), 99u);
}

TEST(ValueAllocation, ShortTextsStayOffTheHeap) {
    CountAllocations count;
    CNValue a(u"ab");
    CNValue b(a);
    CNValue sum;
    CNValue::BinaryOperation(Op::Add, sum, a, b);  // "abab": still short
    b = sum;
    b.SetString(u"");
    CNValue::BinaryOperation(Op::Equal, a, a, sum);
    const int allocations = count.Count();
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(sum.GetText(0).view(), u"abab");
}

TEST(ValueAllocation, ArraysAndTextsAllocateOnce) {
    // A block an earlier text of the thread let go would serve the text without the heap.
    CNValue::ReleaseSpareTextBlocks();
    CountAllocations count;
    CNValue list;
    list.SetArraySize(3);  // one element array; one dimension's size is kept inline
    const int forArray = count.Count();
    CNValue text(u"abcde");  // the text is its only allocation
    const int forText = count.Count() - forArray;
    EXPECT_EQ(forArray, 1);
    EXPECT_EQ(forText, 1);
}

TEST(ValueAllocation, AppendsGrowTheTextByHalfAgain) {
    CNValue t(u"abcd");
    const CNValue piece(u"x");
    CountAllocations count;
    for (int i = 0; i < 1000; ++i) t.AppendText(Op::Add, piece);
    const int allocations = count.Count();
    // From 5 units to 1004 by factors of 1.5: about fourteen blocks, not one per append.
    EXPECT_LE(allocations, 16);
    EXPECT_EQ(t.GetText(0).GetLength(), 1004);
    // Joining two texts builds the result once at its size at most: where t's block has room
    // past its text the join goes on there, and t keeps its own.
    CountAllocations joins;
    CNValue joined;
    CNValue::BinaryOperation(Op::Add, joined, t, piece);
    EXPECT_LE(joins.Count(), 1);
    EXPECT_EQ(joined.GetText(0).GetLength(), 1005);
    EXPECT_EQ(t.GetText(0).GetLength(), 1004);
    // That room is the first join's: a second one on t builds its own.
    CountAllocations second;
    CNValue other;
    CNValue::BinaryOperation(Op::Add, other, t, CNValue(u"y"));
    EXPECT_EQ(second.Count(), 1);
    EXPECT_EQ(other.GetText(0).view().substr(1003), u"xy");
    EXPECT_EQ(joined.GetText(0).view().substr(1003), u"xx");
}

TEST(ValueAllocation, AJoinGoesOnPastATextLengthenedInItsOwnBlock) {
    // Lengthened in place by an append and by a set: the join after each needs no new block.
    CNValue appended(u"abcdef");
    appended.AppendText(Op::Add, CNValue(u"g"));
    CNValue set(u"abcdef");
    set.SetString(u"abcdefgh");
    for (const CNValue* text : {&appended, &set}) {
        const CNValue piece(u"z");
        CountAllocations count;
        CNValue joined;
        CNValue::BinaryOperation(Op::Add, joined, *text, piece);
        EXPECT_EQ(count.Count(), 0);
        EXPECT_EQ(joined.GetText(0).view(), std::u16string(text->GetText(0).view()) + u"z");
    }
    EXPECT_EQ(appended.GetText(0).view(), u"abcdefg");
    EXPECT_EQ(set.GetText(0).view(), u"abcdefgh");
}

}  // namespace
