#include "model/LinkTarget.h"
#include "ModelTestSupport.h"
#include "model/KPProject.h"

#include <QTemporaryDir>

// Older project files hold the logo's target as the words of its list; they are read as the browser target they
// mean and saved that way, whichever way the project is read.
TEST(LinkTarget, OlderLogoWordsAreReadAndSavedAsTargets)
{
    struct TCase
    {
        QString Stored;
        QString Read;
        bool NewWindow;
    };
    QTemporaryDir dir;
    for (const TCase &c :
         {TCase{"Current Window", "_self", false}, TCase{"New Window", "_blank", true},
          TCase{"new window", "_blank", true}, TCase{"_self", "_self", false}, TCase{"_blank", "_blank", true}}) {
        SCOPED_TRACE(c.Stored.toStdString());
        const QByteArray text = "<corvane><Logo><Target>" + c.Stored.toUtf8() + "</Target></Logo></corvane>";
        WriteBytes(dir.filePath("old.kp"), text);
        TKPProject fromFile;
        fromFile.LoadFromFile(dir.filePath("old.kp"));
        TKPProject fromText;
        fromText.LoadFromText(text, "old project");
        EXPECT_EQ(fromFile.Logo->Target, c.Read);
        EXPECT_EQ(fromText.Logo->Target, c.Read);
        EXPECT_EQ(OpensNewWindow(c.Stored), c.NewWindow);

        fromFile.SaveToFile(dir.filePath("saved.kp"));
        pugi::xml_document saved;
        LoadDocument(saved, dir.filePath("saved.kp"));
        EXPECT_EQ(TextAt(saved, "/corvane/Logo/Target"), c.Read);
    }
}
