/*
 * Checks how ReadMailServer turns a URL.cfg file into mail settings. The helper Read writes the
 * given text into a file in a fresh temporary folder and reads it back with a fixed fallback
 * recipient. The single test then covers a file without a [Mail] section, a plain section, one
 * asking for TLS, and two Port values.
 */
#include "platform/MailSender.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
TMailServer Read(const QByteArray &urlCfg)
{
    QTemporaryDir folder;
    QFile file(folder.filePath("URL.cfg"));
    file.open(QIODevice::WriteOnly);
    file.write(urlCfg);
    file.close();
    // The second argument is the recipient the test expects whenever the file names none.
    return ReadMailServer(file.fileName(), QStringLiteral("support@example.org"));
}

TEST(MailServer, ReadFromTheMailSectionWithDefaultsForWhatIsMissing)
{
    const TMailServer none = Read("[CorvaneURL]\r\nHelpPage=https://example.org\r\n");
    EXPECT_FALSE(none.IsSet());
    EXPECT_EQ(none.Recipient, QStringLiteral("support@example.org"));
    EXPECT_TRUE(none.Password.isEmpty());

    const TMailServer plain = Read("[Mail]\r\nServer=mail.example.org\r\nUser=reports@example.org\r\n"
                                   "Password= two words \r\n");
    EXPECT_TRUE(plain.IsSet());
    // Without Port or Security, port 25 with STARTTLS is expected, and a User that is an address
    // becomes the sender; the password loses its outer spaces and keeps the inner one.
    EXPECT_EQ(plain.Port, 25);
    EXPECT_EQ(plain.Security, TMailSecurity::StartTls);
    EXPECT_EQ(plain.Sender, QStringLiteral("reports@example.org"));
    EXPECT_EQ(plain.Password, QStringLiteral("two words"));

    const TMailServer tls = Read("[Mail]\r\nServer=mail.example.org\r\nSecurity=TLS\r\nUser=reports\r\n"
                                 "Recipient=help@example.org\r\n");
    EXPECT_EQ(tls.Port, 465);
    EXPECT_EQ(tls.Security, TMailSecurity::ImplicitTls);
    // An account that is no address does not become the sender.
    EXPECT_EQ(tls.Sender, QStringLiteral("help@example.org"));

    EXPECT_EQ(Read("[Mail]\r\nServer=m\r\nPort=587\r\n").Port, 587);
    // A port beyond the TCP range of 65535 falls back to 25, the same as a missing Port.
    EXPECT_EQ(Read("[Mail]\r\nServer=m\r\nPort=99999\r\n").Port, 25);
}
} // namespace
