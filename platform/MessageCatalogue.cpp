#include "platform/MessageCatalogue.h"

#include <cstdint>

#include "platform/LocaleText.h"

namespace tessel {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;

// The 32-bit word at `at` in the catalogue's byte order.
std::uint32_t Word(std::string_view bytes, std::size_t at, bool swapped) {
  std::uint32_t w = 0;
  for (int i = 0; i < 4; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    w |= std::uint32_t{byte} << (swapped ? 8 * (3 - i) : 8 * i);
  }
  return w;
}

// The string of table entry `index` (a length and an offset) of the table at `table`, up
// to its first NUL (a plural message's singular); nullopt when it lies outside `bytes`.
std::optional<std::string_view> Entry(std::string_view bytes, std::size_t table, std::size_t index,
                                      bool swapped) {
  const std::size_t at = table + 8 * index;
  if (at + 8 > bytes.size()) return std::nullopt;
  const std::size_t length = Word(bytes, at, swapped);
  const std::size_t offset = Word(bytes, at + 4, swapped);
  if (offset > bytes.size() || length > bytes.size() - offset) return std::nullopt;
  const std::string_view text = bytes.substr(offset, length);
  return text.substr(0, text.find('\0'));
}

}  // namespace

std::optional<MessageCatalogue> MessageCatalogue::Parse(std::string_view all) {
  MessageCatalogue catalogue;
  if (all.size() < 20) return std::nullopt;
  bool swapped = false;
  if (Word(all, 0, false) != kMagic) {
    if (Word(all, 0, true) != kMagic) return std::nullopt;
    swapped = true;
  }
  const std::size_t count = Word(all, 8, swapped);
  const std::size_t originals = Word(all, 12, swapped);
  const std::size_t translations = Word(all, 16, swapped);
  if (count > all.size() / 8) return std::nullopt;
  for (std::size_t i = 0; i < count; ++i) {
    const auto original = Entry(all, originals, i, swapped);
    const auto translation = Entry(all, translations, i, swapped);
    if (!original || !translation) return std::nullopt;
    catalogue.translations_.emplace(*original, *translation);
  }
  // The header, the translation of the empty message: "...charset=EUC-JP\n...".
  catalogue.charset_ = "UTF-8";
  if (const auto header = catalogue.translations_.find(std::string());
      header != catalogue.translations_.end()) {
    const std::string_view text = header->second;
    if (const std::size_t at = text.find("charset="); at != std::string_view::npos) {
      const std::string_view rest = text.substr(at + 8);
      const std::string_view name = rest.substr(0, rest.find_first_of(" ;\n"));
      if (!name.empty()) catalogue.charset_ = std::string(name);
    }
  }
  return catalogue;
}

std::optional<std::string> MessageCatalogue::Translate(std::string_view original) const {
  if (original.empty()) return std::nullopt;  // the header, not a message
  const auto found = translations_.find(std::string(original));
  if (found == translations_.end() || found->second.empty()) return std::nullopt;
  return LocaleCharset(charset_).ToUtf8(found->second);
}

}  // namespace tessel
