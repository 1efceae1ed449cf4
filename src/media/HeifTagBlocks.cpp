/*
 * Pulls the Exif and XMP blocks of a HEIF file's primary picture out through libheif, from a path
 * or from bytes in memory. Both entry points open a new context and pass it to one shared reader.
 * That reader walks the metadata block IDs and keeps the first Exif block and the first RDF/XML
 * block. Any libheif failure gives empty blocks.
 */
#include "HeifTagBlocks.h"

#include <QFile>
#include <QtEndian>
#include <libheif/heif.h>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace {
using TContext = std::unique_ptr<heif_context, decltype(&heif_context_free)>;
using THandle = std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)>;

TContext NewContext()
{
    // heif_init runs once per process before the first context, even when several threads start at
    // once.
    static std::once_flag once;
    std::call_once(once, [] { heif_init(nullptr); });
    return TContext(heif_context_alloc(), &heif_context_free);
}

// A HEIF Exif block starts with the distance from its end to the TIFF header.
QByteArray TiffPart(const QByteArray &block)
{
    if (block.size() < 4)
        return {};
    // For example, a block starting 00 00 00 06 skips six bytes after the four-byte offset, so the
    // TIFF part starts at index 10.
    const quint32 offset = qFromBigEndian<quint32>(block.constData());
    // An offset past the block's end gives no Exif instead of reading out of range.
    if (offset > quint32(block.size() - 4))
        return {};
    return block.mid(4 + qsizetype(offset));
}

std::string_view Text(const char *text)
{
    return text ? std::string_view(text) : std::string_view();
}

THeifTagBlocks BlocksOf(heif_context *context)
{
    heif_image_handle *primary = nullptr;
    if (heif_context_get_primary_image_handle(context, &primary).code != heif_error_Ok)
        return {};
    const THandle handle(primary, &heif_image_handle_release);
    const int count = heif_image_handle_get_number_of_metadata_blocks(primary, nullptr);
    if (count <= 0)
        return {};
    std::vector<heif_item_id> ids(static_cast<size_t>(count));
    heif_image_handle_get_list_of_metadata_block_IDs(primary, nullptr, ids.data(), count);
    THeifTagBlocks blocks;
    for (const heif_item_id id : ids) {
        const std::string_view type = Text(heif_image_handle_get_metadata_type(primary, id));
        const std::string_view contentType = Text(heif_image_handle_get_metadata_content_type(primary, id));
        const bool exif = type == "Exif";
        const bool xmp = type == "mime" && contentType == "application/rdf+xml";
        QByteArray &target = exif ? blocks.Exif : blocks.Xmp;
        // Only the first block of each kind is kept; later ones and other types are skipped.
        if ((!exif && !xmp) || !target.isEmpty())
            continue;
        QByteArray data(qsizetype(heif_image_handle_get_metadata_size(primary, id)), Qt::Uninitialized);
        // A block libheif fails to read leaves target empty, so a later block of the same kind may
        // still fill it.
        if (heif_image_handle_get_metadata(primary, id, data.data()).code != heif_error_Ok)
            continue;
        target = exif ? TiffPart(data) : data;
    }
    return blocks;
}
} // namespace

THeifTagBlocks ReadHeifTagBlocks(const QString &file)
{
    const TContext context = NewContext();
    if (!context ||
        heif_context_read_from_file(context.get(), QFile::encodeName(file).constData(), nullptr).code != heif_error_Ok)
        return {};
    return BlocksOf(context.get());
}

THeifTagBlocks ReadHeifTagBlocks(const QByteArray &bytes)
{
    const TContext context = NewContext();
    if (!context ||
        heif_context_read_from_memory_without_copy(context.get(), bytes.constData(), size_t(bytes.size()), nullptr)
                .code != heif_error_Ok)
        return {};
    return BlocksOf(context.get());
}
