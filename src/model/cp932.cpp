#include "model/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <optional>
#include <utility>

namespace zopaku {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// One conversion descriptor per direction and thread: opening one costs more than
// converting a whole day-list file.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    // Some iconv builds know the code page only by its registered name.
    const bool toCp932 = std::string_view(to) == "CP932";
    if (!Ok()) cd_ = iconv_open(toCp932 ? "WINDOWS-31J" : to, toCp932 ? from : "WINDOWS-31J");
  }
  ~Converter() {
    if (Ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts input, calling onBadInput(remainingInput, out) whenever a sequence cannot be
  // converted; it gives how many input bytes to skip and appends its stand-in to out.
  template <typename OnBadInput>
  std::string Convert(std::string_view input, OnBadInput onBadInput) {
    std::string out;
    if (!Ok()) {
      // Without the converter only ASCII, which code page 932 shares, stays readable.
      while (!input.empty()) {
        if (static_cast<unsigned char>(input[0]) < 0x80) {
          out += input[0];
          input.remove_prefix(1);
        } else {
          input.remove_prefix(onBadInput(input, out));
        }
      }
      return out;
    }
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buffer[256];
    while (!input.empty()) {
      char* in = const_cast<char*>(input.data());
      std::size_t inLeft = input.size();
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t result = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
      const int error = errno;
      out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
      input.remove_prefix(input.size() - inLeft);
      if (result != static_cast<std::size_t>(-1) || error == E2BIG) continue;
      // EILSEQ (not convertible) or EINVAL (cut off at the end): stand in and go on.
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      input.remove_prefix(onBadInput(input, out));
    }
    return out;
  }

 private:
  iconv_t cd_;
};

std::size_t Utf8SequenceLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // Never skip over a byte that does not continue the sequence.
  std::size_t n = 1;
  while (n < length && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
    ++n;
  }
  return n;
}

// The day list's entries hold nothing but ASCII, 月 and 日: those convert here, without
// opening the converter, so the calendar's first month never has to load it. Empty when
// the bytes hold anything else.
std::optional<std::string> DayEntryToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x80) {
      out += bytes[i];
      continue;
    }
    const std::string_view pair = bytes.substr(i, 2);
    if (pair == "\x8C\x8E") {
      out += "月";
    } else if (pair == "\x93\xFA") {
      out += "日";
    } else {
      return std::nullopt;
    }
    ++i;
  }
  return out;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view bytes) {
  if (std::optional<std::string> entry = DayEntryToUtf8(bytes)) return std::move(*entry);
  thread_local Converter converter("UTF-8", "CP932");
  return converter.Convert(bytes, [](std::string_view, std::string& out) {
    out += kReplacementCharacter;
    return std::size_t{1};
  });
}

bool Cp932Available() {
  thread_local Converter converter("CP932", "UTF-8");
  return converter.Ok();
}

std::string Utf8ToCp932(std::string_view text) {
  thread_local Converter converter("CP932", "UTF-8");
  return converter.Convert(text, [](std::string_view rest, std::string& out) {
    out += '?';
    return Utf8SequenceLength(rest);
  });
}

}  // namespace zopaku
