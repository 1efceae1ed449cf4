#pragma once

#include "AbstractProject.h"
#include "LinkTarget.h"

#include <QString>
#include <pugixml.hpp>

// Byte offset and length of one embedded file inside a packed single-file output.
class TStreamInfo : public TAbstractProject
{
public:
    explicit TStreamInfo(TSerialObject *owner = nullptr);
    static const TNodeClass &StaticClass();
    const TNodeClass &Class() const override { return StaticClass(); }

    unsigned Position = 0;
    unsigned Size = 0;
};

// Which player buttons are visible.
class TButtonsProj : public TAbstractProject
{
public:
    explicit TButtonsProj(TSerialObject *owner = nullptr);
    static const TNodeClass &StaticClass();
    const TNodeClass &Class() const override { return StaticClass(); }

    bool gallery = true;
    bool play = true;
    bool nextItem = true;
    bool nextPage = true;
    bool fullscreen = true;
    bool volume = true;
    bool nextItem_big = true;
    bool showToolTip = true;
};

// Player settings of the whole output.
class TGallerySettingProj : public TAbstractProject
{
public:
    explicit TGallerySettingProj(TSerialObject *owner = nullptr);
    static const TNodeClass &StaticClass();
    const TNodeClass &Class() const override { return StaticClass(); }
    using TSerialNode::GetXMLText;
    // Root `SettingNode`, as the editor screen receives it.
    QString GetXMLText() const;

    bool UseNetwork = true;
    bool UseZoomInMode = true;
    int SWFWd = 800;
    int SWFHt = 600;
    int PhotoQuality = 800; // 0 = original size
    TOwned<TButtonsProj> Buttons;
    QString PlayType = QStringLiteral("manual");
    int LoopType = 1;
    bool OpenInFullScreen = false;
    bool UseSWFMusic = true;
    bool LoopSWFMusic = true;
    bool UseGalleryMusic = false;
    bool LoopGalleryMusic = true;
    int ThumbnailWidth = 160;
    bool AllowKeyboard = true;
    bool StopMusicWhenVideo = true;
};

// The template movie of a gallery and its options.
class TTemplateProj : public TAbstractProject
{
public:
    explicit TTemplateProj(TSerialObject *owner = nullptr);
    static const TNodeClass &StaticClass();
    const TNodeClass &Class() const override { return StaticClass(); }

    QString FileName;
    QString Category;
    int HorizontalItemCount = 0;
    int VerticalItemCount = 0;
    bool UseLightEffect = true;
    bool UsePhotoFrame = true;
    unsigned PhotoFrameColor = 0xFFFFFF;
    int MoveType = 0;
    bool AutoCycleItem = true;
    bool ShowReflection = true;
    bool ShowBigItem = true;
    TOwned<TStreamInfo> StreamInfo;
    TOwned<TStreamInfo> StreamInfo_XML;
};

// One music track; times in whole seconds.
class TAudioProj : public TAbstractProject
{
public:
    explicit TAudioProj(TSerialObject *owner = nullptr);
    static const TNodeClass &StaticClass();
    const TNodeClass &Class() const override { return StaticClass(); }

    QString FileName;
    QString EditedFile;
    int Volume = 100;
    QString GUID;
    bool UseMusic = true;
    unsigned BeginTime = 0;
    unsigned EndTime = 0;
    bool FadeIn = true;
    bool FadeOut = true;
    TOwned<TStreamInfo> StreamInfo;
};

class TAudiosProj : public TNodeList<TAudioProj, TAbstractProjectList>
{
public:
    using TNodeList::TNodeList;
};

// Placement of an item.
class TElementProj : public TAbstractProject
{
public:
    explicit TElementProj(TSerialObject *owner = nullptr);
    static const TNodeClass &StaticClass();
    const TNodeClass &Class() const override { return StaticClass(); }

    double X = 0;
    double Y = 0;
    double Width = 0;
    double Height = 0;
    double Rotation = 0;
    double Alpha = 1;
    double ScaleX = 1;
    double ScaleY = 1;
    double SkewX = 0;
    double SkewY = 0;
};

// One item of a gallery: photo, video, Flash movie or web resource.
class TContentProj : public TElementProj
{
public:
    explicit TContentProj(TSerialObject *owner = nullptr);
    static const TNodeClass &StaticClass();
    const TNodeClass &Class() const override { return StaticClass(); }

    QString FileName;
    QString ModifiedFile;
    QString Thumb;
    QString DrawThumb;
    QString Title;
    QString Description;
    QString URL;
    QString URLTarget = QStringLiteral("_blank");
    QString LinkType = QStringLiteral("textLink");
    unsigned TitleColor = 0xFC6600;
    unsigned DescriptionColor = 0xFFFFFF;
    int TitleSize = 25;
    int DescriptionSize = 20;
    int TextBgColor = 0;
    int TextBgTransparency = 6;
    TOwned<TAudiosProj> Musics;
    QString DurationType = QStringLiteral("custom");
    int Duration = 3000; // milliseconds
    int FileSize = 0;
    QString DataModified;
    QString FileType = QStringLiteral("picture");
    QString GUID;
    bool IsAVM1Movie = false;
    QString AspectRatio = QStringLiteral("original");
    TOwned<TStreamInfo> StreamInfo;
    TOwned<TStreamInfo> StreamInfo_Thumb;
    // Read from the picture's own tags at import; empty when it has none. "yyyy-MM-dd hh:mm:ss", the camera's
    // clock without a zone.
    QString DateTaken;
    QString Camera; // make and model
};

class TContentsProj : public TNodeList<TContentProj, TAbstractProjectList>
{
public:
    using TNodeList::TNodeList;
};

// Movie or gallery background.
class TBackgroundProj : public TAbstractProject
{
public:
    explicit TBackgroundProj(TSerialObject *owner = nullptr);
    static const TNodeClass &StaticClass();
    const TNodeClass &Class() const override { return StaticClass(); }
    using TSerialNode::GetXMLText;
    // Root `BackgroundNode`, as the editor screen receives it.
    QString GetXMLText() const;

    bool UseFile = false;
    QString FileName;
    unsigned Color = 0;
    QString FillType = QStringLiteral("fillMax");
    int Transparency = 100;
    QString ModifiedFile;
    TOwned<TStreamInfo> StreamInfo;
};

// The preloader movie shown while the output loads.
class TPreloaderProj : public TAbstractProject
{
public:
    explicit TPreloaderProj(TSerialObject *owner = nullptr);
    static const TNodeClass &StaticClass();
    const TNodeClass &Class() const override { return StaticClass(); }
    // The player's "loading.xml": root `corvane` holding one `loading` element with the preloader.
    void SaveLoadingXML(const QString &fileName) const;
    void LoadLoadingXML(const QString &fileName);
    // The same from a document already parsed.
    void ReadLoadingXML(const pugi::xml_document &doc);

    QString fileName;
    unsigned backgroundColor = 0;
    int transparency = 100;
    bool showText = true;
    TOwned<TStreamInfo> StreamInfo;
    TOwned<TStreamInfo> StreamInfo_XML;
};

// The logo overlay.
class TLogoProj : public TAbstractProject
{
public:
    explicit TLogoProj(TSerialObject *owner = nullptr);
    static const TNodeClass &StaticClass();
    const TNodeClass &Class() const override { return StaticClass(); }

    bool UseLogo = false;
    QString FileName;
    QString Position = QStringLiteral("bottom-left");
    QString URL = QStringLiteral("http://");
    QString Target = SameWindowTarget;
    QString ModifiedFile;
    TOwned<TStreamInfo> StreamInfo;
};

// One gallery of the project.
class TGalleryProj : public TAbstractProject
{
public:
    explicit TGalleryProj(TSerialObject *owner = nullptr);
    static const TNodeClass &StaticClass();
    const TNodeClass &Class() const override { return StaticClass(); }
    using TSerialNode::GetXMLText;
    // Root `Gallery`, as the editor screen receives it.
    QString GetXMLText() const;

    QString Thumb;
    QString Name;
    QString Description = QStringLiteral(" ");
    TOwned<TTemplateProj> Template;
    TOwned<TBackgroundProj> Background;
    TOwned<TAudiosProj> Musics;
    TOwned<TContentsProj> Contents;
    TOwned<TStreamInfo> StreamInfo_XML;
    TOwned<TStreamInfo> StreamInfo_Thumb;
};

class TGalleriesProj : public TNodeList<TGalleryProj, TAbstractProjectList>
{
public:
    using TNodeList::TNodeList;
};

// The whole editable state of one project, saved as the ".kp" file under the root `corvane`.
class TKPProject : public TAbstractProject
{
public:
    explicit TKPProject(TSerialObject *owner = nullptr);
    static const TNodeClass &StaticClass();
    const TNodeClass &Class() const override { return StaticClass(); }

    using TSerialNode::GetXMLText;
    using TSerialNode::SaveToFile;
    // Remembers the path as ProjectFileName, then reads the file whatever its root element is called.
    void LoadFromFile(const QString &fileName) override;
    // Reads the text of a project file held in memory, checked as LoadFromFile checks it; errors name
    // `origin`, and ProjectFileName stays as it was.
    void LoadFromText(const QByteArray &text, const QString &origin);
    // Writes the project file, then remembers the path as ProjectFileName.
    void SaveToFile(const QString &fileName);
    void Save();
    // The whole project under the root `corvane`, as the editor screen receives it.
    QString GetXMLText() const;

    QString Version;
    QString ExportFile;
    // Where "Upload" sends the published folder: the server's address, the folder on it, the user and, for
    // SFTP, the private key. The password or passphrase is kept in the desktop's secret store, never here.
    QString UploadAddress;
    QString UploadFolder;
    QString UploadUser;
    QString UploadKeyFile;
    TOwned<TGalleriesProj> Galleries;
    TOwned<TAudiosProj> Musics;
    TOwned<TBackgroundProj> Background;
    TOwned<TPreloaderProj> Preloader;
    TOwned<TLogoProj> Logo;
    TOwned<TGallerySettingProj> Setting;

    // Not part of the file: where the project was last loaded from or saved to.
    QString ProjectFileName;

private:
    // A project whose stage sizes are out of range is emptied again and raises.
    void CheckLoadedSizes(const QString &origin);
    // Values older project files hold in another form.
    void ReadOlderForms();
};
