// A form's picture drawn off screen, independent of what the screen shows: at a chosen size, in
// its own language and theme, written as a BMP or JPEG file, or handed to the image printing
// program. The thumbnail script methods call these. Not here: pictures of windows on the screen
// (window_capture.h) or the script methods themselves.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/string.h"

class CNPForm;

namespace project {

// Passed for a width or height: the form's own.
inline constexpr int32_t kFormOwnSize = -1;

// What the image printing program is told besides the file; an empty text is left out.
struct PrintImageOptions {
    platform::String title;
    platform::String printer;
    platform::String paper;
    platform::String orientation;
    platform::String documentName;
    platform::String footer;
};

}  // namespace project

// Draws the form into a width x height picture (kFormOwnSize takes the form's own width or
// height; its zoom follows the size), with the language given (empty: the form's, else the
// project's) and the form's theme, and writes it to the path: a BMP file for the type "bmp"
// (exactly), a JPEG file at the default quality for any other type. The form's view rectangle
// and the theme are put back; the language stays. False for a null form, a size below 1 or a
// file that cannot be written (a missing folder too).
[[nodiscard]] bool RenderFormToImageFile(CNPForm* form, const platform::String& path, const platform::String& type,
                                         int32_t width, int32_t height, const platform::String& language);

// Renders the form as RenderFormToImageFile does into a new BMP file in the per-user temporary
// folder and starts the image printing program on it, which deletes the file when done. False
// when no temporary file can be made, the picture cannot be written or the program cannot be
// started; the temporary file is then removed.
[[nodiscard]] bool PrintFormImage(CNPForm* form, const project::PrintImageOptions& options, int32_t width,
                                  int32_t height, const platform::String& language);

// The printing steps on their own: a temporary BMP file made exclusively in the per-user folder,
// filled by writePicture (given the file's path), then the image printing program started on it
// with the instruction to delete it. False when no file can be made, writePicture answers false or
// the program cannot start; the temporary file is then removed.
[[nodiscard]] bool PrintPictureThroughTempFile(const std::function<bool(const platform::String& file)>& writePicture,
                                               const project::PrintImageOptions& options);
