/*
 * Checks under the program's look that ticked, partly ticked and disabled ticked check boxes draw
 * a visible mark and that a clear box does not, by counting near-white pixels inside each
 * indicator.
 */
#include "ProgramLook.h"

#include <QCheckBox>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// Pixels inside the box (its edge left out) that are nearly white: the tick or bar.
int MarkPixels(QCheckBox &box)
{
    QStyleOptionButton option;
    option.initFrom(&box);
    // The indicator rectangle comes from the box's own style and is shrunk by 3 pixels on each
    // side so that its edge is not counted.
    const QRect indicator =
        box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box).adjusted(3, 3, -3, -3);
    const QImage image = box.grab().toImage();
    int count = 0;
    for (int y = indicator.top(); y <= indicator.bottom(); ++y)
        for (int x = indicator.left(); x <= indicator.right(); ++x)
            count += qGray(image.pixel(x, y)) >= 240 ? 1 : 0;
    return count;
}
} // namespace

// Saves the boxes as "screenshots/check-boxes.png" in the build folder.
TEST(CheckBoxStyle, ATickedBoxShowsATickOnTheDarkLook)
{
    const TProgramLook look;
    struct TCase
    {
        const char *Text;
        Qt::CheckState State;
        bool Enabled;
        bool Mark; // a tick, or a bar when partly ticked
    };
    const TCase cases[] = {{"Ticked", Qt::Checked, true, true},
                           {"Clear", Qt::Unchecked, true, false},
                           {"Partly", Qt::PartiallyChecked, true, true},
                           {"Ticked, disabled", Qt::Checked, false, true}};
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QList<QCheckBox *> boxes;
    for (const TCase &test : cases) {
        auto *box = new QCheckBox(QString::fromLatin1(test.Text), &window);
        // Only the partly ticked case is made tristate, so that its middle state can be shown.
        box->setTristate(test.State == Qt::PartiallyChecked);
        box->setCheckState(test.State);
        box->setEnabled(test.Enabled);
        layout->addWidget(box);
        boxes << box;
    }
    window.resize(220, 130);
    // The window is shown before grabbing so the boxes are laid out; more than 3 near-white pixels
    // counts as a mark.
    window.show();
    for (qsizetype i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(MarkPixels(*boxes[i]) > 3, cases[i].Mark) << cases[i].Text;
    EXPECT_TRUE(window.grab().save(ScreenshotFolder() + "/check-boxes.png"));
}
