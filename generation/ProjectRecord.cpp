/*
 * Reads and writes the project record as a line-based file: a header, an optional guid line, then
 * per file a "file" line followed by length-prefixed texts, closed by "end". SerializeRecord
 * writes each text through AppendText; ParseRecord walks the bytes with Reader, which hands out
 * either one line or an exact byte count, and refuses anything malformed, repeated or out of
 * order. LastWritten picks which recorded text is the merge base from what is on disk. Paths
 * compare with ASCII case folding, so "a.c" and "A.C" are one map key.
 */
#include "generation/ProjectRecord.h"

#include <algorithm>
#include <charconv>

namespace tessel {
namespace {

// The record is lines of ASCII keywords; each text follows its "base", "written", "next"
// or "offered" line as exactly that many bytes and a LF, so any bytes (CR LF, CP932, a byte-order
// mark) come back as they were written.
constexpr std::string_view kHeader = "Tessel2 record 1\n";

// Only ASCII A to Z fold; other bytes, including CP932 and UTF-8 trail bytes, compare unchanged.
char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void AppendText(std::string& out, std::string_view keyword,
                const std::optional<std::string>& text) {
  // An absent text writes nothing, while an empty one writes "base 0" and an empty line, so absent
  // and empty stay distinct when read back.
  if (!text) return;
  out += keyword;
  out += ' ';
  out += std::to_string(text->size());
  out += '\n';
  out += *text;
  out += '\n';
}

// A relative path below the project root: no drive, no leading backslash, no "." or ".."
// component, no empty one. A record is a file anyone can edit; an entry must never lead
// the run outside the project.
bool IsInsideProject(std::string_view path) {
  // Any ':' refuses drive forms such as C:\x.c. The loop runs while start <= size so that a
  // trailing separator yields a final empty part; "\x.c", "src\" and "src\\x.c" all fail on an
  // empty part, and both '\' and '/' separate.
  if (path.empty() || path.find(':') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find_first_of("\\/", start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return path.find('\n') == std::string_view::npos && path.find('\0') == std::string_view::npos;
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}

  bool AtEnd() const { return rest_.empty(); }

  // The next line without its LF; nullopt when there is no LF left.
  std::optional<std::string_view> Line() {
    const auto at = rest_.find('\n');
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view line = rest_.substr(0, at);
    rest_.remove_prefix(at + 1);
    return line;
  }

  // `count` bytes followed by a LF.
  std::optional<std::string> Text(std::string_view count) {
    std::size_t size = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), size);
    // from_chars takes no sign and reports overflow, so "-1", an empty count or a count too large
    // for size_t are refused.
    if (error != std::errc{} || end != count.data() + count.size() || count.empty()) {
      return std::nullopt;
    }
    // The byte right after exactly `size` bytes must be LF; with "base 1" followed by "xy", byte 1
    // is 'y' and the text is refused, and a count past the data fails the size test.
    if (rest_.size() <= size || rest_[size] != '\n') return std::nullopt;
    std::string text(rest_.substr(0, size));
    rest_.remove_prefix(size + 1);
    return text;
  }

 private:
  std::string_view rest_;
};

}  // namespace

bool FoldedPathLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Folded(x) < Folded(y); });
}

std::optional<std::string> LastWritten(const RecordedFile& file, const OnDisk& onDisk) {
  if (file.written && file.nextBase && onDisk.bytes == file.written) return file.nextBase;
  if (file.offered && !onDisk.newFileThere) return file.offered;
  return file.base;
}

std::string SerializeRecord(const ProjectRecord& record) {
  std::string out(kHeader);
  // An empty GUID writes no line, since ParseRecord refuses an empty guid value.
  if (!record.guidText.empty()) out += "guid " + record.guidText + "\n";
  // Files come out in folded order, so "P.sln" precedes "src\main.c".
  for (const auto& [path, file] : record.files) {
    out += "file " + path + "\n";
    AppendText(out, "base", file.base);
    // The two are written only as a pair, which ParseRecord requires.
    if (file.written && file.nextBase) {
      AppendText(out, "written", file.written);
      AppendText(out, "next", file.nextBase);
    }
    AppendText(out, "offered", file.offered);
  }
  out += "end\n";
  return out;
}

std::optional<ProjectRecord> ParseRecord(std::string_view bytes) {
  if (!bytes.starts_with(kHeader)) return std::nullopt;
  Reader in(bytes.substr(kHeader.size()));
  ProjectRecord record;
  // Points into record.files; std::map keeps element addresses valid as later files are inserted.
  RecordedFile* current = nullptr;
  for (;;) {
    const auto line = in.Line();
    if (!line) return std::nullopt;  // cut short: no "end"
    if (*line == "end") break;
    const auto space = line->find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view keyword = line->substr(0, space);
    const std::string_view value = line->substr(space + 1);
    if (keyword == "guid") {
      // The GUID must precede every file line, appear once and be non-empty.
      if (current != nullptr || !record.guidText.empty() || value.empty()) return std::nullopt;
      record.guidText = value;
    } else if (keyword == "file") {
      // count uses the folding comparator, so "A.C" after "a.c" is a duplicate and refused.
      if (!IsInsideProject(value) || record.files.count(value)) return std::nullopt;
      current = &record.files[std::string(value)];
    } else if (keyword == "base" || keyword == "written" || keyword == "next" ||
               keyword == "offered") {
      if (current == nullptr) return std::nullopt;
      std::optional<std::string>& slot = keyword == "base"      ? current->base
                                         : keyword == "written" ? current->written
                                         : keyword == "next"    ? current->nextBase
                                                                : current->offered;
      // Each text keyword may appear at most once per file.
      if (slot) return std::nullopt;
      // Text consumes the bytes and their LF, so a text holding "end" or "file" lines never ends
      // or redirects parsing.
      slot = in.Text(value);
      if (!slot) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  // Any byte after the "end" line makes the whole record invalid.
  if (!in.AtEnd()) return std::nullopt;
  for (const auto& [path, file] : record.files) {
    if (file.written.has_value() != file.nextBase.has_value()) return std::nullopt;
  }
  return record;
}

std::string RecordFolderPath(std::string_view projectRoot) {
  return std::string(projectRoot) + "\\" + kRecordFolderName;
}

std::string RecordFilePath(std::string_view projectRoot) {
  return RecordFolderPath(projectRoot) + "\\" + kRecordFileName;
}

std::optional<ProjectRecord> ReadProjectRecord(const FileSystem& files,
                                               std::string_view projectRoot) {
  const auto bytes = files.ReadFile(RecordFilePath(projectRoot));
  if (!bytes) return std::nullopt;
  return ParseRecord(*bytes);
}

FileStatus WriteProjectRecord(FileSystem& files, std::string_view projectRoot,
                              const ProjectRecord& record) {
  const std::string folder = RecordFolderPath(projectRoot);
  // The folder is created only when missing; if that fails, its status is returned and no record
  // is written.
  if (files.Kind(folder) == PathKind::Missing) {
    if (FileStatus made = files.CreateDirectory(folder); !made) return made;
  }
  return files.WriteFile(RecordFilePath(projectRoot), SerializeRecord(record));
}

}  // namespace tessel
