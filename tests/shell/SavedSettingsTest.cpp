/*
 * Checks that a project survives a save and reopen with every stored setting intact. Every stored
 * setting in the project model gets a non-default value, then the project is published and saved
 * by one program instance, which is then closed. A second instance on a fresh installation copy
 * opens the saved project, and its settings and its published folder must match the first byte for
 * byte. Settings supplies the test values, NotSettings names the properties the test sets itself
 * or that the program derives, and IsSetting combines them with the simple-property check.
 * VisitNodes walks the node tree and numbers each node within its class, which both
 * ChangeEverySetting and SettingValues rely on.
 */
#include "ControllerFixture.h"
#include "FFmpegTool.h"
#include "ScriptedProjectDialogs.h"
#include "model/KPProject.h"
#include "platform/IUtils.h"
#include "publish/ExportTypeSteps.h"
#include "publish/PublishJob.h"
#include "shell/ProjectCommands.h"
#include "templates/TemplateCatalogue.h"

#include <QDirIterator>
#include <QVariant>
#include <set>

namespace {
// Folder of the data the build installs, copied into each installation.
const QString DistDir = QStringLiteral(PICTAVO_DIST_DIR);

// A value other than its default for every setting the project model stores, by class and property. "%1" in a
// text becomes the node's number among the nodes of its class, so values cannot trade places unnoticed.
struct TSetting
{
    const char *Class;
    const char *Property;
    QVariant Value;
};
// Every value must differ from its property's default; a "%1" in a text becomes the node's number
// within its class, starting at 1.
const TSetting Settings[] = {
    {"TGallerySettingProj", "UseNetwork", false},
    {"TGallerySettingProj", "UseZoomInMode", false},
    {"TGallerySettingProj", "SWFWd", 640},
    {"TGallerySettingProj", "SWFHt", 400},
    {"TGallerySettingProj", "PhotoQuality", 300},
    {"TGallerySettingProj", "PlayType", "auto"},
    {"TGallerySettingProj", "LoopType", 2},
    {"TGallerySettingProj", "OpenInFullScreen", true},
    {"TGallerySettingProj", "UseSWFMusic", false},
    {"TGallerySettingProj", "LoopSWFMusic", false},
    {"TGallerySettingProj", "UseGalleryMusic", true},
    {"TGallerySettingProj", "LoopGalleryMusic", false},
    {"TGallerySettingProj", "ThumbnailWidth", 120},
    {"TGallerySettingProj", "AllowKeyboard", false},
    {"TGallerySettingProj", "StopMusicWhenVideo", false},
    {"TButtonsProj", "gallery", false},
    {"TButtonsProj", "play", false},
    {"TButtonsProj", "nextItem", false},
    {"TButtonsProj", "nextPage", false},
    {"TButtonsProj", "fullscreen", false},
    {"TButtonsProj", "volume", false},
    {"TButtonsProj", "nextItem_big", false},
    {"TButtonsProj", "showToolTip", false},
    {"TTemplateProj", "Category", "Category %1"},
    // Above every count an installed template states, so no template's own count can stand in.
    {"TTemplateProj", "HorizontalItemCount", 9},
    {"TTemplateProj", "VerticalItemCount", 5},
    {"TTemplateProj", "UseLightEffect", false},
    {"TTemplateProj", "UsePhotoFrame", false},
    {"TTemplateProj", "PhotoFrameColor", 0x336699u},
    {"TTemplateProj", "MoveType", 2},
    {"TTemplateProj", "AutoCycleItem", false},
    {"TTemplateProj", "ShowReflection", false},
    {"TTemplateProj", "ShowBigItem", false},
    {"TAudioProj", "Volume", 70},
    {"TAudioProj", "UseMusic", false},
    {"TAudioProj", "BeginTime", 1u},
    {"TAudioProj", "EndTime", 4u},
    {"TAudioProj", "FadeIn", false},
    {"TAudioProj", "FadeOut", false},
    {"TContentProj", "X", 0.25},
    {"TContentProj", "Y", 0.5},
    {"TContentProj", "Rotation", 90.0},
    {"TContentProj", "Alpha", 0.5},
    {"TContentProj", "ScaleX", 1.5},
    {"TContentProj", "ScaleY", 0.75},
    {"TContentProj", "SkewX", 0.125},
    {"TContentProj", "SkewY", 0.375},
    {"TContentProj", "Title", "Title %1"},
    {"TContentProj", "Description", "Description %1\nwith a second line"},
    {"TContentProj", "URL", "https://example.org/item%1"},
    {"TContentProj", "URLTarget", "_self"},
    {"TContentProj", "LinkType", "fileLink"},
    {"TContentProj", "TitleColor", 0x123456u},
    {"TContentProj", "DescriptionColor", 0x654321u},
    {"TContentProj", "TitleSize", 31},
    {"TContentProj", "DescriptionSize", 13},
    {"TContentProj", "TextBgColor", 0x202020},
    {"TContentProj", "TextBgTransparency", 45},
    {"TContentProj", "DurationType", "video"},
    {"TContentProj", "Duration", 4500},
    {"TContentProj", "AspectRatio", "16:9"},
    {"TContentProj", "DateTaken", "2020-02-03 04:05:%1"},
    {"TContentProj", "Camera", "Camera %1"},
    {"TBackgroundProj", "UseFile", true},
    {"TBackgroundProj", "Color", 0x0A0B0Cu},
    {"TBackgroundProj", "FillType", "tile"},
    {"TBackgroundProj", "Transparency", 55},
    {"TPreloaderProj", "backgroundColor", 0x102030u},
    {"TPreloaderProj", "transparency", 35},
    {"TPreloaderProj", "showText", false},
    {"TLogoProj", "UseLogo", true},
    {"TLogoProj", "Position", "top-right"},
    {"TLogoProj", "URL", "https://example.org/logo"},
    {"TLogoProj", "Target", "_blank"},
    {"TKPProject", "UploadAddress", "sftp://example.org:2222"},
    {"TKPProject", "UploadFolder", "/var/www/show"},
    {"TKPProject", "UploadUser", "ann"},
    {"TKPProject", "UploadKeyFile", "/home/ann/.ssh/id_ed25519"},
    {"TGalleryProj", "Name", "Gallery %1"},
    {"TGalleryProj", "Description", "About gallery %1"},
};

// What the user chooses as a file (set by the test itself) or what the program derives or measures; none is a
// setting of its own.
const std::set<std::pair<std::string, std::string>> NotSettings = {
    {"TKPProject", "Version"},        {"TKPProject", "ExportFile"},    {"TStreamInfo", "Position"},
    {"TStreamInfo", "Size"},          {"TTemplateProj", "FileName"},   {"TAudioProj", "FileName"},
    {"TAudioProj", "EditedFile"},     {"TAudioProj", "GUID"},          {"TContentProj", "Width"},
    {"TContentProj", "Height"},       {"TContentProj", "FileName"},    {"TContentProj", "ModifiedFile"},
    {"TContentProj", "Thumb"},        {"TContentProj", "DrawThumb"},   {"TContentProj", "FileSize"},
    {"TContentProj", "DataModified"}, {"TContentProj", "FileType"},    {"TContentProj", "GUID"},
    {"TContentProj", "IsAVM1Movie"},  {"TBackgroundProj", "FileName"}, {"TBackgroundProj", "ModifiedFile"},
    {"TPreloaderProj", "fileName"},   {"TLogoProj", "FileName"},       {"TLogoProj", "ModifiedFile"},
    {"TGalleryProj", "Thumb"},
};

// Only simple properties that are not listed in NotSettings are treated as settings.
bool IsSetting(const TNodeClass &nodeClass, const TPropInfo &prop)
{
    return prop.IsSimple() && !NotSettings.count({nodeClass.Name(), prop.Name});
}

// Linear search by class and property name; a null result is what ChangeEverySetting reports as a
// setting without a test value.
const TSetting *FindSetting(const TNodeClass &nodeClass, const TPropInfo &prop)
{
    for (const TSetting &setting : Settings)
        if (nodeClass.Name() == setting.Class && prop.Name == setting.Property)
            return &setting;
    return nullptr;
}

// The text form serves both the default comparison and the before-and-after comparison; doubles
// keep 17 significant digits, so 0.1 reads "0.10000000000000001" and no rounding can hide a
// change.
QString ValueText(const TPropInfo &prop, const TSerialNode &node)
{
    switch (prop.Kind) {
    case TPropKind::Integer:
        return QString::number(prop.ValueOf<int>(node));
    case TPropKind::Unsigned:
        return QString::number(prop.ValueOf<unsigned>(node));
    case TPropKind::Boolean:
        return prop.ValueOf<bool>(node) ? QStringLiteral("true") : QStringLiteral("false");
    case TPropKind::Float:
        return QString::number(prop.ValueOf<double>(node), 'g', 17);
    default:
        return prop.ValueOf<QString>(node);
    }
}

// Converts the variant to the property's kind; any other kind is written as text, so "Gallery %1"
// on the second gallery node becomes "Gallery 2".
void SetValue(const TPropInfo &prop, TSerialNode &node, const QVariant &value, int number)
{
    switch (prop.Kind) {
    case TPropKind::Integer:
        prop.ValueOf<int>(node) = value.toInt();
        break;
    case TPropKind::Unsigned:
        prop.ValueOf<unsigned>(node) = value.toUInt();
        break;
    case TPropKind::Boolean:
        prop.ValueOf<bool>(node) = value.toBool();
        break;
    case TPropKind::Float:
        prop.ValueOf<double>(node) = value.toDouble();
        break;
    default:
        const QString text = value.toString();
        prop.ValueOf<QString>(node) = text.contains("%1") ? text.arg(number) : text;
    }
}

// Calls `visit` for every node below and with `node`, with its path and its number among the nodes of its class.
void VisitNodes(TSerialNode &node, const QString &path, std::map<std::string, int> &numbers,
                const std::function<void(TSerialNode &, const QString &, int)> &visit)
{
    // Pre-order: a node is visited before its children, and its count increments across the whole
    // tree, not per parent.
    visit(node, path, ++numbers[node.Class().Name()]);
    for (const TPropInfo &prop : node.Class().Properties()) {
        // Child paths use the property name; list items append their index directly, so a list
        // property L gives L0, L1 and so on.
        const QString child = path + "/" + QString::fromStdString(prop.Name);
        if (prop.Kind == TPropKind::Node)
            VisitNodes(prop.NodeOf(node), child, numbers, visit);
        else if (prop.Kind == TPropKind::List)
            for (int i = 0; i < prop.ListOf(node).Count(); ++i)
                VisitNodes(*prop.ListOf(node).Node(i), child + QString::number(i), numbers, visit);
    }
}

void VisitNodes(TKPProject &project, const std::function<void(TSerialNode &, const QString &, int)> &visit)
{
    // A fresh count for each walk, so the same tree always gives the same numbers and paths.
    std::map<std::string, int> numbers;
    VisitNodes(project, QStringLiteral("project"), numbers, visit);
}

// Gives every setting of every node its test value, which must differ from the class's default; a setting
// without a test value fails the test, so a new one cannot be left out.
void ChangeEverySetting(TKPProject &project)
{
    VisitNodes(project, [](TSerialNode &node, const QString &, int number) {
        // A new node of the same class supplies the default values to compare against.
        const std::unique_ptr<TSerialNode> fresh = node.Class().Create(nullptr);
        for (const TPropInfo &prop : node.Class().Properties()) {
            if (!IsSetting(node.Class(), prop))
                continue;
            const TSetting *setting = FindSetting(node.Class(), prop);
            if (!setting) {
                ADD_FAILURE() << node.Class().Name() << "." << prop.Name << " has no test value";
                continue;
            }
            SetValue(prop, node, setting->Value, number);
            // A test value equal to the default would leave the round trip unproven, so it fails
            // here.
            EXPECT_NE(ValueText(prop, node), ValueText(prop, *fresh)) << node.Class().Name() << "." << prop.Name;
        }
    });
}

// "path.property=value" for every setting in the project.
QStringList SettingValues(TKPProject &project)
{
    // Values come in walk order, so comparing them index by index also checks that the tree has
    // the same shape.
    QStringList values;
    VisitNodes(project, [&](TSerialNode &node, const QString &path, int) {
        for (const TPropInfo &prop : node.Class().Properties())
            if (IsSetting(node.Class(), prop))
                values << path + "." + QString::fromStdString(prop.Name) + "=" + ValueText(prop, node);
    });
    return values;
}

// Every file below the folder by its relative name, with its bytes.
std::map<QString, QByteArray> FolderFiles(const QString &folder)
{
    std::map<QString, QByteArray> files;
    // Files only, recursively; keys are relative, so two output folders compare by name.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next();
        files[QDir(folder).relativeFilePath(name)] = ReadAll(name);
    }
    return files;
}

// An installation of its own: the data the build installs, copied, beside the test skin and player archive.
struct TInstallationCopy : TInstallationFixture
{
    TInstallationCopy()
    {
        // Each data folder is copied with cp -R, and a non-zero exit is reported with the folder's
        // name.
        for (const char *entry : {"res", "template", "mini", "skin"})
            EXPECT_EQ(QProcess::execute("cp", {"-R", DistDir + "/" + entry, Dir.path()}), 0) << entry;
    }
};

// The program on one installation, as far as a project's life needs it: its session with the working folder, and
// the File menu's project commands, whose dialogs are scripted.
struct TEditingProgram
{
    TInstallationCopy Install;
    TRecordingPrompt Prompt;
    TScriptedDialogs Dialogs;
    TRecordingShell Shell;
    TEditorBridge Bridge;
    TScriptedProjectDialogs ProjectDialogs;
    std::unique_ptr<TMainForm> Form;
    std::unique_ptr<TProjectCommands> Commands;

    TEditingProgram()
    {
        // Each program logs into its own installation's Log folder; Stop follows the form's reset
        // in the destructor.
        TZelLog::Start(Install.Path("Log"));
        Form = std::make_unique<TMainForm>(
            std::make_unique<TProjectSession>(Install.Paths(), Install.Folders(), Prompt), Prompt);
        Session().PrepareForEditing();
        // The installation and working folders that imports and project loads use.
        ProjectDialogs.Folders = {Install.Paths().InstallDir(), Session().Workspace().Folder()};
        Commands = std::make_unique<TProjectCommands>(
            TControllerContext{Session(), *Form, Bridge, Prompt, Dialogs, Shell, Session().Config()}, ProjectDialogs,
            [] {});
    }
    // Closing the program removes its working folder.
    ~TEditingProgram()
    {
        // The commands go first, since their context was built from the form's session; the form
        // follows.
        Commands.reset();
        Form.reset();
        TZelLog::Stop();
    }

    TProjectSession &Session() const { return Form->Session(); }
    TKPProject &Project() const { return Session().Project(); }

    // Publishes the project as a folder beside `exportFile`.
    void Publish(const QString &exportFile)
    {
        // An ASSERT here only leaves Publish, so the calling test carries on and fails later on
        // the comparison.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(exportFile).path()));
        Project().ExportFile = exportFile;
        // The version is stamped before the job, as a publish through the controller does.
        Project().Version = ProgramVersionText(true);
        TPublishJob job(Project(), {Install.Paths().InstallDir(), Session().Workspace().Folder()},
                        {ExportTypeSWF, false}, ExportHooks());
        job.Start();
        job.Wait();
        // An empty failure text means the run succeeded.
        ASSERT_EQ(job.Failure(), QString());
    }
};

// The user's own media: pictures, a music track, background and logo pictures.
struct TUserMedia
{
    QTemporaryDir Dir;
    QString Path(const QString &name) const { return Dir.filePath(name); }

    TUserMedia()
    {
        // Four colours and widths 320, 360, 400 and 440, so no two pictures share their bytes.
        const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::darkYellow};
        for (int i = 0; i < 4; ++i)
            Write(QStringLiteral("photo%1.jpg").arg(i), JpegBytes({320 + 40 * i, 240}, colours[i]));
        Write("background.jpg", JpegBytes({400, 300}, Qt::darkCyan));
        Write("gallery background.jpg", JpegBytes({300, 400}, Qt::darkMagenta));
        QImage logo(64, 32, QImage::Format_ARGB32);
        logo.fill(QColor(255, 128, 0, 160));
        EXPECT_TRUE(logo.save(Path("logo.png")));
        // A six-second sine tone encoded to MP3 by ffmpeg; an empty result means it ran without
        // error.
        EXPECT_EQ(
            RunFFmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=6", "-c:a", "libmp3lame", Path("music.mp3")}),
            QString());
    }

    void Write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(Path(name));
        // The ASSERT only leaves Write, so a file that cannot be opened surfaces later as a
        // missing file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

// One gallery for every installed template, each with pictures carrying their own music, gallery music and a
// gallery background; movie music, background, logo and the last installed preloader.
void BuildProject(TEditingProgram &program, const TUserMedia &media)
{
    TKPProject &project = program.Project();
    const TAppPaths &paths = program.Install.Paths();
    // One template picture per installed template; at least two are required so that several
    // galleries are compared.
    const QStringList templates = ListTemplatePictures(paths.InstallDir(), ListTemplateCategories(paths.InstallDir()));
    ASSERT_GE(templates.size(), 2);
    for (int g = 0; g < templates.size(); ++g) {
        // Gallery g gets the name "Gallery g" and the template at index g.
        TGalleryProj &gallery = CreateGallery(project, QStringLiteral("Gallery %1").arg(g), QString(),
                                              {program.Session().Workspace().Folder(), paths.InstallDir()});
        const QFileInfo picture(templates[g]);
        // The template movie is taken from beside its picture, with the same base name.
        gallery.Template->FileName = picture.path() + "/" + picture.completeBaseName() + ".swf";
        // Gallery g imports photos g % 4 and (g + 1) % 4, so gallery 3 gets photo3 and photo0.
        TItemImport import(project, g,
                           {media.Path(QStringLiteral("photo%1.jpg").arg(g % 4)),
                            media.Path(QStringLiteral("photo%1.jpg").arg((g + 1) % 4))},
                           program.ProjectDialogs.Folders);
        // Each imported item then gets its own music track.
        ASSERT_FALSE(import.Run().Failed());
        for (int i = 0; i < gallery.Contents->Count(); ++i)
            gallery.Contents->Items(i)->Musics->Add()->FileName = media.Path("music.mp3");
        gallery.Musics->Add()->FileName = media.Path("music.mp3");
        gallery.Background->FileName = media.Path("gallery background.jpg");
    }
    project.Musics->Add()->FileName = media.Path("music.mp3");
    project.Background->FileName = media.Path("background.jpg");
    project.Logo->FileName = media.Path("logo.png");
    QStringList preloaders;
    // At least two preloaders are required, and the last one listed is chosen.
    ListFilesByExtensions(paths.Install(InstallationFiles::PreloaderFolder), QStringLiteral(".swf"), preloaders, true);
    ASSERT_GE(preloaders.size(), 2);
    project.Preloader->fileName = preloaders.last();
}
} // namespace

// A project with every setting changed is published, saved and closed; opened again on another installation
// after its working folder is gone, it holds the same settings and publishes the same files.
TEST(SavedSettings, EverySettingComesBackOnAnotherInstallationAndPublishesTheSame)
{
    // The media outlive both programs, so the reopened project finds the same source files.
    const TUserMedia media;
    QTemporaryDir user;
    const QString projectFile = user.filePath("Projects/Trip.kp");
    ASSERT_TRUE(QDir().mkpath(user.filePath("Projects")));

    auto first = std::make_unique<TEditingProgram>();
    BuildProject(*first, media);
    ChangeEverySetting(first->Project());
    // The working copies of the settings just made, by the same steps an open takes.
    ASSERT_EQ(TProjectLoadThread(first->Project(), first->ProjectDialogs.Folders).Run(), TLoadEnd::Finished);
    // Read after the load thread, so the captured values include the working copies it made.
    const QStringList settings = SettingValues(first->Project());
    first->Publish(user.filePath("first/Trip.swf"));
    first->ProjectDialogs.SaveAnswers << projectFile;
    // Save As takes its file name from the queued answer.
    ASSERT_TRUE(first->Commands->SaveAs());
    EXPECT_TRUE(first->Prompt.Texts().isEmpty()) << first->Prompt.Texts().join('\n').toStdString();
    const QString firstWorkingFolder = first->Session().Workspace().Folder();
    // Closing the first program must remove its working folder, so the second cannot read anything
    // from it.
    first.reset();
    ASSERT_FALSE(QFileInfo::exists(firstWorkingFolder));

    TEditingProgram second;
    second.ProjectDialogs.OpenAnswers << projectFile;
    second.Commands->Open();
    EXPECT_TRUE(second.Prompt.Texts().isEmpty()) << second.Prompt.Texts().join('\n').toStdString();
    ASSERT_EQ(second.Project().ProjectFileName, projectFile);
    const QStringList reopened = SettingValues(second.Project());
    // Runs to the longer list; value returns an empty string past the end, so an extra or missing
    // entry fails too.
    for (qsizetype i = 0; i < std::max(settings.size(), reopened.size()); ++i)
        EXPECT_EQ(reopened.value(i).toStdString(), settings.value(i).toStdString());
    second.Publish(user.filePath("second/Trip.swf"));

    const std::map<QString, QByteArray> published = FolderFiles(user.filePath("first"));
    const std::map<QString, QByteArray> republished = FolderFiles(user.filePath("second"));
    QStringList differences;
    // The cut music carries the track settings, the pictures the rotation and photo quality.
    int xmlFiles = 0, musicFiles = 0, itemPictures = 0;
    // Counts what the first publish produced while looking up each file in the second; changed
    // bytes and missing names are both collected.
    for (const auto &[name, bytes] : published) {
        xmlFiles += name.endsWith(".xml");
        musicFiles += name.startsWith("res/music/");
        // Item files, not the double-size pictures beside them.
        itemPictures += name.contains("/res/item_") && !name.contains("_2x.");
        if (!republished.count(name))
            differences << "missing: " + name;
        else if (republished.at(name) != bytes)
            differences << "differs: " + name;
    }
    // Files that only the second publish produced.
    for (const auto &[name, bytes] : republished)
        if (!published.count(name))
            differences << "added: " + name;
    EXPECT_TRUE(differences.isEmpty()) << differences.join('\n').toStdString();
    const int galleries = second.Project().Galleries->Count();
    // At least two XML files plus two per gallery; one music file per gallery plus the movie's;
    // two item pictures per gallery, one for each imported photo.
    EXPECT_GE(xmlFiles, 2 + 2 * galleries);
    EXPECT_EQ(musicFiles, 1 + galleries);
    EXPECT_EQ(itemPictures, 2 * galleries);
}
