#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>

// Draws a small mock-up of a template's layout into area: what the player lays out for that template.
void DrawTemplateLayout(QPainter &painter, const QRectF &area, const QString &templateName);
