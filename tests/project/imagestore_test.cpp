// The shared image store: one holder per exact name with a reference per user, the last
// hand-back removing the entry, no file read until a holder is drawn (and read again after the
// entry went), holders from elsewhere, and users on several threads at once.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/device_context.h"
#include "platform/images_test_support.h"
#include "project/image_holder.h"
#include "project/image_store.h"

namespace {

using images_test::kBlue;
using images_test::kGreen;
using images_test::Native;

TEST(ImageStore, UsersOfOnePathShareOneHolderUntilTheLastHandsItBack) {
    project::ImageStore store;
    CNImageHolder* first = store.LoadImage(u"c:\\img\\back.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(first->GetFileName(), platform::String(u"c:\\img\\back.png"));
    EXPECT_EQ(first->GetBitmap(), nullptr);  // nothing read yet

    CNImageHolder* second = store.LoadImage(u"c:\\img\\back.png");
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->GetRefCount(), 2);
    EXPECT_EQ(store.GetCount(), 1u);

    store.ReleaseImage(second);
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(store.Find(u"c:\\img\\back.png"), first);

    store.ReleaseImage(first);
    EXPECT_EQ(store.Find(u"c:\\img\\back.png"), nullptr);
    EXPECT_EQ(store.GetCount(), 0u);

    // The next request makes a new holder of its own.
    CNImageHolder* again = store.LoadImage(u"c:\\img\\back.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetRefCount(), 1);
    EXPECT_EQ(store.GetCount(), 1u);
    store.ReleaseImage(again);
}

TEST(ImageStore, NamesCompareExactly) {
    project::ImageStore store;
    EXPECT_EQ(store.LoadImage(u""), nullptr);
    EXPECT_EQ(store.GetCount(), 0u);

    const char16_t* names[] = {u"Back.png", u"back.png", u"back.PNG", u"back.png "};
    std::vector<CNImageHolder*> holders;
    for (const char16_t* name : names) holders.push_back(store.LoadImage(name));
    EXPECT_EQ(store.GetCount(), 4u);
    for (size_t i = 0; i < holders.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(holders[i], nullptr);
        EXPECT_EQ(holders[i]->GetRefCount(), 1);
        EXPECT_EQ(store.Find(names[i]), holders[i]);
        for (size_t j = 0; j < i; ++j) EXPECT_NE(holders[i], holders[j]);
    }
    for (CNImageHolder* holder : holders) store.ReleaseImage(holder);
    EXPECT_EQ(store.GetCount(), 0u);
    store.ReleaseImage(nullptr);
}

TEST(ImageStore, ANewHolderAfterTheLastHandBackReadsTheFileAgain) {
    images_test::TempFolder folder;
    const std::string path = folder.File("back.bmp");
    ASSERT_TRUE(images_test::WriteFile(path, images_test::MakeBmp(8, 8, kBlue)));
    project::ImageStore store;
    const auto drawn = [](CNImageHolder* holder) {
        platform::Image image(8, 8, 0x00FFFFFF);
        {
            platform::DeviceContext dc(image);
            holder->DrawImage(dc, 0, 0, 8, 8, platform::kNoColor);
        }
        return image.GetPixel(5, 5);
    };

    CNImageHolder* holder = store.LoadImage(Native(path).view());
    EXPECT_EQ(drawn(holder), kBlue);
    // While a user holds it, a second user gets the picture already read.
    ASSERT_TRUE(images_test::WriteFile(path, images_test::MakeBmp(8, 8, kGreen)));
    CNImageHolder* shared = store.LoadImage(Native(path).view());
    EXPECT_EQ(drawn(shared), kBlue);
    store.ReleaseImage(shared);
    store.ReleaseImage(holder);

    CNImageHolder* fresh = store.LoadImage(Native(path).view());
    EXPECT_EQ(fresh->GetBitmap(), nullptr);
    EXPECT_EQ(drawn(fresh), kGreen);
    store.ReleaseImage(fresh);
}

TEST(ImageStore, AHolderFromElsewhereIsHandedBackLikeAnyOther) {
    project::ImageStore store;
    CNImageHolder* stored = store.LoadImage(u"a.png");
    auto* foreign = new CNImageHolder();
    foreign->SetFileName(u"a.png");
    foreign->AddRef();
    store.ReleaseImage(foreign);
    EXPECT_EQ(foreign->GetRefCount(), 1);
    // The last reference ends it (the sanitizer would see a leak otherwise) and leaves the
    // stored holder of the same name alone.
    store.ReleaseImage(foreign);
    EXPECT_EQ(store.Find(u"a.png"), stored);
    EXPECT_EQ(stored->GetRefCount(), 1);
    store.ReleaseImage(stored);
    EXPECT_EQ(store.GetCount(), 0u);
}

TEST(ImageStore, UsersOnSeveralThreadsNeverGetAnEndedHolder) {
    CQCriticalHandle projectSection;
    for (CQCriticalHandle* section : {static_cast<CQCriticalHandle*>(nullptr), &projectSection}) {
        SCOPED_TRACE(section ? "project's section" : "own section");
        project::ImageStore store(section);
        constexpr int kThreads = 4;
        constexpr int kRounds = 2000;
        std::vector<std::thread> threads;
        std::vector<int> wrongNames(kThreads, 0);
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&store, &wrongNames, t] {
                const char16_t* names[] = {u"one.png", u"two.png"};
                for (int i = 0; i < kRounds; ++i) {
                    const char16_t* name = names[(i + t) % 2];
                    CNImageHolder* holder = store.LoadImage(name);
                    if (holder->GetFileName() != platform::String(name)) ++wrongNames[static_cast<size_t>(t)];
                    store.ReleaseImage(holder);
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
        for (int count : wrongNames) EXPECT_EQ(count, 0);
        EXPECT_EQ(store.GetCount(), 0u);
    }
}

}  // namespace
