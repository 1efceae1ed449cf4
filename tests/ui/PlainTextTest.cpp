#include "ui/ElidedLabel.h"
#include "ui/MessageBoxPrompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

// A message about a bad name shows the name and the characters it names as they are.
TEST(PlainText, MessageBoxesShowTheirTextAsTyped)
{
    const QString text = "The name \"Family <i>2026</i>\" must not contain \\ / : * ? \" < > |";
    TMessageBoxPrompt prompt;
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        format = box->textFormat();
        box->buttons().first()->click();
    });
    prompt.Show({TPromptKind::Error, "Pictavo", text, TPromptButtons::Ok});
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, text);
}

// A tool tip is taken as rich text when it looks like markup; the plain form shows every character.
TEST(PlainText, ToolTipsKeepMarkupAsText)
{
    for (const QString text : {"Family <b>2026", "Tom & Jerry", "a < b > c", "plain"}) {
        const QString tip = PlainToolTip(text);
        ASSERT_TRUE(Qt::mightBeRichText(tip)) << tip.toStdString();
        QTextDocument shown;
        shown.setHtml(tip);
        EXPECT_EQ(shown.toPlainText(), text);
    }
    EXPECT_EQ(PlainToolTip(QString()), QString());
}
