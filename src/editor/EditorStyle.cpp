/*
 * Returns the program's whole Qt style sheet as one raw string literal: a dark base for every
 * widget, gradient navigation bars, toolbar strips and the hover, pressed, checked and disabled
 * looks of buttons. Rules match by object name (#cvNav, #lbHint, #btnAddFile) or by the dynamic
 * property exportButton, so a widget gets them only when its objectName or property is set to
 * match. The base, panel, tile and accent colours are the same values as the constants in
 * EditorStyle.h.
 */
#include "EditorStyle.h"

QString EditorStyle::StyleSheet()
{
    // The QWidget rule paints every widget dark, which is why QLabel, QCheckBox and QRadioButton
    // are set back to transparent further down.
    return QStringLiteral(R"(
QWidget { background: rgb(44,44,44); color: rgb(225,225,225); font-size: 10pt; }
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
QComboBox, QLineEdit { background: rgb(30,30,30); border: 1px solid rgb(80,80,80); border-radius: 3px;
    padding: 3px 6px; }
QLabel { background: transparent; }
QWidget#previewLoader, QWidget#kpFrameLoader { background: rgb(20,20,20); border: 1px solid rgb(70,70,70); }
QCheckBox, QRadioButton { background: transparent; }
QGroupBox { border: 1px solid rgb(70,70,70); border-radius: 4px; margin-top: 8px; }
)");
}
