/*
 * Holds a TKPProject tree and gives the editor access to it by index. Changes arrive as XML text:
 * each setter parses the text into a fresh node, then inserts that node into a list or copies it
 * into the existing node with Assign, so a parse error throws EXmlError before the project
 * changes. Reads return flat view structs copied from the nodes, and GalleryXml and ItemXml
 * serialise nodes back to text. Callers must pass valid gallery and item indices, because none are
 * checked here.
 */
#include "KPDocument.h"

#include "model/ItemOrder.h"
#include "model/KPProject.h"
#include "model/XmlSerializer.h"
#include "platform/IUtils.h"
#include "support/Exceptions.h"

#include <QFileInfo>
#include <pugixml.hpp>
#include <vector>

namespace {
// Reads a node from an XML text whatever its document element is called.
void ReadNodeText(TSerialNode &node, const QString &xml, const QString &origin)
{
    // Hands pugixml the UTF-8 bytes and names the encoding explicitly, matching what toUtf8
    // produced.
    const QByteArray bytes = xml.toUtf8();
    pugi::xml_document doc;
    const pugi::xml_parse_result result =
        doc.load_buffer(bytes.constData(), bytes.size(), ModelParseOptions, pugi::encoding_utf8);
    // The message names the origin and the byte offset, for example "Item XML: <description> (at
    // offset 42)".
    if (!result)
        throw EXmlError(QStringLiteral("%1: %2 (at offset %3)")
                            .arg(origin, QString::fromUtf8(result.description()))
                            .arg(result.offset));
    if (!doc.document_element())
        throw EXmlError(QStringLiteral("%1: no document element").arg(origin));
    // The document element's tag name is never checked, so any root tag is read into the node.
    ReadProperties(node, doc.document_element());
}

template <class T> std::unique_ptr<T> NodeFromText(const QString &xml, const QString &origin)
{
    // Parses into a new node; if parsing throws, the unique_ptr frees the node and the project
    // stays untouched.
    auto node = std::make_unique<T>();
    ReadNodeText(*node, xml, origin);
    return node;
}

bool IsFile(const QString &path)
{
    // An empty path is false without touching the file system, and a directory is false too.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// A local item without its file or working copy, a web picture without the thumbnail a load makes of it.
bool IsShownMissing(const TContentProj &item)
{
    // A web SWF or video never counts as missing; any other web address needs its thumbnail file.
    // A local item is missing only when both its file and its working copy are absent.
    if (IsWebAddress(item.FileName))
        return !IsSwfFile(item.FileName) && !IsVideoFile(item.FileName) && !IsFile(item.Thumb);
    return !IsFile(item.FileName) && !IsFile(item.ModifiedFile);
}

const QString ProjectOrigin = QStringLiteral("Project XML");
const QString GalleryOrigin = QStringLiteral("Gallery XML");
const QString ItemOrigin = QStringLiteral("Item XML");
const QString BackgroundOrigin = QStringLiteral("Background XML");
const QString SettingOrigin = QStringLiteral("Setting XML");
} // namespace

TKPDocument::TKPDocument() : FProject(std::make_unique<TKPProject>())
{
}

TKPDocument::~TKPDocument() = default;

void TKPDocument::LoadProject(const QString &projectXml)
{
    // The new project replaces the old one only after the whole text has parsed.
    FProject = NodeFromText<TKPProject>(projectXml, ProjectOrigin);
}

int TKPDocument::GalleryCount() const
{
    return FProject->Galleries->Count();
}

TGalleryProj &TKPDocument::GalleryNode(int index) const
{
    return *FProject->Galleries->Items(index);
}

TGalleryView TKPDocument::Gallery(int index) const
{
    const TGalleryProj &gallery = GalleryNode(index);
    // Items start empty and gain one view per content below. The missing flag is checked against
    // the file system now, so a view reflects the files as they were at this call.
    TGalleryView view{gallery.Name, gallery.Description, gallery.Thumb, gallery.Template->FileName, {}};
    for (int item = 0; item < gallery.Contents->Count(); ++item) {
        const TContentProj &content = *gallery.Contents->Items(item);
        view.Items.append({content.FileName, content.Thumb, content.FileType, content.Title, IsShownMissing(content)});
    }
    return view;
}

QString TKPDocument::GalleryXml(int index) const
{
    return GalleryNode(index).GetXMLText();
}

void TKPDocument::AppendGallery(const QString &galleryXml)
{
    // Appending is an insert at the current count.
    InsertGallery(GalleryCount(), galleryXml);
}

void TKPDocument::InsertGallery(int index, const QString &galleryXml)
{
    FProject->Galleries->Insert(index, NodeFromText<TGalleryProj>(galleryXml, GalleryOrigin));
}

void TKPDocument::ReplaceGallery(int index, const QString &galleryXml)
{
    // Assign copies the parsed gallery into the node already in the list, so the list keeps the
    // same node object at this index.
    GalleryNode(index).Assign(*NodeFromText<TGalleryProj>(galleryXml, GalleryOrigin));
}

void TKPDocument::RemoveGallery(int index)
{
    FProject->Galleries->Delete(index);
}

void TKPDocument::SetGalleryThumb(int index, const QString &thumb)
{
    GalleryNode(index).Thumb = thumb;
}

void TKPDocument::SetGalleryTemplateFile(int index, const QString &templateFile)
{
    GalleryNode(index).Template->FileName = templateFile;
}

void TKPDocument::SetGalleryBackground(int index, const QString &backgroundXml)
{
    GalleryNode(index).Background->Assign(*NodeFromText<TBackgroundProj>(backgroundXml, BackgroundOrigin));
}

TBackgroundView TKPDocument::GalleryBackground(int index) const
{
    const TBackgroundProj &background = *GalleryNode(index).Background;
    return {background.UseFile, background.ModifiedFile, background.Color, background.FillType,
            background.Transparency};
}

void TKPDocument::SetMovieBackground(const QString &backgroundXml)
{
    FProject->Background->Assign(*NodeFromText<TBackgroundProj>(backgroundXml, BackgroundOrigin));
}

void TKPDocument::ReplaceItems(int index, const QString &projectXml)
{
    const auto project = NodeFromText<TKPProject>(projectXml, ProjectOrigin);
    // Takes the items of the gallery at the same index in the parsed project, so projectXml must
    // hold at least index + 1 galleries.
    AssignList(*GalleryNode(index).Contents, *project->Galleries->Items(index)->Contents);
}

QString TKPDocument::ItemXml(int gallery, int item) const
{
    return GalleryNode(gallery).Contents->Items(item)->GetXMLText(QStringLiteral("TContentProj"));
}

void TKPDocument::InsertItem(int gallery, int item, const QString &itemXml)
{
    GalleryNode(gallery).Contents->Insert(item, NodeFromText<TContentProj>(itemXml, ItemOrigin));
}

void TKPDocument::RemoveItem(int gallery, int item)
{
    GalleryNode(gallery).Contents->Delete(item);
}

bool TKPDocument::SortItems(int gallery, TItemOrder order)
{
    TContentsProj &items = *GalleryNode(gallery).Contents;
    // Records each position's node pointer before sorting; afterwards, any position holding a
    // different pointer returns true, so a list already in order returns false.
    std::vector<const TSerialNode *> before;
    for (int i = 0; i < items.Count(); ++i)
        before.push_back(items.Node(i));
    ::SortItems(items, order);
    for (int i = 0; i < items.Count(); ++i)
        if (items.Node(i) != before[size_t(i)])
            return true;
    return false;
}

TLogoView TKPDocument::Logo() const
{
    const TLogoProj &logo = *FProject->Logo;
    return {logo.UseLogo, logo.FileName, logo.ModifiedFile, logo.Position, logo.URL, logo.Target};
}

void TKPDocument::SetLogo(bool useLogo, const QString &position, const QString &url, const QString &target)
{
    TLogoProj &logo = *FProject->Logo;
    // SetLogo leaves the logo's file fields alone; SetLogoFile sets them.
    logo.UseLogo = useLogo;
    logo.Position = position;
    logo.URL = url;
    logo.Target = target;
}

void TKPDocument::SetLogoFile(const QString &fileName, const QString &modifiedFile)
{
    FProject->Logo->FileName = fileName;
    FProject->Logo->ModifiedFile = modifiedFile;
}

TPreloaderView TKPDocument::Preloader() const
{
    const TPreloaderProj &preloader = *FProject->Preloader;
    return {preloader.fileName, preloader.backgroundColor, preloader.transparency};
}

void TKPDocument::SetPreloaderFile(const QString &fileName)
{
    FProject->Preloader->fileName = fileName;
}

void TKPDocument::SetPreloaderColor(quint32 color)
{
    FProject->Preloader->backgroundColor = color;
}

QSize TKPDocument::StageSize() const
{
    // Width from SWFWd and height from SWFHt of the project's settings.
    return QSize(FProject->Setting->SWFWd, FProject->Setting->SWFHt);
}

void TKPDocument::SetSetting(const QString &settingXml)
{
    // Copies the parsed settings into the existing settings node.
    FProject->Setting->Assign(*NodeFromText<TGallerySettingProj>(settingXml, SettingOrigin));
}
