#pragma once

#include <QString>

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
// desktop's secret store. Runs an event loop while the store answers.
TUploadSecret ReadUploadSecret(const QString &targetKey);
// Keeps the secret in the desktop's secret store, never anywhere else; raises Exception when the store
// cannot take it.
void StoreUploadSecret(const QString &targetKey, const QString &secret);
