#pragma once

#include <QList>
#include <QString>

// One template that also comes in a reduced variant, as listed in "mini/mini.xml".
struct TTemplateProp
{
    QString TemplateName;
    int SizeWidth = 0;
    int SizeHeight = 0;
    int AspectA = 0;
    int AspectB = 0;
    int RecommendWidth = 0;
    int RecommendHeight = 0;
};

// The list of templates with a reduced variant, plus the entry last found ("current").
class TMiniTemplate
{
public:
    // Reads the whole file; a missing or malformed file, or an attribute that is not two integers, raises.
    explicit TMiniTemplate(const QString &fileName);

    // True when an entry is named like the template's file name without extension (letter case ignored);
    // that entry becomes current. Otherwise the current entry stays as it was.
    bool Find(const QString &templatePath);

    const QList<TTemplateProp> &Items() const { return FItems; }
    const TTemplateProp &Current() const { return FCurrent; }
    int SizeWidth() const { return FCurrent.SizeWidth; }
    int SizeHeight() const { return FCurrent.SizeHeight; }
    int AspectA() const { return FCurrent.AspectA; }
    int AspectB() const { return FCurrent.AspectB; }
    int RecommendWidth() const { return FCurrent.RecommendWidth; }
    int RecommendHeight() const { return FCurrent.RecommendHeight; }

private:
    QList<TTemplateProp> FItems;
    TTemplateProp FCurrent;
};

// The reduced variant of a template: "mini/" + file name with "_mini.swf" in place of the extension.
QString MiniTemplatePath(const QString &installDir, const QString &templatePath);
