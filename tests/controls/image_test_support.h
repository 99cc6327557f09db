// Fixture for the image control tests: an image control of any of the four classes under a
// form-like parent, in a fake view that lends a real image store and resolves file names inside
// a temporary folder; picture files written there as BMP; drawing at zoom 1 on a white image.
#pragma once

#include <string>
#include <string_view>

#include "controls/image_controls.h"
#include "core/value.h"
#include "objects/objects_test_support.h"
#include "platform/device_context.h"
#include "project/form.h"
#include "project/image_encoder.h"
#include "project/image_store.h"
#include "support/temp_dir.h"

namespace image_test {

inline constexpr uint32_t kWhite = 0x00FFFFFF;
inline constexpr uint32_t kRed = 0x000000FF;
inline constexpr uint32_t kGreen = 0x0000FF00;
inline constexpr uint32_t kBlue = 0x00FF0000;
inline constexpr uint32_t kBlack = 0x00000000;

// The objects tests' view with the image store of a project behind it.
class ImageView : public objects_test::FakeView {
public:
    CNImageHolder* GetImage(std::u16string_view path) override { return images.LoadImage(path); }
    bool ReleaseImage(CNImageHolder* holder) override {
        images.ReleaseImage(holder);
        return true;
    }
    // The file text inside the folder; empty (no resolver) while the folder is empty.
    platform::String ResolveFilePath(std::u16string_view fileText, int32_t) override {
        if (folder.IsEmpty()) return {};
        return folder + u"/" + platform::String(fileText);
    }

    project::ImageStore images;
    platform::String folder;
};

// A picture of the size: the left part up to splitX in `left`, the rest in `right`.
inline platform::Image TwoColors(int32_t width, int32_t height, uint32_t left, uint32_t right, int32_t splitX) {
    platform::Image image(width, height, right);
    platform::DeviceContext dc(image);
    dc.FillRect(platform::Rect{0, 0, splitX, height}, left);
    return image;
}

template <typename T>
struct ImageScene {
    ImageScene() : form(new objects_test::TrackingGroup(u"Form")) {
        view.engine = &engine;
        view.folder = platform::String::FromUtf8(dir.path());
        form->SetRect(platform::Rect{0, 0, 1000, 1000});
        form->AttachToView(nullptr, &view, false);
        image = new T();
        image->SetName(u"I");
        form->AddChild(image);
        image->AttachToView(nullptr, &view, false);
        image->SetRect(platform::Rect{0, 0, 100, 60});
        // Started, so that terminating it runs its hooks.
        image->Initialize(false);
    }
    // Holders go back to the store before the store goes.
    ~ImageScene() { image->Terminate(false); }

    // Writes the picture as name (a BMP file) in the folder.
    bool Write(const std::string& name, const platform::Image& picture) {
        return project::SaveImageFile(picture, platform::String::FromUtf8(dir.path() + "/" + name),
                                      project::ImageEncoder::Bmp);
    }
    bool WriteSolid(const std::string& name, uint32_t color, int32_t width = 10, int32_t height = 10) {
        return Write(name, platform::Image(width, height, color));
    }
    bool Set(std::u16string_view name, std::u16string_view text) { return image->SetProperty(name, CNValue(text)); }
    bool Set(std::u16string_view name, double number) { return image->SetProperty(name, CNValue(number)); }
    std::string Text(std::u16string_view name, int32_t mode = CNPObject::kPropertyCurrent) {
        CNValue value(u"untouched");
        if (!image->GetPropertyByName(mode, name, value)) return "<none>";
        return value.GetText(0).ToUtf8();
    }
    // Draws at zoom 1 on a white image of the size.
    platform::Image Render(int32_t width = 200, int32_t height = 200) {
        platform::Image target(width, height, kWhite);
        platform::DeviceContext dc(target);
        image->Draw(&dc, image->GetViewRect(), 1.0, 1.0);
        return target;
    }

    testsupport::TempDir dir{"image_controls"};
    objects_test::FakeEngine engine;
    ImageView view;
    objects_test::Owned<objects_test::TrackingGroup> form;
    T* image = nullptr;
};

}  // namespace image_test
