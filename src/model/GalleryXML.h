#pragma once

#include "BasicGalleryXML.h"

#include <QString>

// The flat model of the files the player movies read: "gallery.xml", "items.xml" and "template.xml".
// Publishing sets every value, so nothing has a default of its own.

class TMusic : public TBasicObject
{
public:
    explicit TMusic(TSerialObject *owner = nullptr);
    static const TNodeClass &StaticClass();
    const TNodeClass &Class() const override { return StaticClass(); }

    QString fileName;
};

class TMusics : public TNodeList<TMusic, TBasicObjects>
{
public:
    using TNodeList::TNodeList;
};

class TBackground : public TBasicObject
{
public:
    explicit TBackground(TSerialObject *owner = nullptr);
    static const TNodeClass &StaticClass();
    const TNodeClass &Class() const override { return StaticClass(); }

    QString fileName;
    unsigned color = 0;
    QString fillType;
    int transparency = 0;
};

class TLogo : public TBasicObject
{
public:
    explicit TLogo(TSerialObject *owner = nullptr);
    static const TNodeClass &StaticClass();
    const TNodeClass &Class() const override { return StaticClass(); }

    QString fileName;
    QString position;
    QString URL;
    QString target;
};

class TButtons : public TBasicObject
{
public:
    explicit TButtons(TSerialObject *owner = nullptr);
    static const TNodeClass &StaticClass();
    const TNodeClass &Class() const override { return StaticClass(); }

    bool gallery = false;
    bool play = false;
    bool nextItem = false;
    bool nextPage = false;
    bool fullscreen = false;
    bool volume = false;
    bool nextItem_big = false;
    bool showToolTip = false;
};

class TGallerySetting : public TBasicObject
{
public:
    explicit TGallerySetting(TSerialObject *owner = nullptr);
    static const TNodeClass &StaticClass();
    const TNodeClass &Class() const override { return StaticClass(); }

    int swfWd = 0;
    int swfHt = 0;
    QString playType;
    int loopType = 0;
    bool openInFullScreen = false;
    bool useSWFMusic = false;
    bool loopSWFMusic = false;
    bool useGalleryMusic = false;
    bool loopGalleryMusic = false;
    int thumbnailWidth = 0;
    bool allowKeyboard = false;
    bool stopMusicWhenVideo = false;
    TOwned<TButtons> buttons;
};

class TItem : public TBasicObject
{
public:
    explicit TItem(TSerialObject *owner = nullptr);
    static const TNodeClass &StaticClass();
    const TNodeClass &Class() const override { return StaticClass(); }

    int id = 0;
    QString source;
    QString thumb;
    QString title;
    QString description;
    unsigned titleColor = 0;
    unsigned descriptionColor = 0;
    int titleSize = 0;
    int descriptionSize = 0;
    int textBgColor = 0;
    int textBgTransparency = 0;
    QString url;
    QString target;
    QString linkType;
    TOwned<TMusics> musics;
    int duration = 0;
    QString fileType;
    QString aspectRatio;
    // The project item's own id: the browser player's addresses name an item by it, so a link to a
    // photo still leads to it after the gallery is published again.
    QString guid;
    QString poster; // what browsers show before a converted video plays; empty for the rest
    // The user's own file name, for texts that stand for the item; the published names are generated.
    QString originalName;
    // A picture's item file size, and the pictures a browser may take instead: double size and tile size.
    int width = 0;
    int height = 0;
    QString sharpSource;
    int sharpWidth = 0;
    QString tileSource;
    int tileWidth = 0;
};

// The items of one gallery; its file is "items.xml" with the items directly under the root `items`.
class TItems : public TNodeList<TItem, TBasicObjects>
{
public:
    using TNodeList::TNodeList;

    void SaveToFile(const QString &fileName);
    void LoadFromFile(const QString &fileName);
    // Where the list was last loaded from or saved to.
    const QString &Path() const { return FPath; }

private:
    QString FPath;
};

// One gallery's "template.xml", root `template`.
class TTemplate : public TBasicObject
{
public:
    explicit TTemplate(TSerialObject *owner = nullptr);
    static const TNodeClass &StaticClass();
    const TNodeClass &Class() const override { return StaticClass(); }

    using TSerialNode::SaveToFile;
    void SaveToFile(const QString &fileName);
    void LoadFromFile(const QString &fileName) override;
    // Where the template was last loaded from or saved to.
    const QString &Path() const { return FPath; }

    QString fileName;
    int horizontalItemCount = 0;
    int verticalItemCount = 0;
    bool useLightEffect = false;
    bool usePhotoFrame = false;
    unsigned photoFrameColor = 0;
    int moveType = 0;
    bool autoCycleItem = false;
    bool showReflection = false;
    bool showBigItem = false;

private:
    QString FPath;
};

class TGallery : public TBasicObject
{
public:
    explicit TGallery(TSerialObject *owner = nullptr);
    static const TNodeClass &StaticClass();
    const TNodeClass &Class() const override { return StaticClass(); }

    int id = 0;
    QString name;
    QString description;
    QString thumb;
    QString templateXML;
    QString itemXML;
    TOwned<TBackground> background;
    TOwned<TMusics> musics;
};

class TGalleries : public TNodeList<TGallery, TBasicObjects>
{
public:
    using TNodeList::TNodeList;
};

// The output's "gallery.xml", root `corvane`.
class TProject : public TBasicObject
{
public:
    explicit TProject(TSerialObject *owner = nullptr);
    static const TNodeClass &StaticClass();
    const TNodeClass &Class() const override { return StaticClass(); }

    using TSerialNode::SaveToFile;
    void SaveToFile(const QString &fileName);
    void LoadFromFile(const QString &fileName) override;
    // Where the project was last loaded from or saved to.
    const QString &Path() const { return FPath; }

    TOwned<TGalleries> galleries;
    TOwned<TMusics> musics;
    TOwned<TBackground> background;
    TOwned<TLogo> logo;
    TOwned<TGallerySetting> setting;

private:
    QString FPath;
};
