/*
 * Builds each build tool's option line from a fixed table of pieces per tool. A piece is either a
 * literal "[type|KEYWORD|value]" token or a placeholder for one of four fragments built from
 * settings lists, and it can be limited to Debug or Release. HewOptionLine walks the tool's table
 * and drops pieces not meant for the configuration. It writes tokens itself and hands each
 * placeholder to a Build*Option function, which splits a settings list and appends a bracketed
 * fragment. Every item taken from a list passes through EscapeQuotes, so a quote typed into the
 * settings becomes the file's ^" escape.
 */
#include "hewgen/HewOptionLines.h"

#include <span>
#include <string_view>
#include <vector>

#include "model/ListSyntax.h"
#include "platform/Codepage.h"

namespace tessel {
namespace {

// Inside an option line, which the project file holds between double quotes, a quote
// is ^"; a bare one would end the option record and corrupt the project.
std::string EscapeQuotes(std::string_view entry) {
  // Reserving entry.size() covers the quote-free case; each quote adds one byte, so C:\a"b.lib (10
  // bytes) becomes C:\a^"b.lib (11 bytes).
  std::string escaped;
  escaped.reserve(entry.size());
  for (char c : entry) {
    if (c == '"') escaped += '^';
    escaped += c;
  }
  return escaped;
}

// The texts around a list in its option token.
struct ListForm {
  // opening and closing bracket the items and carry the fragment's leading space; separator goes
  // only between items, never before the first; trailer follows closing and supplies the gap that
  // HewOptionLine does not add after a fragment.
  std::string_view opening;
  std::string_view separator;
  std::string_view closing;
  std::string_view trailer;
};

// Each include directory is wrapped in ^"...^", which is why the separator is ^"|^" and not a bare
// |: the list C:\a;C:\b gives [S|INCLUDE|^"C:\a^"|^"C:\b^"].
constexpr ListForm kIncludeForm{" [S|INCLUDE|^\"", "^\"|^\"", "^\"]", " "};
constexpr ListForm kDefineForm{" [S|DEFINE|", "|", "]", " "};
// START ends with a line end instead of a space, so the linker line, where Starts is the last
// piece, ends with a newline only when sections are listed.
constexpr ListForm kStartForm{" [S|START|", "|", "]", "\n"};
// The two groups of the linker's inputs, in the order they are written.
struct InputGroup {
  std::string_view extension;
  std::string_view opening;
};
// This order fixes the output order: all lib entries are written before all rel entries, whatever
// their order in the list.
constexpr InputGroup kInputGroups[] = {
    {"lib", " [S|INPUTLIBRARY|^\""},
    {"rel", " [S|INPUT|^\""},
};
constexpr std::string_view kQuotedItemSeparator = "^\"|^\"";
constexpr std::string_view kQuotedItemsClosing = "^\"]";

// Items needs size() and operator[] returning something EscapeQuotes accepts; it is used both with
// SplitList results and with the string vectors of BuildInputOption.
template <class Items>
void AppendItems(const Items& items, std::string_view separator, std::string& line) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) line += separator;
    line += EscapeQuotes(items[i]);
  }
}

// An empty list appends nothing, not even the leading space or the trailer; a list of just ";" is
// not empty and gives one empty item.
void BuildListOption(const std::string& list, const ListForm& form, std::string& line) {
  if (list.empty()) return;
  line += form.opening;
  AppendItems(SplitList(list), form.separator, line);
  line += form.closing;
  line += form.trailer;
}

// ---- The tool option lines, as data ----

struct Token {
  // type is copied verbatim as the first field of the token; no check is made on the letter.
  char type;  // V version, B switch, S text, I number
  std::string_view keyword;
  std::string_view value;
};

// Token writes its table entry, the next four call the fragment builders, and LineEnd appends a
// bare newline.
enum class Part { Token, Inputs, Includes, Defines, Starts, LineEnd };
enum class In { Both, DebugOnly, ReleaseOnly };

// For fragment pieces the token stays default-initialised and is never read.
struct Piece {
  Part part;
  Token token{};
  In in = In::Both;
};

constexpr Piece T(char type, std::string_view keyword, std::string_view value, In in = In::Both) {
  return {Part::Token, {type, keyword, value}, in};
}
// F leaves in at Both, so fragments are placed in every configuration; whether they write anything
// depends only on their list.
constexpr Piece F(Part part) { return {part}; }

constexpr Piece kAssembler[] = {
    T('V', "VERSION", "6"),
    T('B', "DEBUG", "1"),
    T('S', "OUTPUTPATH", "^\"$(CONFIGDIR)\\$(FILELEAF).obj^\""),
    T('B', "LIST", "0"),
    T('B', "CHGINCPATH", "1"),
    T('B', "ERRORPATH", "1"),
    T('S', "CPU", "SH4A"),
    T('S', "ENDIAN", "LITTLE"),
    T('S', "ROUND", "ZERO"),
    T('B', "DENORMALIZE", "0"),
};

// Inputs sits right after VERSION and Starts comes last, so the linker line ends with a newline
// only when shSection is not empty.
constexpr Piece kOptLinker[] = {
    T('V', "VERSION", "6"),
    F(Part::Inputs),
    T('S', "BYTE_COUNT_VALUE", "FF"),
    T('B', "DEBUG", "1"),
    T('B', "LIST", "1"),
    T('S', "LIST", "^\"$(CONFIGDIR)\\$(PROJECTNAME).map^\""),
    T('S', "OUTPUT", "^\"$(CONFIGDIR)\\$(PROJECTNAME).abs^\""),
    T('I', "SPACE", "^\"FF^\""),
    T('B', "OPTIMIZE", "0", In::DebugOnly),
    T('S', "OPTIMIZEITEMS", "SAFE", In::ReleaseOnly),
    T('I', "CACHESIZE", "000000008"),
    T('I', "CACHELINE", "000000020"),
    F(Part::Starts),
};

// DEBUG and OPTIMIZE are written only in Debug and GOPTIMIZE only in Release; every other token is
// shared.
constexpr Piece kCompiler[] = {
    T('V', "VERSION", "7"),
    F(Part::Includes),
    F(Part::Defines),
    T('S', "OUTPUTPATH", "^\"$(CONFIGDIR)\\$(FILELEAF).obj^\""),
    T('B', "DEBUG", "1", In::DebugOnly),
    T('B', "TBR", "0"),
    T('B', "STUFF", "0"),
    T('S', "BSS_ORDER", "DECLARATION"),
    T('B', "LIST", "0"),
    T('B', "OPTIMIZE", "2", In::DebugOnly),
    T('B', "GOPTIMIZE", "1", In::ReleaseOnly),
    T('S', "GBR", "AUTO"),
    T('S', "INLINE", "DEFAULT"),
    T('I', "INLINE", "20"),
    T('S', "MISRA_INSPECTION", "ALL"),
    T('S', "OPT_RANGE", "ALL"),
    T('I', "MAX_UNROLL", "1"),
    T('S', "CPU", "SH4A"),
    T('S', "ENDIAN", "LITTLE"),
    T('B', "CHGINCPATH", "1"),
    F(Part::LineEnd),
};

constexpr Piece kLibraryGenerator[] = {
    T('V', "VERSION", "7"),
    T('S', "MODE", "BUILD/CHANGED"),
    T('S', "EXISTOUTPUTPATH", "^\"$(CONFIGDIR)\\$(PROJECTNAME).lib^\""),
    T('B', "RUNTIME", "1"),
    T('B', "NEW", "1"),
    T('B', "CTYPE", "1"),
    T('B', "MATH", "1"),
    T('B', "MATHF", "1"),
    T('B', "STDARG", "1"),
    T('B', "STDIO", "1"),
    T('B', "STDLIB", "1"),
    T('B', "STRING", "1"),
    T('S', "OUTPUTPATH", "^\"$(CONFIGDIR)\\$(PROJECTNAME).lib^\""),
    T('B', "TBR", "0"),
    T('B', "STUFF", "0"),
    T('S', "BSS_ORDER", "DECLARATION"),
    T('S', "GBR", "AUTO"),
    T('S', "INLINE", "DEFAULT"),
    T('I', "INLINE", "20"),
    T('S', "OPT_RANGE", "ALL"),
    T('I', "MAX_UNROLL", "1"),
    T('B', "SAVE_CONT_REG", "1"),
    T('S', "CPU", "SH4A"),
    T('S', "ENDIAN", "LITTLE"),
    F(Part::LineEnd),
};

// Each enumerator has its case; a value outside them gets an empty span, and HewOptionLine then
// returns an empty string.
std::span<const Piece> PiecesOf(HewTool tool) {
  switch (tool) {
    case HewTool::OptLinker:
      return kOptLinker;
    case HewTool::Assembler:
      return kAssembler;
    case HewTool::Compiler:
      return kCompiler;
    case HewTool::LibraryGenerator:
      return kLibraryGenerator;
  }
  return {};
}

// A value outside the three enumerators counts as not applying, so its piece is skipped.
bool AppliesTo(In in, HewConfiguration configuration) {
  switch (in) {
    case In::Both:
      return true;
    case In::DebugOnly:
      return configuration == HewConfiguration::Debug;
    case In::ReleaseOnly:
      return configuration == HewConfiguration::Release;
  }
  return false;
}

// No surrounding spaces are written here; HewOptionLine handles spacing. For example, {'B',
// "DEBUG", "1"} gives [B|DEBUG|1].
void AppendToken(const Token& token, std::string& line) {
  line += '[';
  line += token.type;
  line += '|';
  line += token.keyword;
  line += '|';
  line += token.value;
  line += ']';
}

}  // namespace

void BuildInputOption(std::string shLibrary, std::string& line) {
  if (shLibrary.empty()) return;
  // One vector per input group, indexed like kInputGroups.
  std::vector<std::string> groups[std::size(kInputGroups)];
  for (const std::string_view entry : SplitList(shLibrary)) {
    const std::size_t dot = entry.rfind('.');
    // An entry without a dot has no extension and is dropped; empty entries from ";;" are dropped
    // here too.
    if (dot == std::string_view::npos) continue;
    // The text after the last dot is taken as the extension, so C:\v1.rel\osbase3 yields
    // "rel\osbase3" and matches neither group.
    const std::string_view extension = entry.substr(dot + 1);
    for (std::size_t g = 0; g < std::size(kInputGroups); ++g) {
      // ASCII case is ignored, so X.LIB and c.lIb both go to the lib group; because the two
      // extensions differ, an entry joins at most one group.
      if (EqualsIgnoreAsciiCase(extension, kInputGroups[g].extension)) {
        groups[g].emplace_back(entry);
      }
    }
  }
  for (std::size_t g = 0; g < std::size(kInputGroups); ++g) {
    // An empty group writes nothing, so a list of only rel files gives just the INPUT token.
    if (groups[g].empty()) continue;
    line += kInputGroups[g].opening;
    AppendItems(groups[g], kQuotedItemSeparator, line);
    line += kQuotedItemsClosing;
  }
  // Written whenever the list is non-empty, even if no entry qualified, so a list holding only
  // a.obj appends a single space.
  line += ' ';
}

void BuildIncludeOption(std::string shInclude, std::string& line) {
  BuildListOption(shInclude, kIncludeForm, line);
}

void BuildDefineOption(std::string shDefine, std::string& line) {
  BuildListOption(shDefine, kDefineForm, line);
}

void BuildStartOption(std::string shSection, std::string& line) {
  BuildListOption(shSection, kStartForm, line);
}

std::string HewOptionLine(HewTool tool, HewConfiguration configuration, const ProjectSettings& s) {
  // Tokens next to each other are one space apart; a fragment sits directly between
  // its neighbours, as it brings its own leading space and trailer (and touches nothing
  // extra when it is empty).
  std::string line;
  // Set only after a token is written; a skipped piece leaves it unchanged, so in Release the
  // compiler's TBR still gets its space after OUTPUTPATH although the DEBUG token between them is
  // dropped.
  bool afterToken = false;
  for (const Piece& piece : PiecesOf(tool)) {
    if (!AppliesTo(piece.in, configuration)) continue;
    switch (piece.part) {
      case Part::Token:
        // No space is added after a fragment, because it brought its own trailer; an empty
        // fragment therefore lets tokens touch, as in the linker's
        // [V|VERSION|6][S|BYTE_COUNT_VALUE|FF] with no libraries.
        if (afterToken) line += ' ';
        AppendToken(piece.token, line);
        break;
      case Part::Inputs:
        BuildInputOption(s.shLibrary, line);
        break;
      case Part::Includes:
        BuildIncludeOption(s.shInclude, line);
        break;
      case Part::Defines:
        BuildDefineOption(s.shDefine, line);
        break;
      case Part::Starts:
        BuildStartOption(s.shSection, line);
        break;
      case Part::LineEnd:
        line += '\n';
        break;
    }
    // After a fragment or LineEnd this becomes false, which is what suppresses the space before
    // the next token.
    afterToken = piece.part == Part::Token;
  }
  return line;
}

}  // namespace tessel
