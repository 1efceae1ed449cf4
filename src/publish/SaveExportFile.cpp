// The second stage of a run: the output folder filled from the working folder and the user's media.
#include "ExportFlash.h"

#include "MovieStageSize.h"
#include "PublishItemFiles.h"
#include "PublishLog.h"
#include "TemplateVariants.h"
#include "media/ImageUtils.h"
#include "model/KPProject.h"
#include "platform/IUtils.h"
#include "support/ErrorText.h"
#include "support/Exceptions.h"
#include "support/PrepareInOrder.h"
#include "support/WholeFile.h"
#include "support/ZelLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// One item's result from the pool: the files its preparation wrote, and its error as text, which
// is raised only when the item's turn comes.
struct TItemOutcome
{
    QStringList Written;
    QString Error;
};

bool Exists(const QString &file)
{
    // An empty name counts as missing without asking the file system.
    return !file.isEmpty() && QFileInfo(file).isFile();
}

bool SameFile(const QString &a, const QString &b)
{
    // Cleaned absolute paths are compared, e.g. "out/./a.jpg" and "out/a.jpg" match; links are not
    // resolved.
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

void RemoveFiles(const QStringList &files)
{
    // Failures are ignored; this only clears files of items prepared ahead.
    for (const QString &file : files)
        QFile::remove(file);
}
} // namespace

void TExportFlash::MakeFolder(const QString &folder) const
{
    // The target is checked before mkpath creates anything.
    CheckedTarget(folder);
    if (!QDir().mkpath(folder))
        throw EInOutError(QStringLiteral("Cannot create folder \"%1\"").arg(folder));
}

// A plain copy: a missing source leaves the target absent, and a file copied onto itself stays.
void TExportFlash::CopyFile(const QString &source, const QString &target) const
{
    if (!Exists(source) || SameFile(source, target))
        return;
    ReplaceFileWithCopy(source, CheckedTarget(target));
}

void TExportFlash::SaveExportFile()
{
    // The output folder comes first, since every later step writes inside it.
    MakeFolder(FOutput);
    CopyPlayer();
    // The projector tail is added only for these two types, right after the player has been
    // copied.
    if (FFlag.ExportType == ExportTypeEXE || FFlag.ExportType == ExportTypeSCR)
        FHooks.ProjectorTail(Published());
    CopyWorkingFiles();
    // Progress advances only for the parts the project uses.
    if (FProject->Background->UseFile) {
        WriteBackground(FProject->Background->FileName, QStringLiteral("backgroundfile"));
        AdvanceProgress();
    }
    if (FProject->Logo->UseLogo) {
        WriteLogo();
        AdvanceProgress();
    }
    // Both folders exist before the musics and galleries below copy into them.
    MakeFolder(Out(QStringLiteral("res/template")));
    MakeFolder(Out(QStringLiteral("res/music")));
    LogPublishStep(QStringLiteral("Begin to process FProject.Musics"));
    CopyMusics(*FProject->Musics, QStringLiteral("swf_music_"));
    LogPublishStep(QStringLiteral("End to process FProject.Musics"));
    // Galleries are numbered from 1 for their background names.
    for (int g = 0; g < FProject->Galleries->Count(); ++g)
        WriteGallery(*FProject->Galleries->Items(g), g + 1);
}

namespace {
// The player copy's messages go to the run's message event; the run does not wait for an answer.
class TMessagePrompt : public IPrompt
{
public:
    // A reference to the function is kept, so the prompt must not outlive the function it was
    // given.
    explicit TMessagePrompt(const std::function<void(const QString &)> &message) : FMessage(message) {}
    TPromptAnswer Show(const TPromptRequest &request) override
    {
        // Each message is logged, passed on when a handler is set, and answered with Ok.
        LogError(LogTag + QLatin1Char(' ') + request.Text);
        if (FMessage)
            FMessage(request.Text);
        return TPromptAnswer::Ok;
    }

private:
    const std::function<void(const QString &)> &FMessage;
};
} // namespace

// A missing player is told to the user and the run goes on without it.
void TExportFlash::CopyPlayer()
{
    // The player file depends on the UseNetwork setting.
    const QString source =
        Working(FProject->Setting->UseNetwork ? QStringLiteral("kpw/kpwn.swf") : QStringLiteral("kpw/kpwl.swf"));
    TMessagePrompt prompt(FEvents.Message);
    CopyMovieWithStageSize(source, CheckedTarget(FExportFile), FProject->Setting->SWFWd, FProject->Setting->SWFHt,
                           prompt);
}

void TExportFlash::CopyWorkingFiles()
{
    // gallery.xml is copied before res exists; the loading files need the folder.
    CopyFile(Working(QStringLiteral("gallery.xml")), Out(QStringLiteral("gallery.xml")));
    MakeFolder(Out(QStringLiteral("res")));
    CopyFile(Working(QStringLiteral("res/loading.swf")), Out(QStringLiteral("res/loading.swf")));
    CopyFile(Working(QStringLiteral("res/loading.xml")), Out(QStringLiteral("res/loading.xml")));
}

// A picture is re-encoded at its own size under its published extension; anything else is copied.
void TExportFlash::WriteBackground(const QString &fileName, const QString &baseName)
{
    // An empty name or a web address is skipped; nothing is written for it.
    if (fileName.trimmed().isEmpty() || IsWebAddress(fileName))
        return;
    const QString base = Out(QStringLiteral("res/") + baseName);
    if (IsImageFile(fileName))
        ScaleImageToFit(fileName, CheckedTarget(base + PublishedImageExt(fileName)), 0, 0);
    else
        CopyFile(fileName, base + FileExtension(fileName));
}

void TExportFlash::WriteLogo()
{
    const QString fileName = FProject->Logo->FileName;
    if (fileName.trimmed().isEmpty() || IsWebAddress(fileName))
        return;
    const QString extension = FileExtension(fileName);
    // For example "a.bmp" becomes res/logo.jpg at its measured size, while "a.png" is copied to
    // res/logo.png.
    if (extension == QLatin1String(".bmp") || extension == QLatin1String(".jpeg")) {
        const QSize size = GetImageSize(fileName);
        ScaleImageToFit(fileName, CheckedTarget(Out(QStringLiteral("res/logo.jpg"))), size.width(), size.height());
    } else {
        CopyFile(fileName, Out(QStringLiteral("res/logo") + extension));
    }
}

// A preview plays the music where it is; web music stays an address.
void TExportFlash::CopyMusics(const TAudiosProj &musics, const QString &prefix)
{
    for (int i = 0; i < musics.Count(); ++i) {
        const TAudioProj &music = *musics.Items(i);
        // Progress still advances for every music, so the count matches whether or not anything is
        // copied.
        if (!FFlag.Preview && !IsWebAddress(music.FileName)) {
            // For example, prefix "swf_music_", the first music and an edited file "song.mp3" give
            // res/music/swf_music_1.mp3, with the extension of the copied file.
            const QString source = Exists(music.EditedFile) ? music.EditedFile : music.FileName;
            CopyFile(source,
                     Out(QStringLiteral("res/music/") + prefix + QString::number(i + 1) + FileExtension(source)));
        }
        AdvanceProgress();
    }
}

void TExportFlash::WriteGallery(const TGalleryProj &gallery, int number)
{
    const QString folder = Out(gallery.Name + QLatin1Char('/'));
    MakeFolder(folder);
    CopyFile(gallery.Thumb, folder + QFileInfo(gallery.Thumb).fileName());
    if (gallery.Background->UseFile) {
        // For example gallery 2 gets res/gallery_2_backgroundfile in the output's own res folder.
        WriteBackground(gallery.Background->FileName, QStringLiteral("gallery_%1_backgroundfile").arg(number));
        AdvanceProgress();
    }
    LogPublishStep(QStringLiteral("Begin to process Gallery.Musics"));
    CopyMusics(*gallery.Musics, gallery.Name + QLatin1Char('_'));
    LogPublishStep(QStringLiteral("End to process Gallery.Musics"));
    const QString working = Working(gallery.Name + QLatin1Char('/'));
    // The working copies are taken as they are; the third stage rewrites their paths.
    CopyFile(working + QStringLiteral("items.xml"), folder + QStringLiteral("items.xml"));
    CopyFile(working + QStringLiteral("template.xml"), folder + QStringLiteral("template.xml"));
    MakeFolder(folder + QStringLiteral("res"));
    // The logged index counts from 0, one below the gallery's number.
    LogPublishStep(QStringLiteral("Begin to process Gallery[%1] items").arg(number - 1));
    WriteItems(gallery, folder + QStringLiteral("res/"));
    LogPublishStep(QStringLiteral("End to process Gallery[%1] items").arg(number - 1));
    CopyTemplateMovie(gallery);
}

// Outputs that carry the browser player get the pictures screens choose from; the native programs and a
// preview play the item files alone.
TItemFileSettings TExportFlash::ItemFileSettings() const
{
    TItemFileSettings settings;
    settings.WorkingFolder = FFolders.WorkingFolder;
    settings.ThumbnailWidth = FProject->Setting->ThumbnailWidth;
    settings.PhotoQuality = FProject->Setting->PhotoQuality;
    settings.BrowserPictures = !FFlag.Preview && CarriesBrowserPlayer(FFlag.ExportType);
    // For example a thumbnail width of 160 gives a tile box of 320.
    settings.TilePictureBox = 2 * settings.ThumbnailWidth;
    // The check captures this, so the settings must not outlive the exporter.
    settings.CheckTarget = [this](const QString &target) { CheckedTarget(target); };
    return settings;
}

// Items are prepared ahead on a pool while their steps are taken in order; at a failure or a cancel, the
// files of items prepared beyond it are removed, so the folder ends as an item-by-item run would leave it.
void TExportFlash::WriteItems(const TGalleryProj &gallery, const QString &resFolder)
{
    const TContentsProj &items = *gallery.Contents;
    const TItemFileSettings settings = ItemFileSettings();
    // Exceptions are turned into text here, because the item's error is raised later, when Take
    // reaches it in order.
    const auto prepare = [&](int index) {
        TItemOutcome outcome;
        try {
            outcome.Written = WriteItemFiles(*items.Items(index), index + 1, resFolder, settings);
        } catch (...) {
            outcome.Error = CurrentErrorText();
        }
        return outcome;
    };
    TInOrderSteps<TItemOutcome> steps;
    steps.Prepare = prepare;
    // Without a stop handler the steps never stop early.
    steps.Stopped = [this] { return FEvents.StopRequested && FEvents.StopRequested(); };
    steps.Drop = [](TItemOutcome &ahead) { RemoveFiles(ahead.Written); };
    int taken = 0;
    steps.Take = [&](TItemOutcome &outcome) {
        // Take runs in item order, so this counter is the index of the outcome at hand.
        const int index = taken++;
        if (!outcome.Error.isEmpty())
            throw EInOutError(QStringLiteral("Item %1 of gallery \"%2\" (%3): %4")
                                  .arg(index + 1)
                                  .arg(gallery.Name, items.Items(index)->FileName, outcome.Error));
        AdvanceProgress();
        return true;
    };
    // Every item of the gallery goes through the steps, with FParallel passed to PrepareInOrder.
    PrepareInOrder(items.Count(), FParallel, steps);
}

void TExportFlash::CopyTemplateMovie(const TGalleryProj &gallery)
{
    const QString movie = gallery.Template->FileName;
    // A gallery with no template movie copies nothing.
    if (movie.trimmed().isEmpty())
        return;
    const QString source =
        ChoosePublishTemplateMovie(movie, *FProject->Setting, FMiniTemplates.get(), FFolders.InstallDir);
    // The target keeps the file name of the project's movie, whichever source
    // ChoosePublishTemplateMovie picked.
    CopyFile(source, Out(QStringLiteral("res/template/") + QFileInfo(movie).fileName()));
}
