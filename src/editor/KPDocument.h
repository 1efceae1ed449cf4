#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <memory>

class TKPProject;
class TGalleryProj;
enum class TItemOrder;

// What the screen shows of one item.
struct TItemView
{
    QString FileName;
    QString Thumb;
    QString FileType;
    QString Title;
    // Kept while its file is gone: nothing to show but its name.
    bool Missing = false;
};

// What the screen shows of one gallery.
struct TGalleryView
{
    QString Name;
    QString Description;
    QString Thumb;
    QString TemplateFile;
    QList<TItemView> Items;
};

struct TLogoView
{
    bool UseLogo = false;
    QString FileName;
    QString ModifiedFile;
    QString Position;
    QString URL;
    QString Target;
};

struct TPreloaderView
{
    QString FileName;
    quint32 BackgroundColor = 0;
    int Transparency = 100;
};

struct TBackgroundView
{
    bool UseFile = false;
    QString ModifiedFile;
    quint32 Color = 0;
    QString FillType;
    int Transparency = 100;
};

// The editor screen's read-only copy of the project, made from the XML texts the host sends.
// Indices outside the lists raise.
class TKPDocument
{
public:
    TKPDocument();
    ~TKPDocument();

    // Replaces the whole document by the project XML.
    void LoadProject(const QString &projectXml);

    int GalleryCount() const;
    TGalleryView Gallery(int index) const;
    QString GalleryXml(int index) const;
    void AppendGallery(const QString &galleryXml);
    void InsertGallery(int index, const QString &galleryXml);
    void ReplaceGallery(int index, const QString &galleryXml);
    void RemoveGallery(int index);
    void SetGalleryThumb(int index, const QString &thumb);
    void SetGalleryTemplateFile(int index, const QString &templateFile);
    void SetGalleryBackground(int index, const QString &backgroundXml);
    TBackgroundView GalleryBackground(int index) const;
    void SetMovieBackground(const QString &backgroundXml);

    // Takes gallery `index`'s items from a whole project XML.
    void ReplaceItems(int index, const QString &projectXml);
    QString ItemXml(int gallery, int item) const;
    void InsertItem(int gallery, int item, const QString &itemXml);
    void RemoveItem(int gallery, int item);
    // Reorders the gallery's items; false when the order stayed as it was.
    bool SortItems(int gallery, TItemOrder order);

    TLogoView Logo() const;
    void SetLogo(bool useLogo, const QString &position, const QString &url, const QString &target);
    void SetLogoFile(const QString &fileName, const QString &modifiedFile);

    TPreloaderView Preloader() const;
    void SetPreloaderFile(const QString &fileName);
    void SetPreloaderColor(quint32 color);

    // SWFWd x SWFHt.
    QSize StageSize() const;
    void SetSetting(const QString &settingXml);

private:
    TGalleryProj &GalleryNode(int index) const;

    std::unique_ptr<TKPProject> FProject;
};
