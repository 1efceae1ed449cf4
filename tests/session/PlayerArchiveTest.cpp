/*
 * Tests that a player archive splits into a network part and a local part, and that a damaged or
 * absent archive raises EInOutError whose message names the file.
 */
#include "session/PlayerArchive.h"
#include "InstallationFixture.h"
#include "support/Exceptions.h"

#include <gtest/gtest.h>

TEST(PlayerArchive, LastFourBytesGiveTheLocalPlayerSize)
{
    // The fixture builds the archive from the two parts. The name passed to SplitPlayerArchive is
    // used only for messages.
    const QByteArray data = TInstallationFixture::PlayerArchive("NETWORK", "0123456789");
    const TPlayerMovies movies = SplitPlayerArchive(data, "kpwres.dat");
    EXPECT_EQ(movies.Local, QByteArray("0123456789"));
    EXPECT_EQ(movies.Network, QByteArray("NETWORK"));

    // An empty local part leaves every byte before the size as the network part.
    const TPlayerMovies noLocal = SplitPlayerArchive(TInstallationFixture::PlayerArchive("ONLY", ""), "x");
    EXPECT_EQ(noLocal.Network, QByteArray("ONLY"));
    EXPECT_TRUE(noLocal.Local.isEmpty());
}

TEST(PlayerArchive, DamagedArchivesRaiseNamingTheFile)
{
    QByteArray hugeSize = "abc";
    hugeSize.append("\x04\0\0\0", 4); // says 4 bytes, holds 3
    // The empty and the two-byte arrays are too short to hold a four-byte size, and hugeSize
    // states more bytes than come before it.
    for (const QByteArray &data : {QByteArray(), QByteArray("\x01\x00", 2), hugeSize}) {
        try {
            SplitPlayerArchive(data, "/inst/res/kpwres.dat");
            ADD_FAILURE() << "accepted " << data.toHex().constData();
        } catch (const EInOutError &error) {
            EXPECT_TRUE(error.Message().contains("/inst/res/kpwres.dat"));
        }
    }
}

TEST(PlayerArchive, MissingFileIsALoadErrorNamingIt)
{
    QTemporaryDir dir;
    try {
        // The res folder does not exist in the fresh temporary directory, so the read must fail.
        ReadPlayerArchive(dir.filePath("res/kpwres.dat"));
        FAIL() << "a missing archive was accepted";
    } catch (const EInOutError &error) {
        EXPECT_TRUE(error.Message().contains("res/kpwres.dat")) << error.Message().toStdString();
    }
}
