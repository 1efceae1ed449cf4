/*
 * Checks TKPProject::Assign, which copies another node of the same class into this one. The
 * target's lists end up matching the source's, each copied child is a new object owned by the
 * target, and the project file name stays the target's own. Assigning between different classes
 * throws EConvertError.
 */
#include "ModelTestSupport.h"
#include "model/KPProject.h"

TEST(Assign, TwoGalleriesOntoFiveLeavesTwoNewCopies)
{
    TKPProject source;
    for (int i = 0; i < 2; ++i) {
        TGalleryProj *gallery = source.Galleries->Add();
        gallery->Name = QString("source %1").arg(i);
        gallery->Contents->Add()->Musics->Add()->Volume = 40 + i;
    }
    source.Setting->Buttons->play = false;
    source.ProjectFileName = "/a/source.kp";
    TKPProject target;
    for (int i = 0; i < 5; ++i)
        target.Galleries->Add()->Name = QString("target %1").arg(i);
    target.ProjectFileName = "/a/target.kp";
    // Taken before Assign, so the later checks prove both the copy and the unchanged source
    // against one text.
    const QString sourceText = source.GetXMLText();

    target.Assign(source);

    // The five target galleries are replaced, not merged: two remain.
    ASSERT_EQ(target.Galleries->Count(), 2);
    EXPECT_EQ(target.GetXMLText(), sourceText);
    EXPECT_EQ(source.GetXMLText(), sourceText);
    // The file name is not part of what Assign copies.
    EXPECT_EQ(target.ProjectFileName, "/a/target.kp");
    for (int i = 0; i < 2; ++i) {
        const TGalleryProj *copy = target.Galleries->Items(i);
        EXPECT_NE(copy, source.Galleries->Items(i));
        // Each copy has the source's exact class, not a base class.
        EXPECT_EQ(&copy->Class(), &TGalleryProj::StaticClass());
        EXPECT_EQ(copy->Owner(), target.Galleries.get());
        EXPECT_NE(copy->Contents->Items(0)->Musics->Items(0),
                  source.Galleries->Items(i)->Contents->Items(0)->Musics->Items(0));
    }
    // Changing the copy's nested track leaves the source's at 40, so the copy is deep down to the
    // tracks.
    target.Galleries->Items(0)->Contents->Items(0)->Musics->Items(0)->Volume = 1;
    EXPECT_EQ(source.Galleries->Items(0)->Contents->Items(0)->Musics->Items(0)->Volume, 40);
}

TEST(Assign, OntoAnotherClassIsRefused)
{
    TBackgroundProj background;
    TLogoProj logo;
    EXPECT_THROW(background.Assign(logo), EConvertError);
}
