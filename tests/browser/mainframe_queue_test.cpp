// The objects that the main frame's queued codes name: found by their live-object id while they
// are alive and in the root's tree, never by an address that a later object may have taken.
#include <gtest/gtest.h>

#include <new>

#include "browser/shell/main_frame.h"
#include "project/form.h"
#include "project/root_client.h"
#include "util/object_registry.h"

namespace {

// A form that ends in storage the test owns, so that the next form is built at the same address.
class InPlaceForm final : public CNPForm {
public:
    void Destroy() override { this->~InPlaceForm(); }
};

TEST(MainFrameQueue, AFreedFormWhoseAddressIsReusedIsNotActedOn) {
    CNPRootClient* root = new CNPRootClient();
    alignas(InPlaceForm) unsigned char storage[sizeof(InPlaceForm)];

    auto* queued = new (storage) InPlaceForm;
    ASSERT_TRUE(root->AddChild(queued));
    const browser::LiveObjectId queuedId{util::ObjectRegistry::GetId(queued)};
    ASSERT_NE(queuedId.id, 0u);
    EXPECT_EQ(browser::FindQueuedObject(root, queuedId), queued);

    // The queued form goes before its code runs; another form takes its place in memory and in
    // the tree.
    ASSERT_TRUE(root->RemoveChild(queued));
    auto* successor = new (storage) InPlaceForm;
    ASSERT_EQ(static_cast<void*>(successor), static_cast<void*>(queued));
    ASSERT_TRUE(root->AddChild(successor));

    EXPECT_EQ(browser::FindQueuedObject(root, queuedId), nullptr);
    const browser::LiveObjectId successorId{util::ObjectRegistry::GetId(successor)};
    EXPECT_EQ(browser::FindQueuedObject(root, successorId), successor);

    // Alive but outside the tree, no id, or no root: nothing either.
    CNPRootClient* other = new CNPRootClient();
    EXPECT_EQ(browser::FindQueuedObject(other, successorId), nullptr);
    EXPECT_EQ(browser::FindQueuedObject(root, browser::LiveObjectId{}), nullptr);
    EXPECT_EQ(browser::FindQueuedObject(nullptr, successorId), nullptr);
    other->Release();

    ASSERT_TRUE(root->RemoveChild(successor));
    root->Release();
}

}  // namespace
