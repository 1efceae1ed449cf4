/*
 * Tests the trust file helpers. FlashPlayerTrustFile places the file at a fixed path below the
 * given home folder. AddFlashPlayerTrust appends the parent folder of the given path, with a
 * trailing slash and CRLF, unless a listed line already covers it. Existing lines are rewritten
 * with CRLF endings.
 */
#include "platform/FlashPlayerTrust.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

TEST(FlashPlayerTrust, CreatesTheTrustFileBelowHome)
{
    QTemporaryDir home;
    const QString trustFile = FlashPlayerTrustFile(home.path());
    EXPECT_EQ(trustFile, home.path() + QStringLiteral("/.macromedia/Flash_Player/#Security/FlashPlayerTrust/kpw.cfg"));
    AddFlashPlayerTrust(trustFile, QStringLiteral("/out/web/gallery"));
    // Trust goes to the parent: /out/web/gallery adds /out/web/, not the gallery folder itself.
    EXPECT_EQ(ReadFile(trustFile), QByteArray("/out/web/\r\n"));
}

TEST(FlashPlayerTrust, AddsOnlyFoldersNotYetTrusted)
{
    struct TCase
    {
        QByteArray existing;
        const char *folder;
        QByteArray expected;
    };
    // A listed line covers the folder only when it equals it or is an ancestor by whole path
    // components, compared case-sensitively from the start. So /out/we and /mnt/out/web/ cover
    // nothing here. Blank lines are kept but trust nothing.
    const TCase cases[] = {
        {"/out/\r\n", "/out/web/gallery", "/out/\r\n"},                  // a folder above is trusted
        {"/out/web/\r\n", "/out/web/gallery", "/out/web/\r\n"},          // the same folder
        {"/out/web\n", "/out/web/gallery", "/out/web\r\n"},              // written without separator
        {"/other/\r\n", "/out/web/gallery", "/other/\r\n/out/web/\r\n"}, // appended
        {"/out/we\r\n", "/out/web/gallery", "/out/we\r\n/out/web/\r\n"}, // a name prefix is no parent
        {"/Out/\r\n", "/out/web/gallery", "/Out/\r\n/out/web/\r\n"},     // file names keep their case
        {"\r\n/x/\r\n", "/out/web/gallery", "\r\n/x/\r\n/out/web/\r\n"}, // a blank line trusts nothing
        {"/mnt/out/web/\r\n", "/out/web/gallery", "/mnt/out/web/\r\n/out/web/\r\n"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.existing.toStdString());
        QTemporaryDir home;
        const QString trustFile = FlashPlayerTrustFile(home.path());
        WriteFile(trustFile, c.existing);
        AddFlashPlayerTrust(trustFile, QString::fromLatin1(c.folder));
        // The whole file is compared, so these cases also show that existing lines keep their
        // order.
        EXPECT_EQ(ReadFile(trustFile), c.expected);
    }
}
