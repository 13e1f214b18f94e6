#include "views/text_contrast.h"

#include <cmath>
#include <cstdint>

namespace zopaku {

namespace {

int Channel(OleColor color, int shift) {
  return static_cast<int>((static_cast<std::uint32_t>(color) >> shift) & 0xFFu);
}

// One sRGB channel, 0 to 255, as linear light.
double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(OleColor color) {
  return 0.2126 * Linear(Channel(color, 0)) + 0.7152 * Linear(Channel(color, 8)) +
         0.0722 * Linear(Channel(color, 16));
}

// `from` moved `step` 255ths of the way to `to`, channel by channel.
OleColor Mix(OleColor from, OleColor to, int step) {
  OleColor mixed = 0;
  for (const int shift : {0, 8, 16}) {
    const int a = Channel(from, shift);
    const int b = Channel(to, shift);
    const int c = a + static_cast<int>(std::lround((b - a) * step / 255.0));
    mixed |= static_cast<OleColor>(c << shift);
  }
  return mixed;
}

constexpr OleColor kBlack = 0x000000;
constexpr OleColor kWhite = 0xFFFFFF;

}  // namespace

double ContrastRatio(OleColor a, OleColor b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

OleColor ReadableTextColor(OleColor text, OleColor background) {
  text &= kWhite;
  background &= kWhite;
  if (ContrastRatio(text, background) >= kReadableContrast) return text;
  // Every background stands at least 4.58:1 from black or from white, so the far end
  // always reads. Along the way the text's luminance only moves towards that end, so the
  // steps that read form one run up to it: the first of them is found by halving.
  const OleColor end =
      ContrastRatio(kBlack, background) >= ContrastRatio(kWhite, background) ? kBlack : kWhite;
  int low = 0;     // does not read
  int high = 255;  // reads
  while (high - low > 1) {
    const int middle = (low + high) / 2;
    if (ContrastRatio(Mix(text, end, middle), background) >= kReadableContrast) {
      high = middle;
    } else {
      low = middle;
    }
  }
  return Mix(text, end, high);
}

}  // namespace zopaku
