/*
 * Round-trip tests for the full project model. FillSample fills a TKPProject with hard values; the
 * project is then saved, loaded into a new object, and compared both through GetXMLText and field
 * by field. Other tests cover the fields kept out of the file, and the exchange texts that single
 * nodes produce and read back from standalone files. They also cover the preloader's separate
 * loading file and carriage returns inside text values.
 */
#include "ModelTestSupport.h"
#include "model/KPProject.h"

#include <QTemporaryDir>

namespace {
// Chosen values include non-ASCII and emoji text, an empty description, and unsigned values at the
// signed boundary. They also include doubles that need many digits, and text with a newline, XML
// special characters and surrounding spaces. There are two galleries with three items each.
void FillSample(TKPProject &project)
{
    project.Version = "1.0.0";
    project.ExportFile = "/out/Ünï show.swf";
    project.Setting->SWFWd = 1024;
    project.Setting->UseZoomInMode = false;
    project.Setting->Buttons->volume = false;
    project.Preloader->fileName = "/res/loading.swf";
    project.Logo->UseLogo = true;
    project.Musics->Add()->FileName = "/music/intro.mp3";
    for (int g = 0; g < 2; ++g) {
        TGalleryProj *gallery = project.Galleries->Add();
        gallery->Name = QString::fromUtf8("Galerie %1 写真 🎞").arg(g);
        gallery->Description = "";
        gallery->Template->MoveType = 2;
        gallery->Background->Color = 0xFF8000FF;
        TAudioProj *track = gallery->Musics->Add();
        // 0x80000000 and 0xFFFFFFFF appear in the file as -2147483648 and -1, as the checks at the
        // end show.
        track->BeginTime = 0x80000000u;
        track->EndTime = 0xFFFFFFFFu;
        track->FadeOut = false;
        for (int i = 0; i < 3; ++i) {
            TContentProj *item = gallery->Contents->Add();
            item->FileName = QString("/photos/p%1.jpg").arg(i);
            item->Description = "two\nlines & <tags> \"quoted\"";
            item->Title = "  padded  ";
            // 0.1, -12345.678901234 and 1e-20 are compared with exact equality after reading, so
            // the written text has to carry enough digits to restore each double.
            item->X = 0.1;
            item->Rotation = -12345.678901234;
            item->ScaleY = 1e-20;
            item->TitleColor = 0xFFFFFFFFu;
            item->DateTaken = QString("2021-06-05 14:03:0%1").arg(i);
            item->Camera = QString::fromUtf8("Caméra %1").arg(i);
            item->Musics->Add()->GUID = "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";
        }
    }
}
} // namespace

TEST(RoundTrip, WriteThenReadGivesEqualValues)
{
    QTemporaryDir dir;
    TKPProject written;
    FillSample(written);
    written.SaveToFile(dir.filePath("a.kp"));
    // Saving stores the target file in ProjectFileName.
    EXPECT_EQ(written.ProjectFileName, dir.filePath("a.kp"));

    TKPProject read;
    read.LoadFromFile(dir.filePath("a.kp"));
    // Equal exchange texts cover every written field at once; the checks after it pick out the
    // hard values one by one.
    EXPECT_EQ(read.GetXMLText(), written.GetXMLText());
    // Second gallery, third item, whose generated texts end in 2.
    const TContentProj &item = *read.Galleries->Items(1)->Contents->Items(2);
    EXPECT_EQ(item.Description, "two\nlines & <tags> \"quoted\"");
    EXPECT_EQ(item.Title, "  padded  ");
    EXPECT_EQ(item.X, 0.1);
    EXPECT_EQ(item.Rotation, -12345.678901234);
    EXPECT_EQ(item.ScaleY, 1e-20);
    EXPECT_EQ(item.DateTaken, "2021-06-05 14:03:02");
    EXPECT_EQ(item.Camera, QString::fromUtf8("Caméra 2"));
    EXPECT_EQ(read.Galleries->Items(0)->Name, QString::fromUtf8("Galerie 0 写真 🎞"));
    EXPECT_EQ(read.Galleries->Items(0)->Description, "");
    EXPECT_EQ(read.Galleries->Items(0)->Musics->Items(0)->BeginTime, 0x80000000u);

    pugi::xml_document doc;
    LoadDocument(doc, dir.filePath("a.kp"));
    // TextAt sees the first matching node, gallery 0's first track. Its unsigned values are
    // written as signed text.
    EXPECT_EQ(TextAt(doc, "/corvane/Galleries/TGalleryProj/Musics/TAudioProj/BeginTime"), "-2147483648");
    EXPECT_EQ(TextAt(doc, "/corvane/Galleries/TGalleryProj/Musics/TAudioProj/EndTime"), "-1");
    // 0.1 is written as the short text 0.1, not as a long expansion.
    EXPECT_EQ(TextAt(doc, "/corvane/Galleries/TGalleryProj/Contents/TContentProj/X"), "0.1");
}

TEST(RoundTrip, UnpublishedFieldsAreNeitherWrittenNorRead)
{
    QTemporaryDir dir;
    TKPProject written;
    written.SaveToFile(dir.filePath("a.kp"));
    // Neither the field name nor the temporary folder's path appears in the saved bytes.
    EXPECT_FALSE(ReadBytes(dir.filePath("a.kp")).contains("ProjectFileName"));
    EXPECT_FALSE(ReadBytes(dir.filePath("a.kp")).contains(dir.path().toUtf8()));

    QFile::copy(dir.filePath("a.kp"), dir.filePath("copy.kp"));
    TKPProject loaded;
    loaded.LoadFromFile(dir.filePath("copy.kp"));
    // Loading sets ProjectFileName to the file just read, which here is the copy, not the
    // original.
    EXPECT_EQ(loaded.ProjectFileName, dir.filePath("copy.kp"));

    TKPProject reader;
    reader.ProjectFileName = "kept";
    pugi::xml_document doc;
    LoadDocument(doc, dir.filePath("a.kp"));
    // ReadProperties alone leaves ProjectFileName as kept, so the path is set by LoadFromFile, not
    // by reading the markup.
    ReadProperties(reader, doc.document_element());
    EXPECT_EQ(reader.ProjectFileName, "kept");
}

TEST(RoundTrip, ExchangeTextsAndTransferFiles)
{
    QTemporaryDir dir;
    TKPProject project;
    FillSample(project);
    const TGalleryProj &gallery = *project.Galleries->Items(1);

    // Each exchange text is paired with the root element it should start with.
    const struct
    {
        QString Text;
        const char *Root;
    } texts[] = {{project.GetXMLText(), "corvane"},
                 {gallery.GetXMLText(), "Gallery"},
                 {project.Background->GetXMLText(), "BackgroundNode"},
                 {project.Setting->GetXMLText(), "SettingNode"}};
    for (const auto &[text, root] : texts) {
        // Each text opens directly with its root element and has no XML declaration.
        EXPECT_TRUE(text.startsWith(QStringLiteral("<%1>").arg(root))) << root;
        EXPECT_FALSE(text.contains("<?xml")) << root;
    }

    // The gallery's exchange text, saved as UTF-8 bytes, is a file that LoadFromFile accepts.
    WriteBytes(dir.filePath("gallery.xml"), gallery.GetXMLText().toUtf8());
    TGalleryProj galleryCopy;
    galleryCopy.LoadFromFile(dir.filePath("gallery.xml"));
    EXPECT_EQ(galleryCopy.GetXMLText(), gallery.GetXMLText());

    const TContentProj &item = *gallery.Contents->Items(0);
    // The caller chooses the root name of the item's exchange text; Item is used both when writing
    // and when comparing.
    WriteBytes(dir.filePath("item.xml"), item.GetXMLText("Item").toUtf8());
    TContentProj itemCopy;
    itemCopy.LoadFromFile(dir.filePath("item.xml"));
    EXPECT_EQ(itemCopy.GetXMLText("Item"), item.GetXMLText("Item"));
}

TEST(RoundTrip, PreloaderWritesLoadingFile)
{
    QTemporaryDir dir;
    TPreloaderProj preloader;
    preloader.fileName = "res/loading.swf";
    preloader.backgroundColor = 0x336699;
    preloader.SaveLoadingXML(dir.filePath("loading.xml"));
    pugi::xml_document doc;
    LoadDocument(doc, dir.filePath("loading.xml"));
    // SaveLoadingXML puts a single loading element under the root, and the next line checks its
    // child order.
    EXPECT_EQ(ChildNames(doc.document_element()), QStringList({"loading"}));
    EXPECT_EQ(ChildNames(doc.select_node("/corvane/loading").node()),
              QStringList({"fileName", "backgroundColor", "transparency", "showText", "StreamInfo", "StreamInfo_XML"}));
    EXPECT_EQ(TextAt(doc, "/corvane/loading/fileName"), "res/loading.swf");
    // 0x336699 is written as 3368601.
    EXPECT_EQ(TextAt(doc, "/corvane/loading/backgroundColor"), "3368601");
}

TEST(RoundTrip, LoadingFileReadsBack)
{
    QTemporaryDir dir;
    TPreloaderProj preloader;
    preloader.fileName = "res/loading.swf";
    preloader.backgroundColor = 0xF0336699; // above 2^31: written negative, read back to the same bits
    preloader.transparency = 40;
    preloader.showText = false;
    preloader.SaveLoadingXML(dir.filePath("loading.xml"));
    TPreloaderProj copy;
    copy.LoadLoadingXML(dir.filePath("loading.xml"));
    EXPECT_EQ(copy.GetXMLText("loading"), preloader.GetXMLText("loading"));
    EXPECT_EQ(copy.backgroundColor, 0xF0336699u);
}

TEST(RoundTrip, CarriageReturnsInTextValuesComeBack)
{
    QTemporaryDir dir;
    const QString texts[] = {"line one\r\nline two", "lone\rreturn", "\r\n", "end\r"};
    TKPProject written;
    TGalleryProj *gallery = written.Galleries->Add();
    for (const QString &text : texts)
        gallery->Contents->Add()->Description = text;
    gallery->Description = texts[0];
    written.SaveToFile(dir.filePath("a.kp"));
    const QByteArray bytes = ReadBytes(dir.filePath("a.kp"));
    // No raw carriage-return byte reaches the file; the next line shows it written as the
    // reference &#13; while the newline stays a plain line break.
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_TRUE(bytes.contains("line one&#13;\nline two"));

    TKPProject read;
    read.LoadFromFile(dir.filePath("a.kp"));
    const TGalleryProj &readGallery = *read.Galleries->Items(0);
    EXPECT_EQ(readGallery.Description, texts[0]);
    // Each item reads back its own text: a CR before LF, a lone CR, a bare CRLF, and a trailing
    // CR.
    for (int i = 0; i < readGallery.Contents->Count(); ++i)
        EXPECT_EQ(readGallery.Contents->Items(i)->Description, texts[i]);

    // The exchange text goes the same way through the transfer files.
    WriteBytes(dir.filePath("gallery.xml"), gallery->GetXMLText().toUtf8());
    TGalleryProj transferred;
    transferred.LoadFromFile(dir.filePath("gallery.xml"));
    // Item 1 holds the lone CR.
    EXPECT_EQ(transferred.Contents->Items(1)->Description, texts[1]);
}
