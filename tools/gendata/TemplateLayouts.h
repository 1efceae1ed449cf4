#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>

// The options a catalogue picture shows, as the template's description file states them.
struct TCatalogueOptions
{
    int HorizontalItemCount = 0;
    int VerticalItemCount = 0;
    bool Reflection = false;
};

// Draws a small mock-up of a template's layout into area with the player's own layout code, so the
// catalogue picture shows what the player lays out for that template.
void DrawTemplateLayout(QPainter &painter, const QRectF &area, const QString &templateName,
                        const TCatalogueOptions &options);
