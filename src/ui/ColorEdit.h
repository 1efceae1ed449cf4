#pragma once

#include <QPushButton>

// A colour swatch that opens the colour chooser (with custom colours) when clicked. The colour is
// 0xRRGGBB as the project stores it.
class TColorEdit : public QPushButton
{
    Q_OBJECT
public:
    explicit TColorEdit(const QString &name, QWidget *parent = nullptr);

    unsigned Rgb() const { return FRgb; }
    // Shows the colour; raises colorChanged only when it differs.
    void SetRgb(unsigned rgb);

signals:
    void colorChanged();

private:
    void Choose();

    unsigned FRgb = 0xFFFFFF;
};
