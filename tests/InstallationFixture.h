/*
 * Builds a fake installation in a temporary folder that goes away with the fixture. It holds the
 * skin files from SkinFixture, a player archive, a preloader, carousel settings and a URL config.
 * Documents and Pictures paths point below the same folder. ReadAll reads a file back whole for
 * comparison in tests.
 */
#pragma once

#include "SkinFixture.h"
#include "platform/AppPaths.h"
#include "session/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

// A temporary installation folder with everything the main window reads, and a documents folder.
struct TInstallationFixture
{
    QTemporaryDir Dir;
    QByteArray NetworkPlayer = "FWS-network-player-body";
    QByteArray LocalPlayer = "local-10by";

    TInstallationFixture()
    {
        SkinFixture::WriteMain(Dir.path());
        SkinFixture::WriteCommonForm(Dir.path());
        WriteFile("res/kpwres.dat", PlayerArchive(NetworkPlayer, LocalPlayer));
        WriteFile("res/preloader/Cirle.swf", "FWS-preloader");
        WriteFile("mini/mini.xml",
                  "<Corvane><Carousel size=\"800x600\" aspectRatio=\"4:3\" recommend=\"16:9\"/></Corvane>");
        WriteFile("URL.cfg", "[CorvaneURL]\r\nHelpPage=https://help.example.org/pictavo\r\n");
    }

    // The archive is the network bytes, then the local bytes, then the local part's length as four
    // little-endian bytes. For example, "local-10by" is 10 bytes long, so the trailer is 0A 00 00
    // 00.
    static QByteArray PlayerArchive(const QByteArray &network, const QByteArray &local)
    {
        QByteArray size(4, '\0');
        qToLittleEndian<quint32>(quint32(local.size()), size.data());
        return network + local + size;
    }

    void WriteFile(const QString &relative, const QByteArray &data) const
    {
        const QString name = Dir.filePath(relative);
        // mkpath creates any missing parent folders, such as res/preloader, before the file is
        // written.
        QDir().mkpath(QFileInfo(name).absolutePath());
        QFile file(name);
        file.open(QIODevice::WriteOnly);
        file.write(data);
    }

    QString Path(const QString &relative) const { return Dir.filePath(relative); }
    TAppPaths Paths() const { return TAppPaths::OnFolder(Dir.path()); }
    // Both paths end in a slash and lie inside the temporary folder. They are not created here.
    TUserFolders Folders() const { return {Dir.filePath("Documents/"), Dir.filePath("Pictures/")}; }
};

inline QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    // If the file cannot be opened, readAll gives an empty array.
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}
