#include "generation/FilePlan.h"

#include <algorithm>

#include "generation/ThreeWayMerge.h"
#include "platform/Codepage.h"

namespace tessel {

std::string_view ActionWord(FileAction action) {
  switch (action) {
    case FileAction::Write:
      return "write";
    case FileAction::Unchanged:
      return "unchanged";
    case FileAction::Overwrite:
      return "overwrite";
    case FileAction::Merge:
      return "merge";
    case FileAction::Conflict:
      return "conflict";
    case FileAction::Backup:
      return "backup";
  }
  return "write";
}

namespace {

// The encoding of a file's bytes, as far as they tell.
enum class BytesEncoding { Ascii, Utf8Signature, Utf8, Cp932, Other };

BytesEncoding EncodingOf(std::string_view bytes) {
  constexpr std::string_view kSignature = "\xEF\xBB\xBF";
  if (bytes.starts_with(kSignature)) {
    return IsValidUtf8(bytes) ? BytesEncoding::Utf8Signature : BytesEncoding::Other;
  }
  if (std::all_of(bytes.begin(), bytes.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return BytesEncoding::Ascii;
  }
  if (IsWideUtf8(bytes)) return BytesEncoding::Utf8;
  return Cp932ToUtf8Strictly(bytes) ? BytesEncoding::Cp932 : BytesEncoding::Other;
}

// Whether lines of `a` and `b` can meet in one file that stays in one encoding: the same
// encoding, or ASCII beside either encoding without a signature.
bool OneEncoding(std::string_view a, std::string_view b) {
  const BytesEncoding x = EncodingOf(a), y = EncodingOf(b);
  if (x == BytesEncoding::Other || y == BytesEncoding::Other) return false;
  if (x == y) return true;
  const auto plain = [](BytesEncoding e) {
    return e == BytesEncoding::Utf8 || e == BytesEncoding::Cp932;
  };
  return (x == BytesEncoding::Ascii && plain(y)) || (y == BytesEncoding::Ascii && plain(x));
}

}  // namespace

FilePlan PlanFile(const RecordedFile* recorded, const OnDisk& state, const std::string& newText,
                  std::string* engineFailure) {
  const std::optional<std::string>& onDisk = state.bytes;
  if (!onDisk) return {FileAction::Write, newText, newText};
  // A file that already holds the new text needs no write, whoever made it so.
  if (*onDisk == newText) return {FileAction::Unchanged, {}, newText};
  const std::optional<std::string> base = recorded ? LastWritten(*recorded, state) : std::nullopt;
  if (!base) return {FileAction::Backup, newText, newText};
  if (*onDisk == *base) return {FileAction::Overwrite, newText, newText};
  // The user's edits against a generator that has nothing new: they stay as they are.
  if (newText == *base) return {FileAction::Unchanged, {}, newText};
  // A file the user converted (another encoding, a signature added or removed) is never
  // merged: the generator's lines would come in in the encoding Tessel2 writes, and the
  // file would be valid in neither. It is a conflict instead, the new text beside it.
  if (!OneEncoding(*onDisk, *base) || !OneEncoding(*onDisk, newText)) {
    return {FileAction::Conflict, newText, base};
  }
  MergeOutcome merged = MergeThreeWays(*base, *onDisk, newText);
  if (!merged.engineFailure.empty() && engineFailure != nullptr) {
    *engineFailure = std::move(merged.engineFailure);
  }
  if (!merged.clean) return {FileAction::Conflict, newText, base};
  if (merged.text == *onDisk) return {FileAction::Unchanged, {}, newText};
  return {FileAction::Merge, std::move(merged.text), newText};
}

}  // namespace tessel
