/*
 * Turns the program's filter form into Qt's and opens Qt's open-file dialog over the given owner
 * or the active window.
 */
#include "FileDialogs.h"

#include <QApplication>
#include <QFileDialog>

QString QtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // For example, "Picture(*.jpg;*.png)|*.jpg;*.png|All(*.*)|*.*" becomes "Picture (*.jpg
    // *.png);;All (*.*)". A last label without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The label carries its own copy of the patterns; Qt shows the ones it reads from the parentheses.
        const QString label = parts[i].section(QLatin1Char('('), 0, 0).trimmed();
        const QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        entries << QStringLiteral("%1 (%2)").arg(label, patterns.join(QLatin1Char(' ')));
    }
    return entries.join(QStringLiteral(";;"));
}

QStringList TQtFileDialogs::OpenFiles(const TOpenFileRequest &request)
{
    QWidget *owner = FOwner ? FOwner : QApplication::activeWindow();
    const QString filter = QtFileFilter(request.Filter);
    if (request.MultiSelect)
        return QFileDialog::getOpenFileNames(owner, {}, request.InitialFolder, filter);
    const QString file = QFileDialog::getOpenFileName(owner, {}, request.InitialFolder, filter);
    // A cancelled dialog returns an empty name, which becomes an empty list.
    return file.isEmpty() ? QStringList() : QStringList{file};
}
