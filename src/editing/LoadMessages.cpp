/*
 * Translates the project load's callbacks into messages posted to its progress dialog. Each status
 * kind maps to its own message id, and the load's end maps to LoadFinished or LoadFailed.
 */
#include "LoadMessages.h"

#include "platform/Prompt.h"
#include "support/KPMsg.h"

#include <QObject>

namespace {
int MessageId(TLoadStatus::TKind kind)
{
    switch (kind) {
    case TLoadStatus::MovieMusic:
        return KPMsg::LoadMovieMusic;
    case TLoadStatus::GalleryStart:
        return KPMsg::LoadGallery;
    case TLoadStatus::GalleryMusic:
        return KPMsg::LoadGalleryMusic;
    case TLoadStatus::File:
        break;
    }
    // File, and any value the switch does not list, are reported as LoadFile.
    return KPMsg::LoadFile;
}
} // namespace

TLoadEvents LoadMessages(QObject *dialog, IPrompt &prompt)
{
    TLoadEvents events;
    // wParam: the movie music's track, else the gallery.
    events.Status = [dialog](const TLoadStatus &status) {
        // For movie music the index among the movie's tracks is sent, and for every other kind the
        // gallery number: movie track 2 sends 2, and gallery 5's music sends 5.
        const int wParam = status.Kind == TLoadStatus::MovieMusic ? status.Index : status.Gallery;
        PostKPMessage(dialog, MessageId(status.Kind), status.Text, wParam);
    };
    events.Progress = [dialog](int percent) { PostKPMessage(dialog, KPMsg::LoadProgress, percent); };
    // Shown from the dialog's own loop, after the handler that reported it.
    events.Information = [dialog, &prompt](const QString &text) {
        // Queued with the dialog as context, so the prompt opens on the dialog's thread once
        // pending messages are handled; prompt is held by reference and must outlive the load.
        QMetaObject::invokeMethod(
            dialog, [&prompt, text] { prompt.Information(text); }, Qt::QueuedConnection);
    };
    events.Finished = [dialog](TLoadEnd end, const QString &error) {
        // wParam 0 means a clean finish and 1 means files were found lost; any other end posts
        // nothing.
        if (end == TLoadEnd::Finished || end == TLoadEnd::LostFile)
            PostKPMessage(dialog, KPMsg::LoadFinished, end == TLoadEnd::Finished ? 0 : 1);
        else if (end == TLoadEnd::Failed)
            PostKPMessage(dialog, KPMsg::LoadFailed, error);
    };
    return events;
}
