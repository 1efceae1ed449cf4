/*
 * Packs a folder tree into a ZIP archive through libzip. ZipFolder walks the folder and hands each
 * directory and regular file to TZipWriter, which wraps one zip_t opened on a temporary ".part"
 * file beside the target. Entries are named relative to the folder's parent, so the folder itself
 * becomes the archive's top entry. Files whose suffix is in IsCompressed's set are stored and the
 * rest deflated, and each entry gets a fixed Unix mode. Every error detected here raises
 * std::runtime_error through Fail: the unfinished archive is discarded, the .part file is removed,
 * and only a complete archive is renamed onto the target.
 */
#include "ZipFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <zip.h>

namespace {
// Every error this file detects leaves through here, so callers only need to catch
// std::runtime_error and read its message.
[[noreturn]] void Fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

// Gives the text of the archive's most recent libzip error, decoded from the local 8-bit encoding.
QString ZipErrorText(zip_t *zip)
{
    return QString::fromLocal8Bit(zip_strerror(zip));
}

// Formats that deflate cannot shrink.
bool IsCompressed(const QString &fileName)
{
    // Built once, on the first call, and shared by all later calls.
    static const QSet<QString> extensions = {
        QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif"),
        QStringLiteral("mp3"),  QStringLiteral("mp4"),  QStringLiteral("m4a"), QStringLiteral("aac"),
        QStringLiteral("ogg"),  QStringLiteral("flv"),  QStringLiteral("zip"), QStringLiteral("swf"),
        QStringLiteral("webm"), QStringLiteral("mov"),  QStringLiteral("avi"), QStringLiteral("wmv")};
    // The suffix is lowercased before the lookup, so "Photo.JPG" matches "jpg". A name without a
    // dot has an empty suffix and is never in the set.
    return extensions.contains(QFileInfo(fileName).suffix().toLower());
}

// Owns one zip_t from construction until Close. The archive is written out only by zip_close; if
// Close is never reached, the destructor discards everything that was added.
class TZipWriter
{
public:
    explicit TZipWriter(const QString &fileName) : FFileName(fileName)
    {
        int error = 0;
        // ZIP_TRUNCATE makes libzip treat an existing file at this path as empty instead of
        // reading it as an archive. On failure libzip returns null and leaves only an error code
        // in `error`.
        FZip = zip_open(QFile::encodeName(fileName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!FZip) {
            // The bare code is turned into text through a temporary zip_error_t, which has to be
            // finalised before Fail throws.
            zip_error_t reason;
            zip_error_init_with_code(&reason, error);
            const QString text = QString::fromLocal8Bit(zip_error_strerror(&reason));
            zip_error_fini(&reason);
            Fail(QStringLiteral("Cannot create \"%1\": %2").arg(fileName, text));
        }
    }
    ~TZipWriter()
    {
        if (FZip)
            zip_discard(FZip);
    }

    void AddFolder(const QString &name)
    {
        const zip_int64_t index = zip_dir_add(FZip, (name + QLatin1Char('/')).toUtf8().constData(), ZIP_FL_ENC_UTF_8);
        if (index < 0)
            Fail(QStringLiteral("Cannot add \"%1\": %2").arg(name, ZipErrorText(FZip)));
        SetMode(index, S_IFDIR | 0755);
    }

    void AddFile(const QString &path, const QString &name)
    {
        zip_source_t *source = zip_source_file(FZip, QFile::encodeName(path).constData(), 0, 0);
        if (!source)
            Fail(QStringLiteral("Cannot read \"%1\": %2").arg(path, ZipErrorText(FZip)));
        const zip_int64_t index = zip_file_add(FZip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // zip_file_add takes ownership of the source only when it succeeds, so a failed add
            // has to free the source here.
            zip_source_free(source);
            Fail(QStringLiteral("Cannot add \"%1\": %2").arg(path, ZipErrorText(FZip)));
        }
        // The choice depends on the entry name's suffix: "beach.JPG" is stored as it is, while
        // "notes.txt" is deflated.
        zip_set_file_compression(FZip, zip_uint64_t(index), IsCompressed(name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        SetMode(index, S_IFREG | 0644);
    }

    void Close()
    {
        // On success zip_close also frees the handle, so FZip is cleared to stop the destructor
        // from discarding it. On failure the handle stays set and the destructor discards it.
        if (zip_close(FZip) < 0)
            Fail(QStringLiteral("Cannot write \"%1\": %2").arg(FFileName, ZipErrorText(FZip)));
        FZip = nullptr;
    }

private:
    // Unpacked, the gallery gets the usual modes whatever the publishing machine's umask was.
    void SetMode(zip_int64_t index, mode_t mode)
    {
        // The Unix mode goes in the upper 16 bits of the external attributes. For example, S_IFREG
        // | 0644 is octal 0100644 and is stored as 0100644 << 16.
        if (zip_file_set_external_attributes(FZip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(mode) << 16) <
            0)
            Fail(QStringLiteral("Cannot set the mode of entry %1: %2").arg(index).arg(ZipErrorText(FZip)));
    }

    // Used only in Close's error message.
    QString FFileName;
    zip_t *FZip = nullptr;
};
} // namespace

void ZipFolder(const QString &folder, const QString &archive)
{
    // A link named as the folder is the user's choice and is followed; links inside it are left out.
    if (!QFileInfo(folder).isDir())
        Fail(QStringLiteral("The folder \"%1\" does not exist.").arg(folder));
    // cleanPath drops a trailing slash and any "." or ".." parts, so the top entry is the folder's
    // own name rather than an empty one.
    const QString top = QDir::cleanPath(folder);
    const QString partial = archive + QStringLiteral(".part");
    // Any existing .part file at this path is removed before the writer creates it afresh.
    QFile::remove(partial);
    try {
        TZipWriter zip(partial);
        // names start at the folder itself, wherever it was given from
        const QDir base = QFileInfo(top).absoluteDir();
        // For example, a folder given as "../Photos" from /home/u/x gives the base /home/u and the
        // top entry "Photos".
        zip.AddFolder(base.relativeFilePath(QFileInfo(top).absoluteFilePath()));
        // Each entry is compared with the absolute paths of the archive and its .part file, so an
        // archive written inside the folder being packed never packs itself.
        const QString archivePath = QFileInfo(archive).absoluteFilePath();
        // Hidden and System make dot-files and special entries visible. Without FollowSymlinks the
        // iterator does not descend into linked folders, and the isSymLink test below also drops
        // linked files.
        QDirIterator entries(top, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString path = entries.next();
            const QFileInfo info = entries.fileInfo();
            if (info.isSymLink() || info.absoluteFilePath() == archivePath ||
                info.absoluteFilePath() == QFileInfo(partial).absoluteFilePath())
                continue;
            const QString name = base.relativeFilePath(info.absoluteFilePath());
            // An entry that is neither a directory nor a regular file, such as a pipe or a device,
            // is skipped without a message.
            if (info.isDir())
                zip.AddFolder(name);
            else if (info.isFile())
                zip.AddFile(path, name);
        }
        // Close stays inside the try, so a failed write also removes the .part file.
        zip.Close();
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    // one rename: the old archive stays until the new one takes its place
    std::error_code error;
    // std::filesystem::rename replaces an existing target. This overload reports failure through
    // `error` instead of throwing.
    std::filesystem::rename(QFile::encodeName(partial).toStdString(), QFile::encodeName(archive).toStdString(), error);
    if (error) {
        QFile::remove(partial);
        Fail(QStringLiteral("Cannot write \"%1\": %2").arg(archive, QString::fromLocal8Bit(error.message())));
    }
}
