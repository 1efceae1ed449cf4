#pragma once

#include <QProxyStyle>

// The Fusion style with check boxes in the program's dark colours: a dark box that fills with the accent colour
// and shows a tick when checked, a bar when partly checked. Style sheets cannot draw a tick without a picture file,
// so the style draws the box and the sheet leaves it alone.
class TCheckBoxStyle : public QProxyStyle
{
    Q_OBJECT
public:
    TCheckBoxStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
