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
// Reads the password or passphrase before anything is published, and refuses one that would travel in
// clear unless --insecure-ok allows it.
void ReadCliUploadSecret(TCliUploadArgs &upload);
// Brings the target's folder up to the published folder, with progress on stderr; Ctrl+C stops it.
void UploadPublishedFolder(const QString &folder, const TCliUploadArgs &upload);
