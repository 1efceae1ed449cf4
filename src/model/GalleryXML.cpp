/*
 * Registers each publish node's properties in a TNodeClass that its StaticClass builds once, on
 * the first call, and that every instance of the class shares through Class(). Constructors call
 * CreateChildren once their members exist. TItems, TTemplate and TProject are the three file
 * roots. Each stores the path in FPath and then hands the work to the shared loaders and savers,
 * choosing the root element name when saving.
 */
#include "GalleryXML.h"

#include "XmlSerializer.h"

TMusic::TMusic(TSerialObject *owner) : TBasicObject(owner)
{
    // Each node class makes this call in its own constructor body, where all of its members are
    // already constructed.
    CreateChildren();
}

const TNodeClass &TMusic::StaticClass()
{
    // A function-local static, built once and thread-safely on the first call; the string given
    // with each member is the name it is read and written under.
    static const TNodeClass info = TNodeClass::Make<TMusic>("TMusic", {Prop<&TMusic::fileName>("fileName")});
    return info;
}

TBackground::TBackground(TSerialObject *owner) : TBasicObject(owner)
{
    CreateChildren();
}

const TNodeClass &TBackground::StaticClass()
{
    using T = TBackground;
    static const TNodeClass info = TNodeClass::Make<T>(
        "TBackground", {Prop<&T::fileName>("fileName"), Prop<&T::color>("color"), AnsiProp<&T::fillType>("fillType"),
                        Prop<&T::transparency>("transparency")});
    return info;
}

TLogo::TLogo(TSerialObject *owner) : TBasicObject(owner)
{
    CreateChildren();
}

const TNodeClass &TLogo::StaticClass()
{
    using T = TLogo;
    static const TNodeClass info =
        TNodeClass::Make<T>("TLogo", {Prop<&T::fileName>("fileName"), AnsiProp<&T::position>("position"),
                                      AnsiProp<&T::URL>("URL"), AnsiProp<&T::target>("target")});
    return info;
}

TButtons::TButtons(TSerialObject *owner) : TBasicObject(owner)
{
    CreateChildren();
}

const TNodeClass &TButtons::StaticClass()
{
    using T = TButtons;
    static const TNodeClass info = TNodeClass::Make<T>(
        "TButtons", {Prop<&T::gallery>("gallery"), Prop<&T::play>("play"), Prop<&T::nextItem>("nextItem"),
                     Prop<&T::nextPage>("nextPage"), Prop<&T::fullscreen>("fullscreen"), Prop<&T::volume>("volume"),
                     Prop<&T::nextItem_big>("nextItem_big"), Prop<&T::showToolTip>("showToolTip")});
    return info;
}

TGallerySetting::TGallerySetting(TSerialObject *owner) : TBasicObject(owner)
{
    CreateChildren();
}

const TNodeClass &TGallerySetting::StaticClass()
{
    using T = TGallerySetting;
    // buttons is registered like the scalar members, so the TButtons node is serialized as part of
    // the setting.
    static const TNodeClass info = TNodeClass::Make<T>(
        "TGallerySetting",
        {Prop<&T::swfWd>("swfWd"), Prop<&T::swfHt>("swfHt"), AnsiProp<&T::playType>("playType"),
         Prop<&T::loopType>("loopType"), Prop<&T::openInFullScreen>("openInFullScreen"),
         Prop<&T::useSWFMusic>("useSWFMusic"), Prop<&T::loopSWFMusic>("loopSWFMusic"),
         Prop<&T::useGalleryMusic>("useGalleryMusic"), Prop<&T::loopGalleryMusic>("loopGalleryMusic"),
         Prop<&T::thumbnailWidth>("thumbnailWidth"), Prop<&T::allowKeyboard>("allowKeyboard"),
         Prop<&T::stopMusicWhenVideo>("stopMusicWhenVideo"), Prop<&T::buttons>("buttons")});
    return info;
}

TItem::TItem(TSerialObject *owner) : TBasicObject(owner)
{
    CreateChildren();
}

const TNodeClass &TItem::StaticClass()
{
    using T = TItem;
    // The list includes the musics node, so each item carries its own music list beside its scalar
    // members.
    static const TNodeClass info = TNodeClass::Make<T>(
        "TItem",
        {Prop<&T::id>("id"), Prop<&T::source>("source"), Prop<&T::thumb>("thumb"), Prop<&T::title>("title"),
         Prop<&T::description>("description"), Prop<&T::titleColor>("titleColor"),
         Prop<&T::descriptionColor>("descriptionColor"), Prop<&T::titleSize>("titleSize"),
         Prop<&T::descriptionSize>("descriptionSize"), Prop<&T::textBgColor>("textBgColor"),
         Prop<&T::textBgTransparency>("textBgTransparency"), AnsiProp<&T::url>("url"), AnsiProp<&T::target>("target"),
         AnsiProp<&T::linkType>("linkType"), Prop<&T::musics>("musics"), Prop<&T::duration>("duration"),
         AnsiProp<&T::fileType>("fileType"), AnsiProp<&T::aspectRatio>("aspectRatio"), AnsiProp<&T::guid>("guid"),
         Prop<&T::poster>("poster"), Prop<&T::originalName>("originalName"), Prop<&T::width>("width"),
         Prop<&T::height>("height"), Prop<&T::sharpSource>("sharpSource"), Prop<&T::sharpWidth>("sharpWidth"),
         Prop<&T::tileSource>("tileSource"), Prop<&T::tileWidth>("tileWidth")});
    return info;
}

void TItems::SaveToFile(const QString &fileName)
{
    // Path() takes the new name before writing, so it already names this file if the write throws.
    FPath = fileName;
    SaveListToFile(*this, fileName, QStringLiteral("items"));
}

void TItems::LoadFromFile(const QString &fileName)
{
    FPath = fileName;
    // Unlike saving, loading passes no root name.
    LoadListFromFile(*this, fileName);
}

TTemplate::TTemplate(TSerialObject *owner) : TBasicObject(owner)
{
    CreateChildren();
}

const TNodeClass &TTemplate::StaticClass()
{
    using T = TTemplate;
    static const TNodeClass info = TNodeClass::Make<T>(
        "TTemplate", {Prop<&T::fileName>("fileName"), Prop<&T::horizontalItemCount>("horizontalItemCount"),
                      Prop<&T::verticalItemCount>("verticalItemCount"), Prop<&T::useLightEffect>("useLightEffect"),
                      Prop<&T::usePhotoFrame>("usePhotoFrame"), Prop<&T::photoFrameColor>("photoFrameColor"),
                      Prop<&T::moveType>("moveType"), Prop<&T::autoCycleItem>("autoCycleItem"),
                      Prop<&T::showReflection>("showReflection"), Prop<&T::showBigItem>("showBigItem")});
    return info;
}

void TTemplate::SaveToFile(const QString &fileName)
{
    FPath = fileName;
    // Reaches the inherited two-argument SaveToFile made visible by the using declaration; without
    // it this one-argument overload would hide that one and the call would not compile.
    SaveToFile(fileName, QStringLiteral("template"));
}

void TTemplate::LoadFromFile(const QString &fileName)
{
    FPath = fileName;
    // Qualified so it reaches the base loader; an unqualified call would land back in this
    // override and recurse.
    TBasicObject::LoadFromFile(fileName);
}

TGallery::TGallery(TSerialObject *owner) : TBasicObject(owner)
{
    CreateChildren();
}

const TNodeClass &TGallery::StaticClass()
{
    using T = TGallery;
    // Background and musics are owned nodes listed beside the plain members, so a gallery's music
    // list and background travel inside its entry in gallery.xml.
    static const TNodeClass info = TNodeClass::Make<T>(
        "TGallery", {Prop<&T::id>("id"), Prop<&T::name>("name"), Prop<&T::description>("description"),
                     Prop<&T::thumb>("thumb"), Prop<&T::templateXML>("templateXML"), Prop<&T::itemXML>("itemXML"),
                     Prop<&T::background>("background"), Prop<&T::musics>("musics")});
    return info;
}

TProject::TProject(TSerialObject *owner) : TBasicObject(owner)
{
    CreateChildren();
}

const TNodeClass &TProject::StaticClass()
{
    using T = TProject;
    static const TNodeClass info = TNodeClass::Make<T>(
        "TProject", {Prop<&T::galleries>("galleries"), Prop<&T::musics>("musics"), Prop<&T::background>("background"),
                     Prop<&T::logo>("logo"), Prop<&T::setting>("setting")});
    return info;
}

void TProject::SaveToFile(const QString &fileName)
{
    FPath = fileName;
    // This is the same root name that the editor's project file uses in KPProject.
    SaveToFile(fileName, QStringLiteral("corvane"));
}

void TProject::LoadFromFile(const QString &fileName)
{
    // As in TTemplate, the path is stored before the qualified base load, which avoids recursing
    // into this override.
    FPath = fileName;
    TBasicObject::LoadFromFile(fileName);
}
