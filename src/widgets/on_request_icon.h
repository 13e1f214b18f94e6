#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <utility>

namespace zopaku {

// An icon drawn in several sizes, one PNG file each, that reads a picture from its file
// each time one is asked for and keeps none. A window icon is wanted only while a window
// hands it to the display server, so its pixels need not stay in memory afterwards.
// A size between the drawn ones is scaled from the next larger picture.
QIcon OnRequestIcon(QList<std::pair<int, QString>> sizedFiles);

}  // namespace zopaku
