// The blocks a statement owns (its texts, its child list, its packed postfix) go back to the
// small blocks at the size they were made at: the next block of exactly that size is the one given
// back. A wrong size would file a block among larger ones, and a later record would run past it.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "base/small_blocks.h"
#include "script/packed_postfix.h"
#include "script/statement.h"

namespace {

using script::PackedPostfix;

// Whether the block came back to the size it was made at.
void ExpectReturnedAt(const void* block, size_t size, const std::string& what) {
    void* next = base::AllocateSmallBlock(size);
    EXPECT_EQ(next, block) << what << " (" << size << " bytes)";
    base::FreeSmallBlock(next, size);
}

std::u16string Name(size_t length, char16_t first) {
    std::u16string name;
    for (size_t i = 0; i < length; ++i) name += static_cast<char16_t>(first + i % 20);
    return name;
}

class StatementBlocks : public ::testing::Test {
protected:
    void SetUp() override {
        if (!base::SmallBlocksPooled()) GTEST_SKIP() << "plain heap blocks in this build";
    }
};

TEST_F(StatementBlocks, TextsGoBackAtTheirSize) {
    constexpr size_t kHeader = sizeof(script::StatementTexts);
    for (size_t n = 1; n <= 40; ++n) {
        const std::u16string text2 = u"f." + Name(n, u'a');
        const size_t units2 = text2.size();
        struct Shape {
            const char* what;
            std::u16string text1;
            size_t units;  // the block's characters
        };
        const std::vector<Shape> shapes = {
            {"fixed word", u"while", units2},
            {"end of text2", text2.substr(2), units2},
            {"text1 of its own", Name(n % 9 + 1, u'A'), units2 + n % 9 + 1},
            {"text2 alone", u"", units2},
        };
        for (const Shape& shape : shapes) {
            CSCStatement s(nullptr);
            s.SetTexts(shape.text1, text2);
            const void* block = reinterpret_cast<const std::byte*>(s.Text2InOnePiece().data()) - kHeader;
            s.SetTexts(u"", u"");
            ExpectReturnedAt(block, kHeader + shape.units * sizeof(char16_t), shape.what + std::to_string(n));
        }
        // A name under an owner whose text2 it shares.
        CSCStatement owner(nullptr);
        owner.SetTexts(u"Go", text2);
        CSCStatement shared(nullptr);
        const std::u16string name = Name(n, u'k');
        shared.SetQualifiedName(owner, name);
        const void* block = reinterpret_cast<const std::byte*>(shared.Text1().data()) - sizeof(script::SharedTexts);
        shared.SetTexts(u"", u"");
        ExpectReturnedAt(block, sizeof(script::SharedTexts) + n * sizeof(char16_t), "shared " + std::to_string(n));
    }
}

TEST_F(StatementBlocks, ChildListsGoBackAtTheirRoom) {
    // Room 2, 4, 8, 16, 32 and the blocks in between, given back at each growth and at the end.
    for (size_t children = 1; children <= 33; ++children) {
        script::StatementList list;
        for (size_t i = 0; i < children; ++i) list.push_back(new CSCStatement(nullptr));
        size_t room = 2;
        while (room < children) room *= 2;
        const void* block = reinterpret_cast<const std::byte*>(list.begin()) - 8;
        list.Clear();
        // The room's block, unless it is too large for the small blocks.
        const size_t size = 8 + room * sizeof(CSCStatement*);
        if (size <= base::kSmallBlockLimit) ExpectReturnedAt(block, size, std::to_string(children) + " children");
    }
}

TEST_F(StatementBlocks, PackedPostfixGoesBackAtItsSize) {
    for (size_t count = 1; count <= 12; ++count) {
        for (size_t length = 1; length <= 9; length += 4) {
            script::Postfix postfix;
            size_t units = 0;
            for (size_t i = 0; i < count; ++i) {
                postfix.emplace_back(script::TokenKind::Name, platform::String(Name(length + i, u'a')),
                                     static_cast<int32_t>(i));
                units += length + i;
            }
            PackedPostfix store;
            store.Store(postfix);
            ASSERT_TRUE(store.IsPacked());
            std::vector<PackedPostfix::TokenView> views(count);
            ASSERT_TRUE(store.View(views));
            const size_t header = 8 + count * 8;
            const void* block = reinterpret_cast<const std::byte*>(views[0].text.data()) - header;
            store.Store(script::Postfix());
            ExpectReturnedAt(block, header + units * sizeof(char16_t),
                             std::to_string(count) + " tokens of " + std::to_string(length));
        }
    }
}

TEST_F(StatementBlocks, StatementsGoBackAtTheirKindsSize) {
    CSCStatement* base = new CSCStatement(nullptr);
    const void* block = base;
    delete base;
    ExpectReturnedAt(block, sizeof(CSCStatement), "base");
    CSCStatement* declaration = new CSCDeclareStatement(nullptr);
    block = declaration;
    delete declaration;  // through the base
    ExpectReturnedAt(block, sizeof(CSCDeclareStatement), "declaration");
    CSCStatement* loop = new CSCForStatement(nullptr);
    block = loop;
    delete loop;
    ExpectReturnedAt(block, sizeof(CSCForStatement), "for");
}

}  // namespace
