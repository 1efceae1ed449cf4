/*
 * Builds the program's dark look from three parts that Apply installs on the application: the
 * Fusion-based check box style, a palette, and a style sheet whose colours repeat the palette's.
 * Apply also gives the application font the same point size that the sheet gives every widget. It
 * installs the file dialog column filter only once. The sheet gives named widgets and each state
 * of the standard controls their colours, and the palette serves whatever the sheet leaves to the
 * style.
 */
#include "ProgramStyle.h"

#include "CheckBoxStyle.h"
#include "FileDialogColumns.h"

#include <QApplication>
#include <QFont>

namespace {
// Used both as the sheet's base font size and as the application font's point size, so the two
// change together.
constexpr int FontPoints = 10;
}

QPalette ProgramStyle::Palette()
{
    const QColor background(44, 44, 44);
    const QColor field(30, 30, 30);
    const QColor text(225, 225, 225);
    const QColor dimmed(110, 110, 110);
    const QColor accent(64, 156, 232);
    // Starts from a default palette; roles not set here keep their default colours.
    QPalette palette;
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, field);
    palette.setColor(QPalette::AlternateBase, QColor(52, 52, 52));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(64, 64, 64));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(60, 60, 60));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, dimmed);
    palette.setColor(QPalette::Link, accent);
    // Only the three text roles get a separate disabled colour, so disabled labels, field text and
    // captions turn grey while backgrounds keep the colours set above for all groups.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, dimmed);
    return palette;
}

QString ProgramStyle::StyleSheet()
{
    // The raw string holds one placeholder, %1, for the base font size. Rules select controls by
    // object name (#name) or by a dynamic property ([exportButton="true"]), so a widget gets its
    // look by carrying that name or property. Check boxes have no ::indicator rule here and are
    // left to the style's own drawing, while radio indicators are drawn by the sheet.
    return QStringLiteral(R"(
QWidget { background: rgb(44,44,44); color: rgb(225,225,225); font-size: %1pt; }
QWidget#cvNav, QWidget#navEdit, QWidget#navPublish { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
    stop:0 rgb(62,62,62), stop:1 rgb(44,44,44)); }
QWidget#cvToolBar, QStackedWidget#pcToolBar, QWidget#cvPublishBar { background: rgb(56,56,56);
    border-bottom: 1px solid rgb(30,30,30); }
QLabel#lbNavTitle { font-size: 20pt; font-weight: 300; letter-spacing: 1px; }
QLabel#lbHint { font-size: 28pt; color: rgb(150,150,150); background: transparent; }
QToolButton, QPushButton { background: rgb(64,64,64); border: 1px solid rgb(80,80,80); border-radius: 4px;
    padding: 4px 10px; }
QToolButton:hover, QPushButton:hover { background: rgb(76,76,76); border-color: rgb(64,156,232); }
QToolButton:pressed, QPushButton:pressed { background: rgb(40,90,140); }
QToolButton:checked { background: rgb(64,156,232); color: white; border-color: rgb(64,156,232); }
QToolButton:disabled, QPushButton:disabled { color: rgb(110,110,110); background: rgb(52,52,52);
    border-color: rgb(60,60,60); }
QPushButton#btnAddFile { font-size: 16pt; padding: 24px 40px; border: 2px dashed rgb(90,90,90); }
QPushButton[exportButton="true"] { font-size: 12pt; text-align: left; padding-left: 16px; }
QListView { background: rgb(36,36,36); border: none; }
QListView::item:selected { background: rgb(40,90,140); }
QComboBox, QLineEdit, QPlainTextEdit, QSpinBox { background: rgb(30,30,30); border: 1px solid rgb(80,80,80);
    border-radius: 3px; padding: 3px 6px; }
QComboBox:disabled, QLineEdit:disabled { color: rgb(110,110,110); }
QComboBox QAbstractItemView { background: rgb(36,36,36); selection-background-color: rgb(64,156,232); }
QLabel { background: transparent; }
QWidget#previewLoader, QWidget#kpFrameLoader { background: rgb(20,20,20); border: 1px solid rgb(70,70,70); }
QCheckBox, QRadioButton { background: transparent; spacing: 6px; }
QRadioButton::indicator { width: 13px; height: 13px; background: rgb(30,30,30);
    border: 1px solid rgb(170,170,170); border-radius: 7px; }
QRadioButton::indicator:hover { border-color: rgb(64,156,232); }
QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5,
    stop:0 white, stop:0.35 white, stop:0.45 rgb(64,156,232), stop:1 rgb(64,156,232)); border-color: rgb(225,225,225); }
QRadioButton::indicator:disabled { border-color: rgb(90,90,90); background: rgb(48,48,48); }
QRadioButton::indicator:checked:disabled { background: rgb(80,80,80); }
QScrollBar { background: rgb(36,36,36); border: none; }
QScrollBar:vertical { width: 12px; }
QScrollBar:horizontal { height: 12px; }
QScrollBar::handle { background: rgb(90,90,90); border-radius: 4px; }
QScrollBar::handle:vertical { min-height: 24px; margin: 2px; }
QScrollBar::handle:horizontal { min-width: 24px; margin: 2px; }
QScrollBar::handle:hover { background: rgb(120,120,120); }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QAbstractScrollArea::corner { background: rgb(36,36,36); border: none; }
QFileDialog QToolButton { padding: 2px; min-width: 22px; min-height: 22px; }
QHeaderView::section { background: rgb(56,56,56); border: none; border-right: 1px solid rgb(36,36,36);
    padding: 3px 6px; }
QGroupBox { border: 1px solid rgb(70,70,70); border-radius: 4px; margin-top: 8px; }
QMenu { background: rgb(50,50,50); color: rgb(225,225,225); border: 1px solid rgb(80,80,80); }
QMenu::item { padding: 4px 24px 4px 20px; background: transparent; }
QMenu::item:selected { background: rgb(64,156,232); color: white; }
QMenu::item:disabled { color: rgb(110,110,110); }
QMenu::separator { height: 1px; background: rgb(80,80,80); margin: 3px 6px; }
QToolTip { background: rgb(60,60,60); color: rgb(225,225,225); border: 1px solid rgb(90,90,90); }
)")
        .arg(FontPoints);
}

void ProgramStyle::Apply(QApplication &app)
{
    // QApplication takes ownership of the style object.
    QApplication::setStyle(new TCheckBoxStyle);
    QApplication::setPalette(Palette());
    // The font the sheet gives every widget, also as the program's font: dialogs that size their columns from
    // the font when they are made (the file dialog) then make them wide enough.
    QFont font = QApplication::font();
    font.setPointSize(FontPoints);
    QApplication::setFont(font);
    // The sheet is layered over the style set above, and the two together draw the controls.
    app.setStyleSheet(StyleSheet());
    // Apply can run again without adding a second filter: the filter is a child of the
    // application, so findChild finds the one from an earlier call.
    if (!app.findChild<TFileDialogColumns *>())
        app.installEventFilter(new TFileDialogColumns(&app));
}
