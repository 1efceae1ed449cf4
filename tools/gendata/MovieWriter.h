#pragma once

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QSize>
#include <QString>
#include <cstdint>

// A one-frame movie: file attributes, a metadata description, the background colour and one shown frame.
struct TMovieLook
{
    QSize Stage{800, 600}; // pixels
    QColor Background = QColor(44, 44, 44);
    bool Compressed = true;
    uint8_t Version = 9;
    bool UseNetwork = false;
    QString Title; // stored in the metadata tag
};

QByteArray BuildMovie(const TMovieLook &look);
void SaveMovie(const TMovieLook &look, const QDir &dist, const QString &relative);
