/*
 * Tests the preview controller through the real editor bridge. Each test fills the project held by
 * the main window's session, then sends requests by name through the fixture's Deliver. It then
 * compares the editor screen calls that come back, the XML files written to the working folder,
 * and the reported errors, prompts and dialog requests. Deliver sends a marker request after each
 * request and waits until the marker is handled, so the checks run only after the request has been
 * served. The working folder is the installation's Temp folder, so Work("x") and
 * Install.Path("Temp/x") name the same file.
 */
#include "PreviewFixture.h"
#include "publish/MiniTemplate.h"
#include "publish/TemplateVariants.h"
#include "support/AppConfig.h"
#include "support/KPMsg.h"

#include <QImage>

using namespace FuncName;

// mini.xml in the fixture lists only Carousel, recommended at 4:3, and Cinema, recommended at
// 16:9. The stage ratios used are 800/600 = 1.333 and 1000/600 = 1.667, which lie on either side
// of the midpoint between 4/3 and 16/9 (about 1.556). Each reduced movie is chosen only on its own
// side of that midpoint, and Grid, having no entry, always keeps its full movie.
TEST_F(PreviewTest, PreviewRulePicksTheTemplateOrItsReducedVariantByStageShape)
{
    // One lookup: the full template movie, the stage size to set, and the movie expected back, all
    // relative to the installation.
    struct TCase
    {
        const char *Template;
        int Width, Height;
        const char *Expected;
    } cases[] = {
        {"template/Wide/Cinema.swf", 800, 600, "template/Wide/Cinema.swf"},    // 16:9, r below the midpoint
        {"template/Wide/Cinema.swf", 1000, 600, "mini/Cinema_mini.swf"},       // 16:9, r above it
        {"template/General/Carousel.swf", 800, 600, "mini/Carousel_mini.swf"}, // 4:3, r at 4/3
        {"template/General/Carousel.swf", 1000, 600, "template/General/Carousel.swf"},
        {"template/General/Grid.swf", 1000, 600, "template/General/Grid.swf"}, // not listed
    };
    for (const TCase &c : cases) {
        // Labels a failure with the template and the stage size, since all cases share one
        // assertion.
        SCOPED_TRACE(c.Template + QString(" %1x%2").arg(c.Width).arg(c.Height).toStdString());
        // Each case overwrites both stage sides, so no size carries over from the case before.
        Project().Setting->SWFWd = c.Width;
        Project().Setting->SWFHt = c.Height;
        EXPECT_EQ(ChooseEditorTemplateMovie(Install.Path(c.Template), *Project().Setting, Session().MiniTemplate(),
                                            Install.Paths().InstallDir()),
                  Install.Path(c.Expected));
    }
    // The lookup leaves the main window's current entry alone.
    EXPECT_EQ(Session().MiniTemplate()->AspectA(), 0);
}

// Builds a project that touches every branch of the working-file writer, then checks single values
// by XPath across gallery.xml, one gallery's items.xml and template.xml, and the preloader files.
TEST_F(PreviewTest, WorkingFilesFollowTheFieldMapping)
{
    const QString pictures = Install.Path("pictures/");
    // Only edited.mp3 and work.jpg exist on disk. That decides which edited or modified paths are
    // used and which fall back to the original FileName.
    Install.WriteFile("pictures/edited.mp3", "mp3");
    Install.WriteFile("pictures/work.jpg", "jpg");
    Install.WriteFile("res/preloader/Star.swf", "FWS-star");
    TKPProject &project = Project();
    project.Setting->SWFWd = 1000;
    project.Setting->SWFHt = 600;
    // A false flag is written as the text "False", and a flag never set here (showToolTip) comes
    // out "True".
    project.Setting->Buttons->volume = false;
    project.Setting->PlayType = "auto";
    project.Background->UseFile = true;
    project.Background->FileName = pictures + "back.png";
    project.Background->ModifiedFile = Work("res/background.png");
    // 0x102030 = 16×65536 + 32×256 + 48 = 1056816, the decimal text expected for background/color.
    project.Background->Color = 0x102030;
    // With the logo off, logo/fileName is written empty although both logo paths are set.
    project.Logo->UseLogo = false;
    project.Logo->FileName = pictures + "logo.png";
    project.Logo->ModifiedFile = pictures + "logo.png";
    // The preloader movie is copied to res/loading.swf, which is checked by content at the end.
    project.Preloader->fileName = Install.Path("res/preloader/Star.swf");
    TAudioProj &edited = *project.Musics->Add();
    // Its edited file exists, so music[1] names edited.mp3.
    edited.FileName = pictures + "song.mp3";
    edited.EditedFile = pictures + "edited.mp3";
    TAudioProj &plain = *project.Musics->Add();
    plain.FileName = pictures + "tune.mp3";
    // gone.mp3 does not exist, so music[2] falls back to tune.mp3.
    plain.EditedFile = pictures + "gone.mp3";

    // An empty gallery still gets id 1, a template.xml and an items.xml with no item elements.
    AddGallery("Empty", 0);
    TGalleryProj &trip = AddGallery("Trip", 0);
    // At 1000×600 (ratio 1.667) Cinema is replaced by mini/Cinema_mini.swf in template.xml. The
    // Empty gallery keeps the full Carousel.
    trip.Template->FileName = Install.Path("template/Wide/Cinema.swf");
    trip.Template->HorizontalItemCount = 4;
    trip.Template->MoveType = 2;
    trip.Musics->Add()->FileName = pictures + "trip.mp3";
    TContentProj &worked = *trip.Contents->Add();
    worked.FileName = pictures + "a.jpg";
    worked.ModifiedFile = pictures + "work.jpg";
    worked.Title = "First";
    worked.Musics->Add()->FileName = pictures + "one.mp3";
    worked.Musics->Add()->FileName = pictures + "two.mp3";
    TContentProj &unworked = *trip.Contents->Add();
    unworked.FileName = pictures + "b.jpg";
    // missing.jpg does not exist, so item 2's source falls back to b.jpg.
    unworked.ModifiedFile = pictures + "missing.jpg";
    TContentProj &web = *trip.Contents->Add();
    web.FileName = "http://example.org/c.jpg";
    // A web address stays the source although its modified file exists.
    web.ModifiedFile = pictures + "work.jpg";
    TContentProj &video = *trip.Contents->Add();
    video.FileName = pictures + "d.flv";
    video.ModifiedFile = pictures + "work.jpg";
    // A video also keeps its own file as source, and unlike the pictures it carries its aspect
    // ratio and duration.
    video.FileType = "video";
    video.AspectRatio = "16:9";
    video.Duration = 4500;

    // Returns the path of the gallery.xml it wrote, which must be the working folder's one.
    const QString galleryXml = Controller->BuildWorkingGalleryXml();
    EXPECT_EQ(galleryXml, Work("gallery.xml"));
    const QString items = Work("Trip/items.xml");
    const QString templ = Work("Trip/template.xml");
    struct TCase
    {
        QString File;
        const char *Path;
        QString Expected;
    } cases[] = {
        {galleryXml, "/corvane/background/fileName", Work("res/background.png")},
        {galleryXml, "/corvane/background/color", "1056816"},
        {galleryXml, "/corvane/logo/fileName", ""},
        {galleryXml, "/corvane/logo/position", "bottom-left"},
        {galleryXml, "/corvane/setting/swfWd", "1000"},
        {galleryXml, "/corvane/setting/playType", "auto"},
        {galleryXml, "/corvane/setting/buttons/volume", "False"},
        {galleryXml, "/corvane/setting/buttons/showToolTip", "True"},
        {galleryXml, "/corvane/musics/music[1]/fileName", pictures + "edited.mp3"},
        {galleryXml, "/corvane/musics/music[2]/fileName", pictures + "tune.mp3"},
        {galleryXml, "/corvane/galleries/gallery[1]/id", "1"},
        {galleryXml, "/corvane/galleries/gallery[2]/id", "2"},
        {galleryXml, "/corvane/galleries/gallery[2]/name", "Trip"},
        {galleryXml, "/corvane/galleries/gallery[2]/itemXML", items},
        {galleryXml, "/corvane/galleries/gallery[2]/templateXML", templ},
        {galleryXml, "/corvane/galleries/gallery[2]/musics/music/fileName", pictures + "trip.mp3"},
        {galleryXml, "/corvane/galleries/gallery[2]/background/fillType", "fillMax"},
        {items, "/items/item[1]/id", "1"},
        {items, "/items/item[1]/source", pictures + "work.jpg"},
        {items, "/items/item[1]/title", "First"},
        {items, "/items/item[1]/titleColor", "16541184"},
        {items, "/items/item[1]/musics/music[2]/fileName", pictures + "two.mp3"},
        {items, "/items/item[1]/aspectRatio", "original"},
        {items, "/items/item[2]/source", pictures + "b.jpg"},
        {items, "/items/item[3]/source", "http://example.org/c.jpg"},
        {items, "/items/item[4]/id", "4"},
        {items, "/items/item[4]/source", pictures + "d.flv"},
        {items, "/items/item[4]/aspectRatio", "16:9"},
        {items, "/items/item[4]/duration", "4500"},
        {items, "/items/item[4]/fileType", "video"},
        {templ, "/template/fileName", Install.Path("mini/Cinema_mini.swf")},
        {templ, "/template/horizontalItemCount", "4"},
        {templ, "/template/moveType", "2"},
        {templ, "/template/autoCycleItem", "True"},
        {Work("Empty/template.xml"), "/template/fileName", Install.Path("template/General/Carousel.swf")},
        {Work("res/loading.xml"), "//fileName", "res/loading.swf"},
    };
    // Streaming the XPath into the message names the failing entry.
    for (const TCase &c : cases)
        EXPECT_EQ(XmlText(c.File, c.Path), c.Expected) << c.Path;
    pugi::xml_document emptyItems;
    ASSERT_TRUE(emptyItems.load_file(Work("Empty/items.xml").toUtf8().constData()));
    // The root element must be present but childless.
    EXPECT_TRUE(emptyItems.child("items") && !emptyItems.child("items").first_child());
    // gallery_full.xml is written with exactly the same bytes as gallery.xml.
    EXPECT_EQ(ReadAll(Work("gallery_full.xml")), ReadAll(galleryXml));
    EXPECT_EQ(ReadAll(Work("res/loading.swf")), QByteArray("FWS-star"));
}

// Each case first writes a good set of files, then makes the project unbuildable. The next rebuild
// must report one error and leave every earlier file byte for byte.
TEST_F(PreviewTest, FailedRebuildLeavesThePreviousFilesInPlace)
{
    struct TCase
    {
        const char *What;
        QString BadName;
        bool MakeFolder;
        const char *Error;
    } cases[] = {
        {"gallery folder missing", "Later", false, "The working folder of gallery \"Later\" is missing"},
        {"name leading out of the working folder", "../Outside", true, "is not a folder name"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        // Starting from one gallery each time keeps the first case's bad gallery out of the second
        // case.
        Project().Galleries->Clear();
        AddGallery("Trip", 1);
        Controller->BuildWorkingGalleryXml();
        const QByteArray galleryXml = ReadAll(Work("gallery.xml"));
        const QByteArray items = ReadAll(Work("Trip/items.xml"));
        // A new picture means a successful rebuild would change Trip/items.xml, so an unchanged
        // file shows nothing was written.
        Project().Galleries->Items(0)->Contents->Add()->FileName = "/p/new.jpg";
        TGalleryProj &bad = *Project().Galleries->Add();
        bad.Name = c.BadName;
        // For "../Outside" the folder is created, so the rejection comes from the name itself and
        // not from a missing folder.
        if (c.MakeFolder)
            QDir().mkpath(Work(c.BadName));

        Reporter.Errors.clear();
        // The failed rebuild sends no screen calls.
        EXPECT_EQ(Deliver(f2d_loadDefaultTemplate), QStringList());
        ASSERT_EQ(Reporter.Errors.size(), 1);
        EXPECT_TRUE(Reporter.Errors[0].contains(c.Error)) << Reporter.Errors[0].toStdString();
        EXPECT_EQ(ReadAll(Work("gallery.xml")), galleryXml);
        EXPECT_EQ(ReadAll(Work("Trip/items.xml")), items);
        // Work("../Outside") resolves to the installation's Outside folder, just beside the
        // working folder.
        EXPECT_FALSE(QFileInfo::exists(Install.Path("Outside/items.xml")));
    }
}

// f2d_pcStyleChange carries a tab index. Tab 0 always goes through. Tabs 1 and 2 need at least one
// item in the current gallery, otherwise the user is prompted and no call is made. Tab 3 produces
// neither a call nor a prompt.
TEST_F(PreviewTest, TabChangeNeedsItemsInTheCurrentGallery)
{
    struct TCase
    {
        int Items;
        int Tab;
        QStringList Calls;
        bool Asks;
    } cases[] = {
        {0, 1, {}, true},
        {0, 2, {}, true},
        {0, 0, {"d2f_reqEnterFileTab()"}, false},
        {1, 1, {"d2f_enterTemplateTab()"}, false},
        {1, 2, {"d2f_reqEnterDecorationTab()"}, false},
        {1, 3, {}, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(QString("items %1, tab %2").arg(c.Items).arg(c.Tab).toStdString());
        Project().Galleries->Clear();
        AddGallery("Trip", c.Items);
        // Prompt requests pile up across cases, so only this case's increase is counted.
        const qsizetype asked = Prompt.Requests().size();
        EXPECT_EQ(Deliver(f2d_pcStyleChange, {c.Tab}), c.Calls);
        // ASSERT rather than EXPECT, so last() below is never called on a missing request.
        ASSERT_EQ(Prompt.Requests().size(), asked + (c.Asks ? 1 : 0));
        if (c.Asks) {
            EXPECT_EQ(Prompt.Requests().last().Text, "Please add your file first.");
            EXPECT_EQ(Prompt.Requests().last().Caption, "Information");
        }
    }
    EXPECT_TRUE(Reporter.Errors.isEmpty());
}

// Categories are the template subfolders, joined with '>' in the order General then Wide. Pictures
// are listed by full path and also joined with '>'.
TEST_F(PreviewTest, CatalogueRequestsListCategoriesAndPictures)
{
    AddGallery("Trip", 1);
    const QString general = Install.Path("template/General/");
    // Broken.swf has no picture beside it, so nothing of it appears. Both .jpg and .jpeg pictures
    // are listed.
    const QString allPictures =
        general + "Carousel.jpg>" + general + "Grid.jpeg>" + Install.Path("template/Wide/Cinema.jpg");
    struct TCase
    {
        const char *Name;
        QList<TCallArg> Arguments;
        QStringList Calls;
    } cases[] = {
        {f2d_enterTemplateTab,
         {},
         {"d2f_loadTemplateCategory(General>Wide)", "d2f_ShowTemplateThumb(" + allPictures + ")"}},
        {f2d_cbbTemplateChange,
         {"ALL"},
         {"d2f_loadTemplateCategory(General>Wide)", "d2f_ShowTemplateThumb(" + allPictures + ")"}},
        {f2d_cbbTemplateChange, {"Wide"}, {"d2f_ShowTemplateThumb(" + Install.Path("template/Wide/Cinema.jpg") + ")"}},
        {f2d_cbbTemplateChange, {"../template/Wide"}, {"d2f_ShowTemplateThumb()"}},
        {f2d_reqLoadTemplateCategory,
         {},
         {"d2f_respLoadTemplateCategory(General>Wide)", "d2f_ShowTemplateThumb(" + allPictures + ")"}},
        {"f2d_pvGallerySelect",
         {},
         {"d2f_respLoadTemplateCategory(General>Wide)", "d2f_ShowTemplateThumb(" + allPictures + ")"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Removing gallery.xml first lets its reappearance show whether this request rebuilt the
        // working files.
        QFile::remove(Work("gallery.xml"));
        EXPECT_EQ(Deliver(c.Name, c.Arguments), c.Calls);
        // Only entering the tab rebuilds the working files.
        EXPECT_EQ(QFileInfo::exists(Work("gallery.xml")), c.Name == QLatin1String(f2d_enterTemplateTab));
    }
    EXPECT_TRUE(Reporter.Errors.isEmpty());
}

TEST_F(PreviewTest, ChosenTemplateTakesItsCountsAndReloadsThePreview)
{
    TGalleryProj &trip = AddGallery("Trip", 1);
    // Selection applies to the current gallery, so Trip is made current.
    Session().SetCurrentGalleryIndex(0);
    const QString swf = Work("gallery.swf");
    const QString carousel = Install.Path("template/General/Carousel.swf");
    EXPECT_EQ(Deliver(f2d_selectedTemplate, {carousel}),
              QStringList("d2f_loadKPFrame(" + swf + " | " + carousel + ")"));
    EXPECT_EQ(trip.Template->FileName, carousel);
    // The counts come from Carousel.ini in the fixture: 3 across and 2 down.
    EXPECT_EQ(trip.Template->HorizontalItemCount, 3);
    EXPECT_EQ(trip.Template->VerticalItemCount, 2);
    EXPECT_EQ(XmlText(Work("Trip/template.xml"), "/template/horizontalItemCount"), "3");
    // The player reports that it is ready: it gets the files just built.
    EXPECT_EQ(Deliver(f2d_loadKPFrameComplete), QStringList("d2f_loadKPXML(" + Work("gallery.xml") + ")"));

    // Naming the gallery's own template again, as the editor does when it shows the list after an open,
    // keeps the counts the user set.
    trip.Template->HorizontalItemCount = 4;
    EXPECT_EQ(Deliver(f2d_selectedTemplate, {carousel}),
              QStringList("d2f_loadKPFrame(" + swf + " | " + carousel + ")"));
    EXPECT_EQ(trip.Template->HorizontalItemCount, 4);
    EXPECT_EQ(trip.Template->VerticalItemCount, 2);
    EXPECT_EQ(XmlText(Work("Trip/template.xml"), "/template/horizontalItemCount"), "4");
    // Acknowledges the second reload before the next choice.
    Deliver(f2d_loadKPFrameComplete);

    const QString grid = Install.Path("template/General/Grid.swf");
    // Grid has no .ini file, so both counts are reset to 0.
    Deliver(f2d_selectedTemplate, {grid});
    EXPECT_EQ(trip.Template->HorizontalItemCount, 0);
    EXPECT_EQ(trip.Template->VerticalItemCount, 0);

    // The movie is taken before its description fails to convert.
    const QString broken = Install.Path("template/Wide/Broken.swf");
    // No reload is sent after the conversion error.
    EXPECT_EQ(Deliver(f2d_selectedTemplate, {broken}), QStringList());
    EXPECT_EQ(Reporter.Errors, QStringList("'x' is not a valid integer value"));
    EXPECT_EQ(trip.Template->FileName, broken);

    // The default-template request reloads with whatever movie is stored, here the broken one.
    EXPECT_EQ(Deliver(f2d_loadDefaultTemplate), QStringList("d2f_loadKPFrame(" + swf + " | " + broken + ")"));
}

// The test covers an upper-case .JPEG, which is re-encoded into the working folder as
// res/logo.jpg, and a PNG, which is shown from where it is. In both cases the chosen path is kept,
// gallery.xml is rebuilt and the photo folder is remembered.
TEST_F(PreviewTest, LogoFileIsReencodedOnlyForBmpAndJpegPictures)
{
    QDir().mkpath(Install.Path("logos"));
    // The distinct 37×21 size lets the check on the shown file prove the same picture came
    // through.
    QImage picture(37, 21, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(Install.Path("logos/a.JPEG"), "JPEG"));
    ASSERT_TRUE(picture.save(Install.Path("logos/a.png"), "PNG"));
    struct TCase
    {
        QString Chosen;
        QString Shown;
    } cases[] = {
        {Install.Path("logos/a.JPEG"), Work("res/logo.jpg")},
        {Install.Path("logos/a.png"), Install.Path("logos/a.png")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Chosen.toStdString());
        QFile::remove(Work("gallery.xml"));
        // Queues the path the scripted browse dialog will return.
        FileDialogs.Answers.push_back({c.Chosen});
        EXPECT_EQ(Deliver(f2d_reqBrowseLogoFile),
                  QStringList("d2f_respBrowseLogoFile(" + c.Chosen + " | " + c.Shown + ")"));
        EXPECT_EQ(Project().Logo->FileName, c.Chosen);
        EXPECT_EQ(Project().Logo->ModifiedFile, c.Shown);
        EXPECT_EQ(QImage(c.Shown).size(), QSize(37, 21));
        EXPECT_TRUE(QFileInfo::exists(Work("gallery.xml")));
        // The photo folder becomes the chosen file's folder, and the second browse opens there.
        EXPECT_EQ(Session().Config().PhotoPath, Install.Path("logos/"));
    }
    ASSERT_EQ(FileDialogs.Requests.size(), 2);
    EXPECT_EQ(FileDialogs.Requests[0].Filter, "Supported files(*.bmp;*.jpg;*.jpeg;*.png;)|*.bmp;*.jpg;*.jpeg;*.png");
    EXPECT_EQ(FileDialogs.Requests[1].InitialFolder, Install.Path("logos/"));
}

// The logo flag is matched without regard to case. A file name of blanks counts as no file.
// Position, URL and target are stored in every case.
TEST_F(PreviewTest, SwitchingTheLogoOnWithoutAFileOpensTheBrowse)
{
    struct TCase
    {
        const char *Use;
        QString File;
        bool Browses;
    } cases[] = {
        {"TRUE", "", true},
        {"true", "  ", true},
        {"True", "/logos/set.png", false},
        {"false", "", false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Use + (" '" + c.File + "'").toStdString());
        Project().Logo->FileName = c.File;
        const qsizetype before = FileDialogs.Requests.size();
        EXPECT_EQ(Deliver(f2d_logoChange, {c.Use, "top-right", "http://example.org", "_blank"}), QStringList());
        // Only switching on without a file adds a browse request.
        EXPECT_EQ(FileDialogs.Requests.size(), before + (c.Browses ? 1 : 0));
        EXPECT_EQ(Project().Logo->UseLogo, QString(c.Use).toLower() == "true");
        EXPECT_EQ(Project().Logo->Position, "top-right");
        EXPECT_EQ(Project().Logo->URL, "http://example.org");
        EXPECT_EQ(Project().Logo->Target, "_blank");
    }
    EXPECT_TRUE(Reporter.Errors.isEmpty());
}

TEST_F(PreviewTest, PreloaderListAndChoice)
{
    // Each file holds "FWS-" plus its own name, so any copy can be told apart. The listing returns
    // only the visible .jpg pictures, skipping .hidden.jpg, notes.txt and the movie.
    for (const char *name : {"res/preloader/Cirle.jpg", "res/preloader/Star.jpg", "res/preloader/Star.swf",
                             "res/preloader/.hidden.jpg", "res/preloader/notes.txt"})
        Install.WriteFile(name, QByteArray("FWS-") + name);
    const QString folder = Install.Path("res/preloader/");
    EXPECT_EQ(Deliver(f2d_reqLoadPreloaderResource),
              QStringList("d2f_preloaderResouceFiles(" + folder + "Cirle.jpg>" + folder + "Star.jpg)"));

    // The same movie again: its copy stays as it is, only the description is written anew.
    const QString current = Project().Preloader->fileName;
    // Plants a marker in the working copy to detect whether the current movie gets copied again.
    Install.WriteFile("Temp/res/loading.swf", "kept");
    // Removing the description shows whether reselecting writes it anew.
    QFile::remove(Work("res/loading.xml"));
    // 0xFF8800 = 255×65536 + 136×256 = 16746496, the decimal text expected for backgroundColor.
    EXPECT_EQ(Deliver(f2d_selectedPreloader, {current, quint32(0xFF8800)}), QStringList());
    EXPECT_EQ(ReadAll(Work("res/loading.swf")), QByteArray("kept"));
    EXPECT_EQ(XmlText(Work("res/loading.xml"), "//backgroundColor"), "16746496");

    Deliver(f2d_selectedPreloader, {folder + "Star.swf", 255});
    EXPECT_EQ(Project().Preloader->fileName, folder + "Star.swf");
    EXPECT_EQ(ReadAll(Work("res/loading.swf")), QByteArray("FWS-res/preloader/Star.swf"));
    EXPECT_EQ(XmlText(Work("res/loading.xml"), "//backgroundColor"), "255");
    // A later full rebuild keeps the newly chosen copy.
    Controller->BuildWorkingGalleryXml();
    EXPECT_EQ(ReadAll(Work("res/loading.swf")), QByteArray("FWS-res/preloader/Star.swf"));

    // A movie that cannot be read changes nothing.
    Deliver(f2d_selectedPreloader, {folder + "None.swf", 1});
    // The unreadable movie reports one error, and both the stored file name and the colour 255
    // stay.
    EXPECT_EQ(Reporter.Errors.size(), 1);
    EXPECT_EQ(Project().Preloader->fileName, folder + "Star.swf");
    EXPECT_EQ(Project().Preloader->backgroundColor, 255u);
}

// Each decoration request opens its dialog once. A repeat of the request arriving while that
// dialog is open produces nothing. Only the two music dialogs stop the background music and then
// rebuild and reload gallery.xml after closing.
TEST_F(PreviewTest, DialogRequestsOpenOneDialogAndFollowItUp)
{
    AddGallery("Trip", 1);
    const QString galleryXml = Work("gallery.xml");
    struct TCase
    {
        const char *Request;
        TDecorationDialog Dialog;
        QStringList Calls;
    } cases[] = {
        {f2d_btnTemplateSettingClick, TDecorationDialog::TemplateSettings, {}},
        {f2d_btnGalleryBackgroundClick, TDecorationDialog::GalleryBackground, {}},
        {f2d_btnSWFBackgroundClick, TDecorationDialog::MovieBackground, {}},
        {f2d_btnGalleryMusicClick,
         TDecorationDialog::GalleryMusic,
         {"d2f_StopBgMusic()", "d2f_loadKPXML(" + galleryXml + ")"}},
        {f2d_btnSWFMusicClick,
         TDecorationDialog::MovieMusic,
         {"d2f_StopBgMusic()", "d2f_loadKPXML(" + galleryXml + ")"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Request);
        Dialogs.Shown.clear();
        QFile::remove(galleryXml);
        // The same request arrives again while the dialog is open.
        bool again = true;
        Dialogs.WhileOpen = [&](TDecorationDialog) {
            // std::exchange returns true only the first time, so the request is repeated just once
            // inside the dialog.
            if (std::exchange(again, false)) {
                // The nested Deliver runs while the outer request is still inside Show, and must
                // return no calls.
                EXPECT_EQ(Deliver(c.Request), QStringList());
            }
        };
        EXPECT_EQ(Deliver(c.Request), c.Calls);
        EXPECT_EQ(Dialogs.Shown, QList<TDecorationDialog>{c.Dialog});
        const bool rebuilds = c.Dialog == TDecorationDialog::GalleryMusic || c.Dialog == TDecorationDialog::MovieMusic;
        EXPECT_EQ(QFileInfo::exists(galleryXml), rebuilds);
    }
    EXPECT_TRUE(Reporter.Errors.isEmpty());

    // Gallery settings open anew each time; OK sends the settings, then fresh data.
    EXPECT_TRUE(Form->findChild<QWidget *>("btnSetting")->isEnabled());
    Dialogs.Shown.clear();
    Screen.Calls.clear();
    int nested = 0;
    Dialogs.WhileOpen = [&](TDecorationDialog) {
        // Only the first opening re-enters, so exactly two gallery settings dialogs are shown.
        if (nested++ == 0)
            Controller->GallerySettingsClick();
    };
    Controller->GallerySettingsClick();
    EXPECT_EQ(Dialogs.Shown.size(), 2);
    // Each accepted opening adds a settings call followed by a load of gallery.xml, four calls in
    // all for the two openings.
    ASSERT_EQ(Screen.Calls.size(), 4);
    EXPECT_TRUE(Screen.Calls[0].startsWith("d2f_SettingChange(<SettingNode>")) << Screen.Calls[0].toStdString();
    EXPECT_EQ(Screen.Calls[1], "d2f_loadKPXML(" + galleryXml + ")");
    Dialogs.WhileOpen = nullptr;
    // A false answer stands for a cancelled dialog, which sends nothing.
    Dialogs.Answer = false;
    Screen.Calls.clear();
    Controller->GallerySettingsClick();
    EXPECT_EQ(Screen.Calls, QStringList());
}

// The message is posted to the session, and the reload must use the current gallery, Home at index
// 1, not the first gallery.
TEST_F(PreviewTest, AppliedTemplateSettingsReloadTheCurrentGallerysTemplate)
{
    AddGallery("Trip", 1);
    AddGallery("Home", 1).Template->FileName = Install.Path("template/Wide/Cinema.swf");
    Session().SetCurrentGalleryIndex(1);
    PostKPMessage(&Session(), KPMsg::TemplateSettingsChanged);
    // Delivers the posted message now instead of waiting for an event loop.
    QCoreApplication::sendPostedEvents(&Session());
    EXPECT_EQ(Screen.Calls, QStringList("d2f_loadKPFrame(" + Work("gallery.swf") + " | " +
                                        Install.Path("template/Wide/Cinema.swf") + ")"));
    EXPECT_TRUE(QFileInfo::exists(Work("Home/template.xml")));
}

// This window is built without the fixture. The controller gets only the context, whose dialogs
// object offers no decoration dialog, so the gallery background request must reach the screen with
// nothing.
TEST(PreviewDialogs, MissingDialogsLeaveTheLivePreviewAlone)
{
    TInstallationFixture install;
    TRecordingPrompt prompt;
    auto form = StartMainWindow(install.Paths(), install.Folders(), prompt);
    TEditorBridge bridge;
    TPreviewScreen screen;
    bridge.SetScreen(&screen);
    TScriptedDialogs dialogs;
    TRecordingShell shell;
    TProjectSession &session = form->Session();
    TPreviewController controller({session, *form, bridge, prompt, dialogs, shell, session.Config()});
    session.Project().Galleries->Add()->Name = "Trip";
    bool handled = false;
    // The marker handler lets the test wait until the bridge has served the earlier request.
    bridge.SetHandler(FuncName::f2d_enterMainTab, [&](const TFlashParamParser &) { handled = true; });
    bridge.FlashCall(BuildRequest(FuncName::f2d_btnGalleryBackgroundClick, {}));
    bridge.FlashCall(BuildRequest(FuncName::f2d_enterMainTab, {}));
    // The marker was sent after the background request, so once it is handled that request has
    // been served too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled; }));
    EXPECT_EQ(screen.Calls, QStringList());
    // The gallery settings dialog is there, so its button is enabled.
    EXPECT_TRUE(form->findChild<QWidget *>("btnSetting")->isEnabled());
}
