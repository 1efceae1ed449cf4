#pragma once

#include <QString>
#include <functional>

class QObject;

// Gives the password or key passphrase to programs that run without the desktop's secret store.
inline constexpr char UploadSecretVariable[] = "PICTAVO_UPLOAD_PASSWORD";

struct TUploadSecret
{
    QString Secret;
    bool Found = false;
    // Why the secret store could not be asked; empty when it answered (with or without a secret).
    QString Failure;
};

// The secret of the target named by its key: from the environment variable when it is set, else from the
// desktop's secret store. Runs an event loop while the store answers: for programs without windows.
TUploadSecret ReadUploadSecret(const QString &targetKey);
// The same without waiting: `answer` is called on `context`'s thread once the store has answered (at once
// for the variable), and never when `context` is gone by then.
void ReadUploadSecretLater(const QString &targetKey, QObject *context,
                           std::function<void(const TUploadSecret &)> answer);
// Keeps the secret in the desktop's secret store, never anywhere else, without waiting: `done` hears why the
// store could not take it (empty when it did), as ReadUploadSecretLater answers.
void StoreUploadSecretLater(const QString &targetKey, const QString &secret, QObject *context,
                            std::function<void(const QString &failure)> done);
// The same, waiting; raises Exception when the store cannot take it.
void StoreUploadSecret(const QString &targetKey, const QString &secret);
