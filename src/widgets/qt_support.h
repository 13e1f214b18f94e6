#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <string_view>
#include <vector>

#include "model/program_files.h"
#include "views/month_grid.h"

class QWidget;

namespace zopaku {

// UTF-8 text of the program as a Qt string.
inline QString QtText(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Twips (1/1440 inch) to device-independent pixels at the given logical DPI, rounded.
int TwipsToPixels(double twips, double logicalDpi);
double PixelsToTwips(int pixels, double logicalDpi);

// Twips for a pixel length: `known` when those twips give exactly these pixels, so a
// size set in twips reads back unchanged; otherwise the pixels converted.
double TwipsFor(int pixels, double known, double logicalDpi);

// The logical DPI the program converts twips with (the primary screen's).
double LogicalDpi();

// Twips to pixels at the program's DPI, for the designed places and sizes of controls.
inline int Px(double twips) { return TwipsToPixels(twips, LogicalDpi()); }

// A control's name and its designed place and size in twips within its parent.
struct Placement {
  const char* name;
  int left, top, width, height;
};

// Puts a widget at a place and size in twips within its parent.
void PlaceTwips(QWidget* widget, int left, int top, int width, int height);

// Names the widget after the design and puts it at its designed place.
void Place(QWidget* widget, const Placement& p);

// Brings an open window to the front where it stands, restored if it was minimized.
void BringToFront(QWidget* window);

// Where a window opened from another one stands: 500 twips right of and 250 twips below
// the outer top-left corner of the window it is opened from, given in twips.
QPoint PlaceBeside(double openerLeftTwips, double openerTopTwips);

// An OLE_COLOR as a Qt colour; system colours 0x800000nn come from the palette.
QColor ToQColor(OleColor color, const QPalette& palette = QPalette());

// The inverse for plain colours: 0x00BBGGRR.
OleColor ToOleColor(const QColor& color);

// The colour a text in `fore` is drawn in on `back`. Where one of the two is a system
// colour and the other a fixed one, the desktop's theme picks one side and the settings
// the other, and they can meet at any contrast (a red chosen for white cells on a dark
// theme's cells): the text is then made readable (ReadableTextColor), keeping its hue
// as far as it can. Two fixed colours are drawn as chosen, two system colours as the
// theme pairs them. The stored colours never change.
QColor TextColour(OleColor fore, OleColor back, const QPalette& palette = QPalette());

// The same for a fixed text colour on a background the palette gives.
QColor TextColourOnPalette(OleColor fore, const QColor& paletteBack);

// Window text and background of a label or a window's client area; the text as
// TextColour draws it.
void ApplyColours(QWidget* widget, OleColor fore, OleColor back);

// The controls of a window that the settings' lines reach, the window being the main one
// (kReachesMainWindow) or a year view (kReachesYearViews).
struct AppearanceControls {
  SettingReach Window;
  QWidget* Client;
  QWidget* YearLabel;
  std::vector<QWidget*> MonthLabels;
  std::vector<MonthGrid*> Grids;
};

// Gives each control what the settings show, as far as each line reaches the window: the
// client area the windows' background, the labels the year's and the month's colours and
// typefaces, the grids their colours and typeface.
void ApplyAppearance(const AppearanceControls& controls, const AppearanceSettings& settings);

// Qt's own dialogs (the colour chooser) and context menus in Japanese, like the rest of
// the program, where the system has Qt's Japanese translation; false where it has none.
bool InstallJapaneseQtTexts();

// The name, and where the caption alone says too little the description, that assistive
// technology reads for a control (UTF-8); the caption on screen stays as it is.
void SetAccessibleText(QWidget* widget, const char* name, const char* description = nullptr);

// Keeps the style from caching pictures of controls (button faces, check boxes, frames).
// The style keys each picture by the palette it was drawn with, and a window whose
// controls carry colours of their own (the options dialog, the year views) has palettes
// no other window shares, new with every opening: its pictures would stay cached after
// it is gone, and the cache never lets go of their keys, so every opening would keep
// some memory for good. Drawing the controls afresh costs little.
void KeepNoStylePictures();

// Maps the two Japanese typeface names the program uses to installed fonts.
void InstallTypefaceSubstitutions();

// The families of a font in a typeface the program names: first the installed face that
// stands in for it, so the toolkit finds a font at once instead of searching the system
// for a name it lacks, then the name itself. Only the name where nothing stands in.
QStringList TypefaceFamilies(const QString& name);

// A font in that typeface, as QFont(name) makes one otherwise.
QFont TypefaceFont(const QString& name);

}  // namespace zopaku
