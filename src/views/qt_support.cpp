/*
 * Bridges the program's units and colours to Qt. It converts between twips and pixels at the
 * screen's logical DPI and turns packed colour values into QColor and back. System colours are
 * resolved through a palette, and widget colours are applied. It also registers fallback faces for
 * the program's two Japanese typefaces and reports which family Qt actually resolves for a name.
 */
#include "views/qt_support.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <cmath>

namespace zopaku {

int TwipsToPixels(double twips, double logicalDpi) {
  // There are 1440 twips to an inch, and std::lround sends halves away from zero.
  return static_cast<int>(std::lround(twips * logicalDpi / 1440.0));
}

double PixelsToTwips(int pixels, double logicalDpi) { return pixels * 1440.0 / logicalDpi; }

double TwipsFor(int pixels, double known, double logicalDpi) {
  // The known twips value is kept while it still rounds to the same pixels, so that a round trip
  // does not drift. At 96 DPI, 1447 twips gives 96.47 pixels, which rounds to 96, so a width of 96
  // pixels keeps 1447 rather than becoming 1440.
  return TwipsToPixels(known, logicalDpi) == pixels ? known : PixelsToTwips(pixels, logicalDpi);
}

double LogicalDpi() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->logicalDotsPerInch();
  // 96 is returned when Qt reports no primary screen.
  return 96.0;
}

QColor ToQColor(OleColor color, const QPalette& palette) {
  const auto value = static_cast<std::uint32_t>(color);
  // With the top bit set, the low byte selects a palette role and the colour comes from the given
  // palette's active group. Any byte not listed falls back to the window colour.
  if (value & 0x80000000u) {
    QPalette::ColorRole role = QPalette::Window;
    switch (value & 0xFFu) {
      case 5:
        role = QPalette::Base;
        break;  // window background
      case 8:
        role = QPalette::Text;
        break;  // window text
      case 15:
        role = QPalette::Button;
        break;  // button face
      case 18:
        role = QPalette::ButtonText;
        break;  // button text
      case 13:
        role = QPalette::Highlight;
        break;  // highlight
      case 14:
        role = QPalette::HighlightedText;
        break;  // highlight text
      case 0:
      case 6:
      case 9:
      case 19:
        role = QPalette::WindowText;
        break;
      case 7:
        role = QPalette::WindowText;
        break;  // menu text
      case 4:
      case 1:
      case 2:
      case 3:
        role = QPalette::Window;
        break;
      case 16:
      case 20:
        role = QPalette::Mid;
        break;  // shadows
      case 21:
        role = QPalette::Shadow;
        break;
      case 22:
        role = QPalette::Light;
        break;
      case 23:
        role = QPalette::ToolTipText;
        break;
      case 24:
        role = QPalette::ToolTipBase;
        break;
      case 17:
        role = QPalette::PlaceholderText;
        break;  // grey text
      default:
        role = QPalette::Window;
        break;
    }
    return palette.color(QPalette::Active, role);
  }
  // A plain colour is packed as 0x00BBGGRR, so red is the lowest byte.
  return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                static_cast<int>((value >> 16) & 0xFFu));
}

OleColor ToOleColor(const QColor& color) {
  // The result never has the top bit set, so it always reads back as a plain colour, and the alpha
  // is dropped.
  return static_cast<OleColor>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

void ApplyColours(QWidget* widget, OleColor fore, OleColor back) {
  QPalette palette = widget->palette();
  // System colours resolve here against a default-constructed palette, not the widget's own.
  palette.setColor(QPalette::WindowText, ToQColor(fore, QPalette()));
  palette.setColor(QPalette::Window, ToQColor(back, QPalette()));
  widget->setPalette(palette);
  // Without autoFillBackground, the Window colour set above would not be painted behind the
  // widget.
  widget->setAutoFillBackground(true);
}

void InstallTypefaceSubstitutions() {
  // The IPA P fonts are metric-compatible with the proportional Japanese faces the
  // program names; Noto CJK is the fallback.
  QFont::insertSubstitutions(
      QString::fromUtf8(kMinchoTypeface),
      {"IPAPMincho", "IPA P明朝", "Noto Serif CJK JP", "IPAMincho", "Noto Sans CJK JP"});
  // Each list is tried in order, so the last entry of the other style is used only when nothing
  // nearer is installed.
  QFont::insertSubstitutions(
      QString::fromUtf8(kGothicTypeface),
      {"IPAPGothic", "IPA Pゴシック", "Noto Sans CJK JP", "IPAGothic", "Noto Serif CJK JP"});
}

// This gives the family Qt actually matches after substitutions, which may differ from the name
// asked for.
QString ResolvedFamily(const QString& family) { return QFontInfo(QFont(family)).family(); }

}  // namespace zopaku
