/*
 * Computes SHA-256 digests through OpenSSL's EVP interface and returns them as hex text. A file is
 * streamed through a 1 MiB buffer, and a byte array is hashed in one call.
 */
#include "FileHash.h"

#include "Exceptions.h"

#include <QFile>
#include <memory>
#include <openssl/evp.h>

namespace {
// OpenSSL uses the processor's SHA instructions: several times the speed of QCryptographicHash here.
class TSha256
{
public:
    TSha256() : FContext(EVP_MD_CTX_new(), EVP_MD_CTX_free)
    {
        // A failed allocation or initialisation throws, so a constructed digest always holds a
        // ready context.
        if (!FContext || EVP_DigestInit_ex(FContext.get(), EVP_sha256(), nullptr) != 1)
            throw Exception(QStringLiteral("Cannot start a SHA-256 digest."));
    }
    void Add(const char *data, qint64 size) { EVP_DigestUpdate(FContext.get(), data, size_t(size)); }
    QByteArray HexResult()
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(FContext.get(), digest, &length);
        // SHA-256 gives 32 bytes, which toHex turns into 64 characters.
        return QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex();
    }

private:
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX *)> FContext;
};
} // namespace

QByteArray Sha256OfFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, file.errorString()));
    TSha256 digest;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(buffer.data(), buffer.size());
        if (read < 0)
            throw EInOutError(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, file.errorString()));
        // A read of zero marks the end, so an empty file yields the digest of no input.
        if (read == 0)
            break;
        digest.Add(buffer.constData(), read);
    }
    return digest.HexResult();
}

QByteArray Sha256OfBytes(const QByteArray &data)
{
    TSha256 digest;
    digest.Add(data.constData(), data.size());
    return digest.HexResult();
}
