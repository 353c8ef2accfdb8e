// JPEG encoding and decoding through libjpeg. libjpeg reports fatal errors by
// calling error_exit, which must not return: we longjmp back to the caller's
// setjmp. The functions that call setjmp keep no locals that change after it:
// the libjpeg structs and everything that outlives a longjmp sit in a context
// struct owned by the C++ caller, so no destructor is ever skipped.
#include "thermavist/core/picturecodec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <jerror.h>
#include <jpeglib.h>

namespace tv::core {

namespace {

// Encodes a Picture to JPEG and decodes JPEG data into a Picture, working in memory through
// libjpeg. Each public function fills a context struct and calls runEncode or runDecode. Any
// libjpeg error, or an abort from onProgress, jumps back into that run function, which destroys
// the libjpeg struct and returns false. The public function then turns ctx.failure, or else the
// message kept in ErrorManager, into a failed Result. ErrorManager and ScanLimit extend libjpeg
// structs, so libjpeg calls the handlers here and the handlers recover the extra fields by
// casting. compactJpeg and compactJpegFromBmp build on encodeJpeg to meet a byte limit.
struct ErrorManager {
    jpeg_error_mgr pub; // must stay first: libjpeg hands back a jpeg_error_mgr*
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void onFatalError(j_common_ptr cinfo)
{
    // The cast is valid only because pub is ErrorManager's first member and cinfo->err points at
    // it. format_message writes the text into message, which survives the jump so the caller can
    // read it.
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    // This jumps back to the setjmp in runEncode or runDecode.
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr cinfo, int level)
{
    // A truncated file would otherwise decode "successfully" with grey fill;
    // we refuse it so that no partial picture is ever handed out.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        onFatalError(cinfo);
    // Other warnings are only counted. Levels of 0 and above are trace messages and are ignored.
    if (level < 0)
        ++cinfo->err->num_warnings;
}

// Replacing output_message stops libjpeg from printing to stderr.
void onOutput(j_common_ptr)
{}

void installErrorManager(ErrorManager &err)
{
    // jpeg_std_error first sets every handler to libjpeg's defaults, so the three overrides must
    // follow it.
    jpeg_std_error(&err.pub);
    err.pub.error_exit = onFatalError;
    err.pub.emit_message = onMessage;
    err.pub.output_message = onOutput;
}

struct ScanLimit {
    jpeg_progress_mgr pub; // must stay first
    int maxScans = kMaxJpegScans;
};

// libjpeg calls this periodically. It is installed only in runDecode, so cinfo is a decompress
// struct here.
void onProgress(j_common_ptr cinfo)
{
    auto *d = reinterpret_cast<j_decompress_ptr>(cinfo);
    const auto *limit = reinterpret_cast<ScanLimit *>(cinfo->progress);
    // Counting progressive scans bounds the work that a small file can demand. Past maxScans, the
    // same jump as a fatal error is taken, with this message.
    if (d->progressive_mode && d->input_scan_number > limit->maxScans) {
        auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
        std::snprintf(err->message, sizeof err->message, "too many progressive scans");
        std::longjmp(err->jump, 1);
    }
}

struct EncodeContext {
    const Picture *picture = nullptr;
    int quality = 75;
    unsigned char *buffer = nullptr; // malloc'd by jpeg_mem_dest
    unsigned long size = 0;
    ErrorManager err;
    jpeg_compress_struct cinfo = {};
};

bool runEncode(EncodeContext &ctx)
{
    jpeg_compress_struct &cinfo = ctx.cinfo;
    installErrorManager(ctx.err);
    cinfo.err = &ctx.err.pub;
    // setjmp returns non-zero when a handler jumps back. The struct is then destroyed and false
    // returned, while encodeJpeg still frees the output buffer.
    if (setjmp(ctx.err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    // jpeg_mem_dest allocates and grows ctx.buffer and records its length in ctx.size.
    jpeg_mem_dest(&cinfo, &ctx.buffer, &ctx.size);

    const Picture &pic = *ctx.picture;
    cinfo.image_width = static_cast<JDIMENSION>(pic.width());
    cinfo.image_height = static_cast<JDIMENSION>(pic.height());
    if (pic.isGrey()) {
        cinfo.input_components = 1;
        cinfo.in_color_space = JCS_GRAYSCALE;
    } else {
        cinfo.input_components = 3;
        // JCS_EXT_BGR matches the B, G, R byte order of Bgr24 rows, so rows are handed over
        // without conversion.
        cinfo.in_color_space = JCS_EXT_BGR;
    }
    // jpeg_set_defaults reads in_color_space, so the colour space must be set before this call.
    jpeg_set_defaults(&cinfo);
    // TRUE limits the quantisation tables to baseline values.
    jpeg_set_quality(&cinfo, ctx.quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg's API is not const-correct; it only reads the row.
        JSAMPROW row = const_cast<JSAMPROW>(pic.scanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

struct DecodeContext {
    std::span<const std::uint8_t> data;
    std::size_t maxPixels = kMaxPicturePixels;
    Picture picture;
    std::string failure; // set for refusals that are not libjpeg errors
    ErrorManager err;
    ScanLimit scanLimit;
    jpeg_decompress_struct cinfo = {};
};

bool runDecode(DecodeContext &ctx)
{
    jpeg_decompress_struct &cinfo = ctx.cinfo;
    installErrorManager(ctx.err);
    cinfo.err = &ctx.err.pub;
    if (setjmp(ctx.err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    ctx.scanLimit.pub.progress_monitor = onProgress;
    cinfo.progress = &ctx.scanLimit.pub;
    jpeg_mem_src(&cinfo, ctx.data.data(), static_cast<unsigned long>(ctx.data.size()));
    jpeg_read_header(&cinfo, TRUE);

    // Clamping to one past the maximum dimension keeps the cast to int from wrapping when a header
    // states a huge size.
    const int width = static_cast<int>(std::min<JDIMENSION>(cinfo.image_width, kMaxPictureDimension + 1));
    const int height = static_cast<int>(std::min<JDIMENSION>(cinfo.image_height, kMaxPictureDimension + 1));
    Picture::Format format = Picture::Format::Bgr24;
    if (cinfo.jpeg_color_space == JCS_GRAYSCALE) {
        format = Picture::Format::Grey8;
        cinfo.out_color_space = JCS_GRAYSCALE;
    } else if (cinfo.jpeg_color_space == JCS_YCbCr || cinfo.jpeg_color_space == JCS_RGB) {
        cinfo.out_color_space = JCS_EXT_BGR;
    } else {
        // Colour spaces such as CMYK are refused here through ctx.failure, without a jump.
        ctx.failure = "unsupported JPEG colour space";
    }
    if (ctx.failure.empty() && !Picture::sizeAllowed(width, height, ctx.maxPixels))
        ctx.failure = "JPEG picture size out of range";
    if (!ctx.failure.empty()) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }

    // The picture is allocated only after sizeAllowed has accepted its size.
    ctx.picture = Picture(width, height, format);
    jpeg_start_decompress(&cinfo);
    // Rows are read straight into the picture, so libjpeg's output must match the picture's width,
    // height and channel count exactly.
    if (static_cast<int>(cinfo.output_width) != width || static_cast<int>(cinfo.output_height) != height ||
        cinfo.output_components != ctx.picture.channels()) {
        ctx.failure = "unexpected JPEG output layout";
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = ctx.picture.scanLine(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

} // namespace

Result<Bytes> encodeJpeg(const Picture &picture, int quality)
{
    if (picture.isNull())
        return Result<Bytes>::failure("no picture to encode");
    EncodeContext ctx;
    ctx.picture = &picture;
    ctx.quality = std::clamp(quality, 1, 100);
    const bool ok = runEncode(ctx);
    Bytes out;
    // On failure the buffer may hold partial output; it is freed but never copied.
    if (ok && ctx.buffer)
        out.assign(ctx.buffer, ctx.buffer + ctx.size);
    std::free(ctx.buffer);
    if (!ok)
        return Result<Bytes>::failure(std::string("JPEG encoding failed: ") + ctx.err.message);
    return out;
}

Result<Picture> decodeJpeg(std::span<const std::uint8_t> data, std::size_t maxPixels)
{
    if (data.empty())
        return Result<Picture>::failure("empty JPEG data");
    DecodeContext ctx;
    ctx.data = data;
    ctx.maxPixels = maxPixels;
    if (!runDecode(ctx)) {
        // ctx.failure holds refusals made before libjpeg was stopped; otherwise the libjpeg or
        // scan-limit message is used.
        const std::string why = ctx.failure.empty() ? std::string(ctx.err.message) : ctx.failure;
        return Result<Picture>::failure("cannot decode JPEG: " + why);
    }
    return std::move(ctx.picture);
}

Result<Bytes> compactJpeg(const Picture &picture)
{
    if (picture.isNull())
        return Result<Bytes>::failure("no picture to compress");
    // A picture is either grey or 24-bit already, so it is encoded as it is.
    for (const int quality : {kCompactJpegQuality, kCompactJpegFallbackQuality}) {
        auto jpeg = encodeJpeg(picture, quality);
        // An encoding error ends the search at once.
        if (!jpeg)
            return jpeg;
        if (jpeg->size() <= kCompactJpegLimit)
            return jpeg;
    }
    return Result<Bytes>::failure("picture does not compress to " + std::to_string(kCompactJpegLimit) +
                                  " bytes");
}

Result<Bytes> compactJpegFromBmp(std::span<const std::uint8_t> bmp)
{
    // decodeBmp applies its default pixel limit here.
    auto picture = decodeBmp(bmp);
    if (!picture)
        return Result<Bytes>::failure(picture.error());
    return compactJpeg(*picture);
}

} // namespace tv::core
