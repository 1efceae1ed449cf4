/*
 * Reads and stores the upload secret through QtKeychain jobs on the desktop's secret store. When
 * reading, the environment variable takes precedence over the store. The "Later" functions start a
 * job and report through a callback tied to a context object. The waiting forms wrap those
 * functions in Waiting, which runs a local event loop until the callback fires.
 */
#include "UploadSecret.h"

#include "support/Exceptions.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {
const QString Service = QStringLiteral("Pictavo upload");

// A secret store that cannot keep it safe is a failure, never a plain file.
template <typename TJob> TJob *MakeJob(const QString &targetKey)
{
    auto *job = new TJob(Service);
    // With auto-delete on, the job deletes itself after finishing. The captured job pointer is
    // therefore used only inside the finished handler.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(targetKey);
    return job;
}

QString StoreFailure(const QKeychain::Job &job)
{
    return QStringLiteral("The desktop's secret store is not available (%1). Give the password in the "
                          "environment variable %2 instead.")
        .arg(job.errorString(), QLatin1String(UploadSecretVariable));
}

TUploadSecret Answer(const QKeychain::ReadPasswordJob &job)
{
    if (job.error() == QKeychain::NoError)
        return {job.textData(), true, {}};
    // A missing entry is not a failure: it gives Found false with an empty Failure. This tells
    // "nothing stored" apart from "store unavailable".
    if (job.error() == QKeychain::EntryNotFound)
        return {};
    return {{}, false, StoreFailure(job)};
}

// Runs `start` and serves events until it has answered.
template <typename T> T Waiting(const std::function<void(QObject *, std::function<void(const T &)>)> &start)
{
    QEventLoop loop;
    T result{};
    bool answered = false;
    // The answered flag matters because quit() called before exec() has no effect. If the callback
    // ran inside start, exec would otherwise wait forever.
    start(&loop, [&](const T &answer) {
        result = answer;
        answered = true;
        loop.quit();
    });
    if (!answered)
        loop.exec();
    return result;
}
} // namespace

void ReadUploadSecretLater(const QString &targetKey, QObject *context,
                           std::function<void(const TUploadSecret &)> answer)
{
    if (qEnvironmentVariableIsSet(UploadSecretVariable)) {
        const TUploadSecret given{qEnvironmentVariable(UploadSecretVariable), true, {}};
        // A zero-delay single shot defers the answer to the event loop, so the callback never runs
        // inside this call, just as with the store path. Because the call is tied to context, it
        // is dropped if context is gone.
        return QTimer::singleShot(0, context, [answer = std::move(answer), given] { answer(given); });
    }
    auto *job = MakeJob<QKeychain::ReadPasswordJob>(targetKey);
    // Connecting with context as the receiver drops the answer if context is destroyed before the
    // job finishes.
    QObject::connect(job, &QKeychain::Job::finished, context,
                     [job, answer = std::move(answer)] { answer(Answer(*job)); });
    job->start();
}

TUploadSecret ReadUploadSecret(const QString &targetKey)
{
    return Waiting<TUploadSecret>([&](QObject *context, std::function<void(const TUploadSecret &)> answer) {
        ReadUploadSecretLater(targetKey, context, std::move(answer));
    });
}

void StoreUploadSecretLater(const QString &targetKey, const QString &secret, QObject *context,
                            std::function<void(const QString &)> done)
{
    // Storing has no environment-variable path: it always goes through the store.
    auto *job = MakeJob<QKeychain::WritePasswordJob>(targetKey);
    job->setTextData(secret);
    QObject::connect(job, &QKeychain::Job::finished, context, [job, done = std::move(done)] {
        done(job->error() == QKeychain::NoError ? QString() : StoreFailure(*job));
    });
    job->start();
}

void StoreUploadSecret(const QString &targetKey, const QString &secret)
{
    const QString failure = Waiting<QString>([&](QObject *context, std::function<void(const QString &)> done) {
        StoreUploadSecretLater(targetKey, secret, context, std::move(done));
    });
    if (!failure.isEmpty())
        throw Exception(failure);
}
