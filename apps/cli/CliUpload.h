#pragma once

#include "upload/UploadTarget.h"

#include <QStringList>

struct TCliUploadArgs
{
    TUploadTarget Target;
    QString AcceptedHostKey;
    bool InsecureOk = false;
    QString Secret;

    bool Wanted() const { return !Target.Address.isEmpty(); }
};

// Takes --upload URL and the options that go with it out of the arguments.
TCliUploadArgs TakeUploadArgs(QStringList &args);
// Logs in before anything is published: with the password or passphrase of $PICTAVO_UPLOAD_PASSWORD, else
// with none, and only when the server asks for one with the desktop's secret store's. Refuses a password that
// would travel in clear unless --insecure-ok allows it.
void ReadCliUploadSecret(TCliUploadArgs &upload);
// Brings the target's folder up to the published folder, with progress on stderr; Ctrl+C stops it.
void UploadPublishedFolder(const QString &folder, const TCliUploadArgs &upload);
