/*
 * Shared base for the music dialog tests. It provides an installation folder with the form skin
 * and trackbar bitmaps, a project with one gallery named "Trip", a recording prompt, scripted file
 * dialogs, a config, a job synchronizer and a fake preview player. Open builds the movie dialog or
 * the gallery dialog for a kind, Services hands each dialog these parts, and Tone makes music
 * files with ffmpeg on demand.
 */
#pragma once

// A project, an installation folder with the dialog skins, music files made by the ffmpeg program, and stand-ins
// for the file dialog and the preview player, for the music dialog tests.
#include "FFmpegTool.h"
#include "ScriptedFileDialogs.h"
#include "SkinFixture.h"
#include "TestFiles.h"
#include "editing/FrmGalleryMusic.h"
#include "editing/FrmSWFMusic.h"
#include "model/KPProject.h"
#include "platform/RecordingPrompt.h"
#include "support/AppConfig.h"
#include "support/JobSynchronizer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Records what the dialog asks of its player; positions are reported by the test.
struct TFakePreview : IMusicPreview
{
    // The state sits in a shared block, so the test keeps it even after the dialog drops its
    // player; Start and Volume stay -1 until the dialog sets them.
    struct TState
    {
        QString File;
        int64_t Start = -1;
        bool Open = false;
        bool Paused = false;
        int Volume = -1;
        QList<int64_t> Seeks;
    };
    std::shared_ptr<TState> State = std::make_shared<TState>();

    void Open(const QString &file, int64_t start) override
    {
        State->File = file;
        State->Start = start;
        State->Open = true;
    }
    void Close() override
    {
        State->Open = false;
        // Closing also clears the pause.
        State->Paused = false;
    }
    bool IsOpen() const override { return State->Open; }
    void SetPaused(bool paused) override { State->Paused = paused; }
    // Each seek appends its position, so the list keeps every seek in order.
    void Seek(int64_t position) override { State->Seeks << position; }
    void SetVolume(int volume) override { State->Volume = volume; }
};

class MusicFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SkinFixture::WriteCommonForm(FDir.path());
        WriteTrackbarPictures();
        Project.Galleries->Add()->Name = "Trip";
        // Both kinds of music on, so the dialogs' track controls are enabled.
        Project.Setting->UseGalleryMusic = true;
        Config.Load();
    }

    void WriteTrackbarPictures() const
    {
        const QString folder = FDir.path() + "/skin/trackbar/";
        SkinFixture::WriteBitmap(folder + "TRACK.bmp", {260, 15}, QColor(120, 120, 120));
        for (const char *name : {"SEGMENTSTART", "SEGMENTEND"})
            SkinFixture::WriteBitmap(folder + name + ".bmp", {11, 19}, QColor(40, 160, 40));
        for (const char *name : {"TICKUP", "TICKDOWN", "TICKHOT", "TICKDISABLE"})
            SkinFixture::WriteBitmap(folder + name + ".bmp", {11, 18}, QColor(200, 200, 40));
        for (const char *name : {"STARTCUT", "ENDCUT"})
            SkinFixture::WriteBitmap(folder + name + ".bmp", {11, 9}, QColor(231, 231, 231));
    }

    TAppPaths Paths() const { return TAppPaths::OnFolder(FDir.path()); }
    QString PathOf(const QString &name) const { return FDir.filePath(name); }

    // A stereo tone of the given length; the format follows the name's extension.
    QString Tone(const QString &name, int seconds) const
    {
        // An existing file is reused, so repeated calls with the same name run ffmpeg only once,
        // and the length is the one from the first call.
        if (QFile::exists(PathOf(name)))
            return PathOf(name);
        const QString error =
            RunFFmpeg({"-f", "lavfi", "-i", QStringLiteral("sine=d=%1").arg(seconds), "-ac", "2", PathOf(name)});
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return PathOf(name);
    }

    TAudiosProj &Tracks(const TMusicFormKind &kind) { return kind.Tracks(Project, 0); }

    TAudioProj &AddTrack(const TMusicFormKind &kind, const QString &file, unsigned begin, unsigned end)
    {
        TAudioProj &track = *Tracks(kind).Add();
        track.FileName = file;
        track.BeginTime = begin;
        track.EndTime = end;
        // The GUID counts the tracks of this kind: the first track added is "{1}", the second
        // "{2}".
        track.GUID = QStringLiteral("{%1}").arg(Tracks(kind).Count());
        return track;
    }

    TMusicFormServices Services()
    {
        return {Paths(),
                Prompt,
                Files,
                Config,
                [this] {
                    auto preview = std::make_unique<TFakePreview>();
                    Preview = preview->State;
                    return preview;
                },
                Jobs};
    }

    std::unique_ptr<TMusicForm> Open(const TMusicFormKind &kind)
    {
        // The kind is compared by address, so only MovieMusicKind itself opens the movie dialog;
        // any other kind opens the dialog for gallery 0.
        if (&kind == &MovieMusicKind)
            return std::make_unique<TSWFMusicForm>(Services(), Project);
        return std::make_unique<TGalleryMusicForm>(Services(), Project, 0);
    }

    QTemporaryDir FDir;
    TKPProject Project;
    TRecordingPrompt Prompt;
    TScriptedFileDialogs Files;
    TConfig Config{FDir.filePath("app.cfg"), {}};
    std::shared_ptr<TFakePreview::TState> Preview;
    TJobSynchronizer Jobs;
};
