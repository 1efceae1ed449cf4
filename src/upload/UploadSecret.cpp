#include "UploadSecret.h"

#include "support/Exceptions.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {
const QString Service = QStringLiteral("Pictavo upload");

// Waits for the job's answer; a secret store that cannot keep it safe is a failure, never a plain file.
void Run(QKeychain::Job &job)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

QString StoreFailure(const QKeychain::Job &job)
{
    return QStringLiteral("The desktop's secret store is not available (%1). Give the password in the "
                          "environment variable %2 instead.")
        .arg(job.errorString(), QLatin1String(UploadSecretVariable));
}
} // namespace

TUploadSecret ReadUploadSecret(const QString &targetKey)
{
    if (qEnvironmentVariableIsSet(UploadSecretVariable))
        return {qEnvironmentVariable(UploadSecretVariable), true, {}};
    QKeychain::ReadPasswordJob job(Service);
    job.setKey(targetKey);
    Run(job);
    if (job.error() == QKeychain::NoError)
        return {job.textData(), true, {}};
    if (job.error() == QKeychain::EntryNotFound)
        return {};
    return {{}, false, StoreFailure(job)};
}

void StoreUploadSecret(const QString &targetKey, const QString &secret)
{
    QKeychain::WritePasswordJob job(Service);
    job.setKey(targetKey);
    job.setTextData(secret);
    Run(job);
    if (job.error() != QKeychain::NoError)
        throw Exception(StoreFailure(job));
}
