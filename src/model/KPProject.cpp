/*
 * Describes the editor's project file: each node class registers its members in a TNodeClass built
 * once by StaticClass, and TContentProj adds its own members to those of TElementProj. TKPProject
 * loads from a file or from bytes along one path: read properties, then ReadOlderForms, then
 * CheckLoadedSizes, which empties the whole project if the settings check rejects it. Saving
 * records ProjectFileName only after the write, while loading records it first; Save reuses it.
 * The preloader keeps its own small document, written and read under a loading element below the
 * root.
 */
#include "KPProject.h"

#include "SettingLimits.h"
#include "XmlSerializer.h"
#include "support/XmlFile.h"

namespace {
// Shared by SaveToFile and GetXMLText, so the saved file and the text form have the same root
// element.
const QString ProjectRoot = QStringLiteral("corvane");
}

TStreamInfo::TStreamInfo(TSerialObject *owner) : TAbstractProject(owner)
{
    // Each node constructor calls CreateChildren in its own body, after its members are
    // constructed.
    CreateChildren();
}

const TNodeClass &TStreamInfo::StaticClass()
{
    // A function-local static, built once and thread-safely on the first call, then shared by
    // every TStreamInfo.
    static const TNodeClass info = TNodeClass::Make<TStreamInfo>(
        "TStreamInfo", {Prop<&TStreamInfo::Position>("Position"), Prop<&TStreamInfo::Size>("Size")});
    return info;
}

TButtonsProj::TButtonsProj(TSerialObject *owner) : TAbstractProject(owner)
{
    CreateChildren();
}

const TNodeClass &TButtonsProj::StaticClass()
{
    using T = TButtonsProj;
    static const TNodeClass info = TNodeClass::Make<T>(
        "TButtonsProj", {Prop<&T::gallery>("gallery"), Prop<&T::play>("play"), Prop<&T::nextItem>("nextItem"),
                         Prop<&T::nextPage>("nextPage"), Prop<&T::fullscreen>("fullscreen"), Prop<&T::volume>("volume"),
                         Prop<&T::nextItem_big>("nextItem_big"), Prop<&T::showToolTip>("showToolTip")});
    return info;
}

TGallerySettingProj::TGallerySettingProj(TSerialObject *owner) : TAbstractProject(owner)
{
    CreateChildren();
}

const TNodeClass &TGallerySettingProj::StaticClass()
{
    using T = TGallerySettingProj;
    // PlayType is registered with AnsiProp and Buttons as an owned node; the rest are plain Prop
    // members, each under its own member name.
    static const TNodeClass info = TNodeClass::Make<T>(
        "TGallerySettingProj",
        {Prop<&T::UseNetwork>("UseNetwork"), Prop<&T::UseZoomInMode>("UseZoomInMode"), Prop<&T::SWFWd>("SWFWd"),
         Prop<&T::SWFHt>("SWFHt"), Prop<&T::PhotoQuality>("PhotoQuality"), Prop<&T::Buttons>("Buttons"),
         AnsiProp<&T::PlayType>("PlayType"), Prop<&T::LoopType>("LoopType"),
         Prop<&T::OpenInFullScreen>("OpenInFullScreen"), Prop<&T::UseSWFMusic>("UseSWFMusic"),
         Prop<&T::LoopSWFMusic>("LoopSWFMusic"), Prop<&T::UseGalleryMusic>("UseGalleryMusic"),
         Prop<&T::LoopGalleryMusic>("LoopGalleryMusic"), Prop<&T::ThumbnailWidth>("ThumbnailWidth"),
         Prop<&T::AllowKeyboard>("AllowKeyboard"), Prop<&T::StopMusicWhenVideo>("StopMusicWhenVideo")});
    return info;
}

QString TGallerySettingProj::GetXMLText() const
{
    // Serializes the setting on its own, under a SettingNode root, through the overload that takes
    // the root name.
    return GetXMLText(QStringLiteral("SettingNode"));
}

TTemplateProj::TTemplateProj(TSerialObject *owner) : TAbstractProject(owner)
{
    CreateChildren();
}

const TNodeClass &TTemplateProj::StaticClass()
{
    using T = TTemplateProj;
    static const TNodeClass info = TNodeClass::Make<T>(
        "TTemplateProj", {Prop<&T::FileName>("FileName"), Prop<&T::Category>("Category"),
                          Prop<&T::HorizontalItemCount>("HorizontalItemCount"),
                          Prop<&T::VerticalItemCount>("VerticalItemCount"), Prop<&T::UseLightEffect>("UseLightEffect"),
                          Prop<&T::UsePhotoFrame>("UsePhotoFrame"), Prop<&T::PhotoFrameColor>("PhotoFrameColor"),
                          Prop<&T::MoveType>("MoveType"), Prop<&T::AutoCycleItem>("AutoCycleItem"),
                          Prop<&T::ShowReflection>("ShowReflection"), Prop<&T::ShowBigItem>("ShowBigItem"),
                          Prop<&T::StreamInfo>("StreamInfo"), Prop<&T::StreamInfo_XML>("StreamInfo_XML")});
    return info;
}

TAudioProj::TAudioProj(TSerialObject *owner) : TAbstractProject(owner)
{
    CreateChildren();
}

const TNodeClass &TAudioProj::StaticClass()
{
    using T = TAudioProj;
    static const TNodeClass info = TNodeClass::Make<T>(
        "TAudioProj", {Prop<&T::FileName>("FileName"), Prop<&T::EditedFile>("EditedFile"), Prop<&T::Volume>("Volume"),
                       AnsiProp<&T::GUID>("GUID"), Prop<&T::UseMusic>("UseMusic"), Prop<&T::BeginTime>("BeginTime"),
                       Prop<&T::EndTime>("EndTime"), Prop<&T::FadeIn>("FadeIn"), Prop<&T::FadeOut>("FadeOut"),
                       Prop<&T::StreamInfo>("StreamInfo")});
    return info;
}

TElementProj::TElementProj(TSerialObject *owner) : TAbstractProject(owner)
{
    CreateChildren();
}

const TNodeClass &TElementProj::StaticClass()
{
    using T = TElementProj;
    static const TNodeClass info = TNodeClass::Make<T>(
        "TElementProj", {Prop<&T::X>("X"), Prop<&T::Y>("Y"), Prop<&T::Width>("Width"), Prop<&T::Height>("Height"),
                         Prop<&T::Rotation>("Rotation"), Prop<&T::Alpha>("Alpha"), Prop<&T::ScaleX>("ScaleX"),
                         Prop<&T::ScaleY>("ScaleY"), Prop<&T::SkewX>("SkewX"), Prop<&T::SkewY>("SkewY")});
    return info;
}

TContentProj::TContentProj(TSerialObject *owner) : TElementProj(owner)
{
    // TElementProj's constructor has already called CreateChildren; this second call comes once
    // TContentProj's own members exist.
    CreateChildren();
}

const TNodeClass &TContentProj::StaticClass()
{
    using T = TContentProj;
    // Make receives TElementProj's property list as well as this one, so a content item carries X
    // through SkewY along with its own members. Calling TElementProj::StaticClass() here also
    // builds that class's info first if it does not yet exist. DateTaken and DataModified are the
    // texts ItemOrder sorts on, where a DataModified of "0" counts as no file time.
    static const TNodeClass info = TNodeClass::Make<T>("TContentProj", TElementProj::StaticClass().Properties(),
                                                       {Prop<&T::FileName>("FileName"),
                                                        Prop<&T::ModifiedFile>("ModifiedFile"),
                                                        Prop<&T::Thumb>("Thumb"),
                                                        Prop<&T::DrawThumb>("DrawThumb"),
                                                        Prop<&T::Title>("Title"),
                                                        Prop<&T::Description>("Description"),
                                                        AnsiProp<&T::URL>("URL"),
                                                        AnsiProp<&T::URLTarget>("URLTarget"),
                                                        AnsiProp<&T::LinkType>("LinkType"),
                                                        Prop<&T::TitleColor>("TitleColor"),
                                                        Prop<&T::DescriptionColor>("DescriptionColor"),
                                                        Prop<&T::TitleSize>("TitleSize"),
                                                        Prop<&T::DescriptionSize>("DescriptionSize"),
                                                        Prop<&T::TextBgColor>("TextBgColor"),
                                                        Prop<&T::TextBgTransparency>("TextBgTransparency"),
                                                        Prop<&T::Musics>("Musics"),
                                                        AnsiProp<&T::DurationType>("DurationType"),
                                                        Prop<&T::Duration>("Duration"),
                                                        Prop<&T::FileSize>("FileSize"),
                                                        AnsiProp<&T::DataModified>("DataModified"),
                                                        AnsiProp<&T::FileType>("FileType"),
                                                        AnsiProp<&T::GUID>("GUID"),
                                                        Prop<&T::IsAVM1Movie>("IsAVM1Movie"),
                                                        AnsiProp<&T::AspectRatio>("AspectRatio"),
                                                        Prop<&T::StreamInfo>("StreamInfo"),
                                                        Prop<&T::StreamInfo_Thumb>("StreamInfo_Thumb"),
                                                        AnsiProp<&T::DateTaken>("DateTaken"),
                                                        Prop<&T::Camera>("Camera")});
    return info;
}

TBackgroundProj::TBackgroundProj(TSerialObject *owner) : TAbstractProject(owner)
{
    CreateChildren();
}

const TNodeClass &TBackgroundProj::StaticClass()
{
    using T = TBackgroundProj;
    static const TNodeClass info = TNodeClass::Make<T>(
        "TBackgroundProj", {Prop<&T::UseFile>("UseFile"), Prop<&T::FileName>("FileName"), Prop<&T::Color>("Color"),
                            AnsiProp<&T::FillType>("FillType"), Prop<&T::Transparency>("Transparency"),
                            Prop<&T::ModifiedFile>("ModifiedFile"), Prop<&T::StreamInfo>("StreamInfo")});
    return info;
}

QString TBackgroundProj::GetXMLText() const
{
    // Serializes the background alone under a BackgroundNode root.
    return GetXMLText(QStringLiteral("BackgroundNode"));
}

TPreloaderProj::TPreloaderProj(TSerialObject *owner) : TAbstractProject(owner)
{
    CreateChildren();
}

const TNodeClass &TPreloaderProj::StaticClass()
{
    using T = TPreloaderProj;
    static const TNodeClass info = TNodeClass::Make<T>(
        "TPreloaderProj", {Prop<&T::fileName>("fileName"), Prop<&T::backgroundColor>("backgroundColor"),
                           Prop<&T::transparency>("transparency"), Prop<&T::showText>("showText"),
                           Prop<&T::StreamInfo>("StreamInfo"), Prop<&T::StreamInfo_XML>("StreamInfo_XML")});
    return info;
}

void TPreloaderProj::SaveLoadingXML(const QString &fileName) const
{
    pugi::xml_document doc;
    // The declaration node states version 1.0 and UTF-8 before the root element is added.
    auto declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    // Writes the preloader's members under corvane/loading, the same path ReadLoadingXML reads, so
    // a change to either name must be made in both.
    WriteProperties(*this, doc.append_child("corvane").append_child("loading"));
    SaveXmlDocument(doc, fileName);
}

void TPreloaderProj::LoadLoadingXML(const QString &fileName)
{
    pugi::xml_document doc;
    // Parsing is kept apart from reading: ReadLoadingXML needs only a parsed document.
    LoadXmlDocument(doc, fileName, ModelParseOptions);
    ReadLoadingXML(doc);
}

void TPreloaderProj::ReadLoadingXML(const pugi::xml_document &doc)
{
    // The root element's name is not checked; only its loading child is read.
    ReadProperties(*this, doc.document_element().child("loading"));
}

TLogoProj::TLogoProj(TSerialObject *owner) : TAbstractProject(owner)
{
    CreateChildren();
}

const TNodeClass &TLogoProj::StaticClass()
{
    using T = TLogoProj;
    static const TNodeClass info = TNodeClass::Make<T>(
        "TLogoProj", {Prop<&T::UseLogo>("UseLogo"), Prop<&T::FileName>("FileName"), AnsiProp<&T::Position>("Position"),
                      AnsiProp<&T::URL>("URL"), AnsiProp<&T::Target>("Target"), Prop<&T::ModifiedFile>("ModifiedFile"),
                      Prop<&T::StreamInfo>("StreamInfo")});
    return info;
}

TGalleryProj::TGalleryProj(TSerialObject *owner) : TAbstractProject(owner)
{
    CreateChildren();
    // A new gallery's background starts at transparency 100; this runs after CreateChildren, the
    // constructor's first step.
    Background->Transparency = 100;
}

const TNodeClass &TGalleryProj::StaticClass()
{
    using T = TGalleryProj;
    static const TNodeClass info = TNodeClass::Make<T>(
        "TGalleryProj", {Prop<&T::Thumb>("Thumb"), Prop<&T::Name>("Name"), Prop<&T::Description>("Description"),
                         Prop<&T::Template>("Template"), Prop<&T::Background>("Background"), Prop<&T::Musics>("Musics"),
                         Prop<&T::Contents>("Contents"), Prop<&T::StreamInfo_XML>("StreamInfo_XML"),
                         Prop<&T::StreamInfo_Thumb>("StreamInfo_Thumb")});
    return info;
}

QString TGalleryProj::GetXMLText() const
{
    // Serializes one gallery under a Gallery root.
    return GetXMLText(QStringLiteral("Gallery"));
}

TKPProject::TKPProject(TSerialObject *owner) : TAbstractProject(owner)
{
    CreateChildren();
}

const TNodeClass &TKPProject::StaticClass()
{
    using T = TKPProject;
    // Version is an AnsiProp; the upload fields sit beside the owned Galleries, Musics,
    // Background, Preloader, Logo and Setting nodes.
    static const TNodeClass info = TNodeClass::Make<T>(
        "TKPProject", {AnsiProp<&T::Version>("Version"), Prop<&T::ExportFile>("ExportFile"),
                       Prop<&T::UploadAddress>("UploadAddress"), Prop<&T::UploadFolder>("UploadFolder"),
                       Prop<&T::UploadUser>("UploadUser"), Prop<&T::UploadKeyFile>("UploadKeyFile"),
                       Prop<&T::Galleries>("Galleries"), Prop<&T::Musics>("Musics"), Prop<&T::Background>("Background"),
                       Prop<&T::Preloader>("Preloader"), Prop<&T::Logo>("Logo"), Prop<&T::Setting>("Setting")});
    return info;
}

void TKPProject::LoadFromFile(const QString &fileName)
{
    // Unlike SaveToFile, the name is taken before reading, so it stays even if the read throws.
    ProjectFileName = fileName;
    // Qualified to reach the base loader; an unqualified call would re-enter this override.
    TAbstractProject::LoadFromFile(fileName);
    // Runs after all properties are read and before the size check, the same order that
    // LoadFromText follows.
    ReadOlderForms();
    CheckLoadedSizes(fileName);
}

void TKPProject::LoadFromText(const QByteArray &text, const QString &origin)
{
    pugi::xml_document doc;
    // origin is passed where a file name would go, to the parser here and to the size check below;
    // ProjectFileName is left unchanged.
    LoadXmlBytes(doc, text, origin, ModelParseOptions);
    // Reads from whatever the root element is; its name is not checked against corvane.
    ReadProperties(*this, doc.document_element());
    ReadOlderForms();
    CheckLoadedSizes(origin);
}

void TKPProject::ReadOlderForms()
{
    // Rewrites the logo's Target through LinkTargetValue after each load, whether from a file or
    // from text.
    Logo->Target = LinkTargetValue(Logo->Target);
}

void TKPProject::CheckLoadedSizes(const QString &origin)
{
    try {
        // Only EXmlError is caught here; any other exception passes straight through and leaves
        // the loaded values in place.
        CheckSettingSizes(*Setting, origin);
    } catch (const EXmlError &) {
        // Assigning a newly built project drops every loaded value, so a rejected file leaves a
        // new project behind rather than one holding the sizes that failed; the error is then
        // rethrown to the caller.
        Assign(TKPProject());
        throw;
    }
}

void TKPProject::SaveToFile(const QString &fileName)
{
    // Remembered only once written, so a failed Save As leaves the project on its previous file.
    SaveToFile(fileName, ProjectRoot);
    ProjectFileName = fileName;
}

void TKPProject::Save()
{
    // ProjectFileName holds the name last given to LoadFromFile or to a SaveToFile that completed;
    // this call sets it to that same name again.
    SaveToFile(ProjectFileName);
}

QString TKPProject::GetXMLText() const
{
    return GetXMLText(ProjectRoot);
}
