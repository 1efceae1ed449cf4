#pragma once

#include <QByteArray>
#include <QString>

// Stands for the publishing machine's paths in what a publish leaves in its output folder: a keyed hash,
// with a key of the user's own kept in the state folder, tells the same path again at the next publish
// without revealing it to anyone who reads the folder.
class TPublishIdentity
{
public:
    // The user's key in `stateDir`, made there at the first publish. Where it cannot be kept, a key for
    // this run only: nothing leaks, the next publish just does not know this one's paths.
    static TPublishIdentity OfUser(const QString &stateDir);
    explicit TPublishIdentity(QByteArray key) : FKey(std::move(key)) {}

    // 64 lower-case hex digits; empty for an empty text.
    QByteArray Of(const QString &text) const;
    QByteArray Of(const QByteArray &bytes) const;

private:
    QByteArray FKey;
};

inline const QString PublishKeyName = QStringLiteral("publish-identity.key");
