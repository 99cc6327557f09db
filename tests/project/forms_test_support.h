// Shared pieces of the form tests: a view that also answers the form's and the collection's
// questions (grid settings, current form, windows, images from a real image store, paths), a
// window that records what the form asks of it, and a form of a given size attached to such a view.
#pragma once

#include <string>
#include <vector>

#include "objects/form_window.h"
#include "objects/objects_test_support.h"
#include "project/collection.h"
#include "project/form.h"
#include "project/image_holder.h"
#include "project/image_store.h"
#include "project/root_client.h"

namespace forms_test {

using objects_test::AddNew;
using objects_test::FakeEngine;
using objects_test::Owned;
using objects_test::TestObject;

// A window with fixed rectangles; records captures and moves.
class FakeWindow : public objects::FormFrameWindow {
public:
    platform::Rect GetOuterRect() override { return outer; }
    platform::Rect GetParentOuterRect() override { return parentOuter; }
    void MoveTo(const platform::Rect& rect) override {
        moves.push_back(rect);
        outer = rect;
    }
    void CaptureMouse() override { ++captures; }
    void ReleaseMouse() override { ++releases; }

    platform::Rect outer;
    platform::Rect parentOuter;
    std::vector<platform::Rect> moves;
    int captures = 0;
    int releases = 0;
};

// The objects tests' view with the form's and the collection's view interfaces.
class FormView : public objects_test::FakeView {
public:
    const objects::DesignGrid* GetDesignGrid() override { return grid; }
    CNImageHolder* GetImage(std::u16string_view path) override {
        ++imagesLoaded;
        return images.LoadImage(path);
    }
    // Holders that did not come from the store (a test's own) are released as the store would.
    bool ReleaseImage(CNImageHolder* holder) override {
        ++imagesGivenBack;
        images.ReleaseImage(holder);
        return true;
    }
    // The file text inside imageFolder; empty (no resolver) while imageFolder is empty.
    platform::String ResolveFilePath(std::u16string_view fileText, int32_t) override {
        if (imageFolder.IsEmpty()) return {};
        return imageFolder + u"/" + platform::String(fileText);
    }
    bool IsControlView() override { return embedded; }
    CNPObject* GetOwnerControl() override { return hostObject; }
    objects::FormFrameWindow* GetFormFrameWindow() override { return frameWindow; }
    objects::FormWindow* GetFormHostWindow() override { return hostWindow; }
    platform::PointD GetViewOffset() override { return offset; }
    CNPObject* GetCurrentForm() override { return currentForm; }
    void HideToolTip(uint32_t) override {}

    const objects::DesignGrid* grid = nullptr;
    bool embedded = false;
    CNPObject* hostObject = nullptr;
    FakeWindow* frameWindow = nullptr;
    FakeWindow* hostWindow = nullptr;
    platform::PointD offset;
    CNPObject* currentForm = nullptr;
    project::ImageStore images;
    platform::String imageFolder;
    int imagesLoaded = 0;
    int imagesGivenBack = 0;
};

// A form of the size at (0, 0), named "F", attached to the view first (a form without a view
// counts as designed, and its first sizing would count as its first resize).
inline CNPForm* NewForm(FormView* view, int32_t width, int32_t height) {
    auto* form = new CNPForm();
    form->SetName(u"F");
    if (view) form->AttachToView(nullptr, view, true);
    form->SetRect({0, 0, width, height});
    return form;
}

// Adds a child at the rectangle (form coordinates), attached to the form's view.
template <typename T = TestObject>
T* AddChildAt(CNPForm* form, std::u16string_view name, const platform::Rect& rect) {
    T* child = AddNew<T>(form, name);
    child->SetRect(rect);
    if (form->GetView()) child->AttachToView(nullptr, form->GetView(), true);
    return child;
}

// The answer as UTF-8 text (mode 0 current, 1 default); "<none>" when the name is not answered.
inline std::string Answer(CNPObject* object, std::u16string_view name, int32_t mode = 0) {
    CNValue value;
    if (!object->GetPropertyByName(mode, name, value)) return "<none>";
    return value.GetText(0).ToUtf8();
}

}  // namespace forms_test
