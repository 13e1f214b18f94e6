#include "widgets/qt_support.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmapCache>
#include <QScreen>
#include <QStringList>
#include <QTranslator>
#include <QWidget>
#include <array>
#include <cmath>
#include <iterator>

#include "views/text_contrast.h"

namespace zopaku {

int TwipsToPixels(double twips, double logicalDpi) {
  // 1440 twips make an inch: at 96 dpi 1440 twips give 96 px, 15 twips 1 px; 7.5 twips give 0.5,
  // rounded away from zero to 1.
  return static_cast<int>(std::lround(twips * logicalDpi / 1440.0));
}

double PixelsToTwips(int pixels, double logicalDpi) { return pixels * 1440.0 / logicalDpi; }

double TwipsFor(int pixels, double known, double logicalDpi) {
  // Keeps the known value while it still lands on the same pixel count, so a round trip does not
  // drift: at 96 dpi 100 twips give 7 px, and 7 px returns 100 rather than 105.
  return TwipsToPixels(known, logicalDpi) == pixels ? known : PixelsToTwips(pixels, logicalDpi);
}

double LogicalDpi() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->logicalDotsPerInch();
  // The usual desktop resolution when no primary screen exists.
  return 96.0;
}

QColor ToQColor(OleColor color, const QPalette& palette) {
  const auto value = static_cast<std::uint32_t>(color);
  if (IsSystemColor(color)) {
    // The desktop's system colours by index, as palette roles.
    static constexpr QPalette::ColorRole kRoles[] = {
        QPalette::Button,           // 0 scroll bar
        QPalette::Window,           // 1 desktop
        QPalette::Highlight,        // 2 active caption
        QPalette::Mid,              // 3 inactive caption
        QPalette::Window,           // 4 menu
        QPalette::Base,             // 5 window background
        QPalette::Shadow,           // 6 window frame
        QPalette::WindowText,       // 7 menu text
        QPalette::Text,             // 8 window text
        QPalette::HighlightedText,  // 9 caption text
        QPalette::Button,           // 10 active border
        QPalette::Button,           // 11 inactive border
        QPalette::Mid,              // 12 application workspace
        QPalette::Highlight,        // 13 highlight
        QPalette::HighlightedText,  // 14 highlight text
        QPalette::Button,           // 15 button face
        QPalette::Dark,             // 16 button shadow
        QPalette::PlaceholderText,  // 17 grey text
        QPalette::ButtonText,       // 18 button text
        QPalette::WindowText,       // 19 inactive caption text
        QPalette::Light,            // 20 button highlight
        QPalette::Shadow,           // 21 3-D dark shadow
        QPalette::Midlight,         // 22 3-D light
        QPalette::ToolTipText,      // 23 tool tip text
        QPalette::ToolTipBase,      // 24 tool tip background
    };
    const auto index = static_cast<std::size_t>(SystemColorIndex(color));
    // An index past the table falls back to the window colour; the Active group is read whatever
    // state the widget is in.
    const QPalette::ColorRole role = index < std::size(kRoles) ? kRoles[index] : QPalette::Window;
    return palette.color(QPalette::Active, role);
  }
  // Otherwise the low byte is red, the next green, the third blue; the top byte is ignored, so
  // 0x0000FF is pure red.
  return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                static_cast<int>((value >> 16) & 0xFFu));
}

OleColor ToOleColor(const QColor& color) {
  // The inverse of the plain case: alpha is dropped and the result is never a system colour.
  return static_cast<OleColor>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

// With a limit of zero the shared pixmap cache keeps no pictures.
void KeepNoStylePictures() { QPixmapCache::setCacheLimit(0); }

QColor TextColourOnPalette(OleColor fore, const QColor& paletteBack) {
  return ToQColor(ReadableTextColor(fore, ToOleColor(paletteBack)));
}

QColor TextColour(OleColor fore, OleColor back, const QPalette& palette) {
  const QColor text = ToQColor(fore, palette);
  // A pair of two system colours or two plain colours is kept as chosen; only a mixed pair is
  // resolved to real colours and handed to ReadableTextColor.
  if (IsSystemColor(fore) == IsSystemColor(back)) return text;
  return ToQColor(ReadableTextColor(ToOleColor(text), ToOleColor(ToQColor(back, palette))));
}

void ApplyColours(QWidget* widget, OleColor fore, OleColor back) {
  QPalette palette = widget->palette();
  // System colours resolve against a default palette here, not the widget's own.
  palette.setColor(QPalette::WindowText, TextColour(fore, back, QPalette()));
  palette.setColor(QPalette::Window, ToQColor(back, QPalette()));
  widget->setPalette(palette);
  // Without auto fill the Window colour would not be painted behind the widget.
  widget->setAutoFillBackground(true);
}

void ApplyAppearance(const AppearanceControls& controls, const AppearanceSettings& settings) {
  auto reaches = [&controls](Setting line) {
    // A setting is applied only where its line's Reaches mask shares a bit with this window's.
    return (LineInfo(line).Reaches & controls.Window) != 0;
  };
  auto colour = [&settings](QWidget* widget, Setting fore, Setting back) {
    ApplyColours(widget, settings.ShownColour(fore), settings.ShownColour(back));
  };
  auto typeface = [&settings](QWidget* label, Setting line) {
    QFont font = label->font();
    font.setFamilies(TypefaceFamilies(QString::fromUtf8(TypefaceName(settings.Gothic(line)))));
    label->setFont(font);
  };
  if (reaches(Setting::FormBackColor)) {
    // Index 18 is the button-text entry of the role table in ToQColor.
    ApplyColours(controls.Client, SystemColor(18), settings.ShownColour(Setting::FormBackColor));
  }
  if (reaches(Setting::YearForeColor)) {
    colour(controls.YearLabel, Setting::YearForeColor, Setting::YearBackColor);
  }
  if (reaches(Setting::YearFontGothic)) typeface(controls.YearLabel, Setting::YearFontGothic);
  for (QWidget* label : controls.MonthLabels) {
    if (reaches(Setting::MonthForeColor)) {
      colour(label, Setting::MonthForeColor, Setting::MonthBackColor);
    }
    if (reaches(Setting::MonthFontGothic)) typeface(label, Setting::MonthFontGothic);
  }
  for (MonthGrid* grid : controls.Grids) {
    // Grid colours are given the window mask and decide for themselves what reaches it.
    ApplyGridColours(*grid, settings, controls.Window);
    if (reaches(Setting::GridFontGothic)) {
      // Only the name is stored; the grid widget resolves it to families through TypefaceFont when
      // drawing.
      grid->FontName = TypefaceName(settings.Gothic(Setting::GridFontGothic));
    }
  }
}

namespace {

// The faces that stand in for each typeface the program names, best first: the IPA P
// fonts are metric-compatible with the proportional Japanese faces the program names;
// Noto CJK is the fallback.
struct StandIns {
  const char* Name;
  // Exactly five faces per name, in the order they are tried.
  std::array<const char*, 5> Faces;
};
// clang-format off
constexpr StandIns kStandIns[] = {
    {kMinchoTypeface, {"IPAPMincho", "IPA P明朝", "Noto Serif CJK JP", "IPAMincho", "Noto Sans CJK JP"}},
    {kGothicTypeface, {"IPAPGothic", "IPA Pゴシック", "Noto Sans CJK JP", "IPAGothic", "Noto Serif CJK JP"}},
};
// clang-format on

QStringList FacesOf(const StandIns& standIns) {
  QStringList faces;
  for (const char* face : standIns.Faces) faces << QString::fromUtf8(face);
  return faces;
}

}  // namespace

void InstallTypefaceSubstitutions() {
  // Qt tries these faces in order wherever a named family is not installed.
  for (const StandIns& standIns : kStandIns)
    QFont::insertSubstitutions(QString::fromUtf8(standIns.Name), FacesOf(standIns));
}

QStringList TypefaceFamilies(const QString& name) {
  // The installed stand-in of each named typeface, looked up once: the fonts of a
  // running program do not change.
  static const QHash<QString, QString> installed = [] {
    QHash<QString, QString> found;
    // The fonts are listed once; the first installed face in Faces order wins, and a name with
    // none installed gets no entry.
    const QStringList families = QFontDatabase::families();
    for (const StandIns& standIns : kStandIns) {
      for (const QString& face : FacesOf(standIns)) {
        if (families.contains(face, Qt::CaseInsensitive)) {
          found.insert(QString::fromUtf8(standIns.Name), face);
          break;
        }
      }
    }
    return found;
  }();
  const auto standIn = installed.constFind(name);
  if (standIn == installed.cend()) return {name};
  return {*standIn, name};
}

QFont TypefaceFont(const QString& name) {
  QFont font(name);
  // The list replaces the single family given to the constructor.
  font.setFamilies(TypefaceFamilies(name));
  return font;
}

void PlaceTwips(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

void Place(QWidget* widget, const Placement& p) {
  widget->setObjectName(p.name);
  PlaceTwips(widget, p.left, p.top, p.width, p.height);
}

void BringToFront(QWidget* window) {
  // Only the minimized bit is cleared, so a maximized window comes back maximized before it is
  // raised and activated.
  if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->raise();
  window->activateWindow();
}

QPoint PlaceBeside(double openerLeftTwips, double openerTopTwips) {
  // Offsets from the opener's corner in twips: 500 is about a third of an inch right, 250 about a
  // sixth down.
  constexpr double kRight = 500, kDown = 250;
  return QPoint(Px(openerLeftTwips + kRight), Px(openerTopTwips + kDown));
}

bool InstallJapaneseQtTexts() {
  // Lives as long as the program; the application keeps only a pointer to it.
  static QTranslator* const texts = new QTranslator(QCoreApplication::instance());
  // A failed load returns false without installing anything; later calls load into the same
  // translator.
  if (!texts->load(QLocale(QLocale::Japanese), "qtbase", "_",
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  return QCoreApplication::installTranslator(texts);
}

void SetAccessibleText(QWidget* widget, const char* name, const char* description) {
  widget->setAccessibleName(QString::fromUtf8(name));
  // A null description leaves the widget's description as it was; the name is always set.
  if (description) widget->setAccessibleDescription(QString::fromUtf8(description));
}

}  // namespace zopaku
