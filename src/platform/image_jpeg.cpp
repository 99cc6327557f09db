// JPEG writing with libjpeg-turbo, straight from an image's rows (blue, green, red, unused).
// The library reports errors by a jump out of its calls, so the part that runs under it holds
// no objects with destructors. Not here: reading JPEG files (image_file.cpp does, through Qt).
#include "platform/image_file.h"

#include <jpeglib.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>

#include "platform/path_mapper.h"

namespace platform {

namespace {

static_assert(std::endian::native == std::endian::little, "image rows are read as blue, green, red, unused bytes");

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr info) {
    ErrorManager* manager = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(manager->jump, 1);
}

// Warnings are not fatal and not worth a line on stderr.
void OnMessage(j_common_ptr) {}

bool WriteJpeg(FILE* file, const uint8_t* bits, int32_t stride, int32_t width, int32_t height, int32_t quality) {
    jpeg_compress_struct info;
    ErrorManager error;
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = OnError;
    error.base.output_message = OnMessage;
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(bits + static_cast<size_t>(info.next_scanline) * static_cast<size_t>(stride));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

bool SaveJpegFile(const String& path, const Image& image, int32_t quality) {
    if (image.IsNull() || path.IsEmpty()) return false;
    const MappedPath mapped = GetPathMapper().ResolveForWriting(path);
    if (!mapped.IsOk()) return false;
    FILE* file = std::fopen(mapped.path.c_str(), "wbe");
    if (file == nullptr) return false;
    const bool written = WriteJpeg(file, image.GetBits(), image.GetStride(), image.GetWidth(), image.GetHeight(),
                                   std::clamp(quality, 1, 100));
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

}  // namespace platform
