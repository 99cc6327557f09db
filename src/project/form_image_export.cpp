// The off-screen drawing of a form and the writing or printing of the picture. The picture is
// encoded straight from memory, so a JPEG needs no intermediate file beside the target; the only
// temporary file is the one handed to the printing program, made in the per-user folder.
#include "project/form_image_export.h"

#include "objects/object_folders.h"
#include "platform/device_context.h"
#include "platform/file_system.h"
#include "platform/path_mapper.h"
#include "project/form.h"
#include "project/image_encoder.h"
#include "util/global.h"

namespace {

using platform::String;

// A fresh screen-compatible bitmap is black until drawn on.
constexpr uint32_t kUndrawnColor = 0x00000000;

// Puts the form's view rectangle and the program's theme back however the drawing ends.
class DrawingStateGuard {
public:
    explicit DrawingStateGuard(CNPForm* form) : m_form(form), m_viewRect(form->GetViewRect()) {
        CQGlobal::Instance().GetThemeName(m_theme);
    }
    ~DrawingStateGuard() {
        m_form->SetViewRect(m_viewRect);
        CQGlobal::Instance().SelectTheme(m_theme);
    }
    DrawingStateGuard(const DrawingStateGuard&) = delete;
    DrawingStateGuard& operator=(const DrawingStateGuard&) = delete;

private:
    CNPForm* m_form;
    platform::Rect m_viewRect;
    String m_theme;
};

// The form drawn at the size; a null image for a size below 1.
platform::Image DrawForm(CNPForm* form, int32_t width, int32_t height, const String& language) {
    const platform::Rect own = form->GetRect();
    if (width == project::kFormOwnSize) width = own.right - own.left;
    if (height == project::kFormOwnSize) height = own.bottom - own.top;
    platform::Image picture(width, height, kUndrawnColor);
    if (picture.IsNull()) return picture;

    DrawingStateGuard guard(form);
    form->SetViewRect({0, 0, width, height});
    // The language given wins over the form's and the project's; it stays selected afterwards.
    if (language.IsEmpty()) {
        form->ApplyLocaleLanguage();
    } else {
        CQGlobal::Instance().SelectLanguage(language);
    }
    form->ApplyVisualTheme(String());
    {
        platform::DeviceContext dc(picture);
        form->Paint(&dc, form->GetZoomX(), form->GetZoomY());
    }
    return picture;
}

}  // namespace

bool RenderFormToImageFile(CNPForm* form, const String& path, const String& type, int32_t width, int32_t height,
                           const String& language) {
    if (form == nullptr) return false;
    const platform::Image picture = DrawForm(form, width, height, language);
    if (picture.IsNull()) return false;
    const project::ImageEncoder encoder = type == u"bmp" ? project::ImageEncoder::Bmp : project::ImageEncoder::Jpeg;
    return project::SaveImageFile(picture, path, encoder);
}

bool PrintFormImage(CNPForm* form, const project::PrintImageOptions& options, int32_t width, int32_t height,
                    const String& language) {
    if (form == nullptr) return false;
    return PrintPictureThroughTempFile(
        [&](const String& file) { return RenderFormToImageFile(form, file, String(u"bmp"), width, height, language); },
        options);
}

bool PrintPictureThroughTempFile(const std::function<bool(const String& file)>& writePicture,
                                 const project::PrintImageOptions& options) {
    const String file = MakeTempFileName();
    if (file.IsEmpty()) return false;
    const platform::MappedPath native = platform::GetPathMapper().Map(file);
    if (!native.IsOk()) {
        CQGlobal::DeleteFileForce(file);
        return false;
    }
    // The printing program is another process: it gets the file's own path, not the Windows form.
    if (writePicture(file) &&
        CQGlobal::PrintImageFile(String::FromUtf8(native.path), options.printer, options.paper, options.orientation,
                                 options.title, options.footer, options.documentName, true)) {
        return true;
    }
    platform::RemoveFile(native.path);
    return false;
}
