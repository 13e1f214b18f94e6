#include "model/help_page.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace zopaku {

namespace {

// How far below the top an end tag looks for the element it ends. A page deeper than
// this is refused anyway; the bound keeps the measuring itself linear.
constexpr std::size_t kSearchDepth = 256;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsSpace(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements that never hold anything and have no end tag.
bool IsVoid(std::string_view name) {
  return OneOf(name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
                      "param", "source", "track", "wbr"});
}

// Elements inside which a line goes on: a word runs through them.
bool IsInline(std::string_view name) {
  return OneOf(name, {"a",    "abbr",   "b",      "big",  "cite", "code", "dfn",  "em",
                      "font", "i",      "kbd",    "nobr", "q",    "s",    "samp", "small",
                      "span", "strike", "strong", "sub",  "sup",  "tt",   "u",    "var"});
}

// Letters a line may break after although no space follows: the CJK scripts and their
// punctuation, the full-width forms, and Hangul.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

struct Open {
  std::string Name;
  bool NoWrap = false;  // lines are not broken at spaces inside
};

class Measure {
 public:
  explicit Measure(std::string_view html) : html_(html) {}

  HelpPageShape Run() {
    // Past the element limit the page is refused whatever else it holds: no need to read on.
    while (pos_ < html_.size() && shape_.Elements <= kHelpMaxElements) {
      const char c = html_[pos_];
      if (c == '<' && pos_ + 1 < html_.size()) {
        const char next = html_[pos_ + 1];
        if (IsLetter(next)) {
          StartTag();
          continue;
        }
        if (next == '/' && pos_ + 2 < html_.size() && IsLetter(html_[pos_ + 2])) {
          EndTag();
          continue;
        }
        if (next == '!' && html_.substr(pos_, 4) == "<!--") {
          const std::size_t end = html_.find("-->", pos_ + 4);
          pos_ = end == std::string_view::npos ? html_.size() : end + 3;
          continue;
        }
        if (next == '!' || next == '?') {
          const std::size_t end = html_.find('>', pos_);
          pos_ = end == std::string_view::npos ? html_.size() : end + 1;
          continue;
        }
      }
      Text();
    }
    return shape_;
  }

 private:
  // One character of text, UTF-8.
  void Text() {
    const auto lead = static_cast<unsigned char>(html_[pos_]);
    std::size_t length = 1;
    char32_t c = lead;
    if (lead >= 0xF0) {
      length = 4;
      c = lead & 0x07;
    } else if (lead >= 0xE0) {
      length = 3;
      c = lead & 0x0F;
    } else if (lead >= 0xC0) {
      length = 2;
      c = lead & 0x1F;
    }
    for (std::size_t i = 1; i < length; ++i) {
      if (pos_ + i >= html_.size()) {
        length = i;
        break;
      }
      c = (c << 6) | (static_cast<unsigned char>(html_[pos_ + i]) & 0x3F);
    }
    pos_ += length;
    if (BreaksAnywhere(c)) {
      word_ = 0;
      return;
    }
    if (IsSpace(static_cast<unsigned char>(lead)) && length == 1 &&
        (noWrap_ == 0 || (lead == '\n' && pre_ > 0))) {
      word_ = 0;
      return;
    }
    ++word_;
    shape_.LongestWord = std::max(shape_.LongestWord, word_);
  }

  // The tag from pos_ to its '>', quotes respected; the rest of the page when it never ends.
  std::string_view TakeTag() {
    std::size_t i = pos_ + 1;
    char quote = 0;
    for (; i < html_.size(); ++i) {
      const char c = html_[i];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        break;
      }
    }
    const std::size_t end = i < html_.size() ? i + 1 : html_.size();
    const std::string_view tag = html_.substr(pos_, end - pos_);
    pos_ = end;
    return tag;
  }

  static std::string NameOf(std::string_view tag, std::size_t from) {
    std::string name;
    for (std::size_t i = from; i < tag.size() && name.size() < 16; ++i) {
      char c = tag[i];
      if (!IsLetter(c) && !(c >= '0' && c <= '9')) break;
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      name += c;
    }
    return name;
  }

  void StartTag() {
    const std::string_view tag = TakeTag();
    const std::string name = NameOf(tag, 1);
    ++shape_.Elements;
    if (!IsInline(name)) word_ = 0;
    CloseLeftOpen(name);
    if (name == "td" || name == "th") {
      const std::size_t weight =
          tables_ == 0 ? 1 : std::size_t{1} << std::min<std::size_t>(tables_ - 1, 40);
      shape_.TableWork += weight;
    }
    const bool selfClosing = tag.size() >= 2 && tag[tag.size() - 2] == '/';
    if (IsVoid(name) || selfClosing) return;
    if (name == "style") {
      // A style sheet is no text of the page.
      const std::size_t end = FindEnd("style");
      pos_ = end;
      return;
    }
    std::string lower(tag);
    for (char& c : lower) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    const bool pre = name == "pre" || name == "xmp" || name == "listing";
    const bool noWrap = pre || name == "nobr" || lower.find("nowrap") != std::string::npos ||
                        lower.find("white-space") != std::string::npos;
    Push({name, noWrap}, pre);
  }

  void EndTag() {
    const std::string_view tag = TakeTag();
    const std::string name = NameOf(tag, 2);
    if (!IsInline(name)) word_ = 0;
    const std::size_t at = Find(name, {});
    if (at != kNone) PopThrough(at);
  }

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // The index of the nearest open element called name, looking no further down than an
  // element in stops; kNone when there is none.
  std::size_t Find(std::string_view name, std::initializer_list<std::string_view> stops) const {
    const std::size_t lowest = open_.size() > kSearchDepth ? open_.size() - kSearchDepth : 0;
    for (std::size_t i = open_.size(); i > lowest; --i) {
      const std::string& here = open_[i - 1].Name;
      if (here == name) return i - 1;
      if (OneOf(here, stops)) return kNone;
    }
    return kNone;
  }

  // A paragraph, list item, table row or cell left open ends where the next one starts.
  void CloseLeftOpen(std::string_view name) {
    auto close = [&](std::initializer_list<std::string_view> names,
                     std::initializer_list<std::string_view> stops) {
      for (std::string_view n : names) {
        const std::size_t at = Find(n, stops);
        if (at != kNone) PopThrough(at);
      }
    };
    if (!IsInline(name)) {
      close({"p"}, {"table", "td", "th", "li", "dd", "dt", "div", "blockquote", "body"});
    }
    if (name == "li") close({"li"}, {"ul", "ol", "table"});
    if (name == "dt" || name == "dd") close({"dt", "dd"}, {"dl", "table"});
    if (name == "tr") close({"tr"}, {"table", "thead", "tbody", "tfoot"});
    if (name == "td" || name == "th") close({"td", "th"}, {"tr", "table"});
    if (name == "thead" || name == "tbody" || name == "tfoot") {
      close({"thead", "tbody", "tfoot"}, {"table"});
    }
    if (name == "option") close({"option"}, {"select"});
  }

  // Where the element name that starts here ends: after its end tag, or the page's end.
  std::size_t FindEnd(std::string_view name) const {
    for (std::size_t i = pos_; (i = html_.find("</", i)) != std::string_view::npos; i += 2) {
      if (NameOf(html_.substr(i, 2 + name.size() + 1), 2) == name) {
        const std::size_t end = html_.find('>', i);
        return end == std::string_view::npos ? html_.size() : end + 1;
      }
    }
    return html_.size();
  }

  void Push(Open element, bool pre) {
    if (element.Name == "table") shape_.TableDepth = std::max(shape_.TableDepth, ++tables_);
    noWrap_ += element.NoWrap ? 1 : 0;
    pre_ += pre ? 1 : 0;
    open_.push_back(std::move(element));
    shape_.Depth = std::max(shape_.Depth, open_.size());
  }

  void PopThrough(std::size_t at) {
    while (open_.size() > at) {
      const Open& top = open_.back();
      if (top.Name == "table") --tables_;
      if (top.NoWrap) --noWrap_;
      if (top.Name == "pre" || top.Name == "xmp" || top.Name == "listing") --pre_;
      open_.pop_back();
    }
  }

  std::string_view html_;
  std::size_t pos_ = 0;
  std::vector<Open> open_;
  std::size_t tables_ = 0;
  std::size_t noWrap_ = 0;
  std::size_t pre_ = 0;
  std::size_t word_ = 0;
  HelpPageShape shape_;
};

}  // namespace

HelpPageShape MeasureHelpPage(std::string_view html) { return Measure(html).Run(); }

bool HelpPageFits(const HelpPageShape& shape, std::size_t bytes) {
  return bytes <= kHelpMaxBytes && shape.Depth <= kHelpMaxDepth &&
         shape.TableDepth <= kHelpMaxTableDepth && shape.TableWork <= kHelpMaxTableWork &&
         shape.Elements <= kHelpMaxElements && shape.LongestWord <= kHelpMaxWord;
}

}  // namespace zopaku
