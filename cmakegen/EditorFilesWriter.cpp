/*
 * Builds the text and Windows paths of the two editor files kept in the project root: a one-entry
 * JSON compilation database and the .clangd configuration. CompileCommandsText turns the project
 * root and its main.c into host paths, gets the compiler's arguments from ReadHostProgramLists
 * through CompilerArguments, and writes the JSON with TextOutput, passing every string through
 * JsonString. The *File functions pair each text with its path and UTF-8 with LF.
 */
#include "cmakegen/EditorFilesWriter.h"

#include <cstdio>
#include <vector>

#include "platform/TextOutput.h"

namespace tessel {
namespace {

// A path with ':' as its second character counts as having a drive, and one starting with '\' or
// '/' as rooted; anything else is relative, the empty path too. "..\common" is relative, "C:\SDK"
// and "\x" are not.
bool IsRelativeWindowsPath(std::string_view path) {
  const bool drive = path.size() >= 2 && path[1] == ':';
  return !drive && (path.empty() || (path[0] != '\\' && path[0] != '/'));
}

// The arguments keep this order: the settings' definitions, then _DEBUG and _CONSOLE, then the
// include folders, then "-c" and the source.
std::vector<std::string> CompilerArguments(const ProjectSettings& s, const HostPathOf& hostPathOf,
                                           const std::string& source) {
  const HostProgramLists lists = ReadHostProgramLists(s);
  std::vector<std::string> arguments = {"i686-w64-mingw32-gcc"};
  for (const std::string& definition : lists.definitions) arguments.push_back("-D" + definition);
  arguments.push_back("-D_DEBUG");
  arguments.push_back("-D_CONSOLE");
  for (const std::string& folder : lists.includeFolders) {
    const std::string windows =
        IsRelativeWindowsPath(folder) ? ProjectRoot(s) + "\\" + folder : folder;
    // The flag carries the host path, not the Windows one. With the project root C:\Work\Demo,
    // "..\common" is looked up as C:\Work\Demo\..\common.
    if (const auto host = hostPathOf(windows)) arguments.push_back("-I" + *host);
  }
  arguments.push_back("-c");
  arguments.push_back(source);
  return arguments;
}

}  // namespace

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string CompileCommandsText(const ProjectSettings& s, const HostPathOf& hostPathOf) {
  // When no drive holds the root, its Windows path is used as it stands, so "directory" is never
  // empty.
  const std::string root = hostPathOf(ProjectRoot(s)).value_or(ProjectRoot(s));
  const std::string below = SourceFolderBelowRoot(s);
  // With root /wine/drive_c/Work/Demo and below "src", the file is
  // /wine/drive_c/Work/Demo/src/main.c; with below "", it is /wine/drive_c/Work/Demo/main.c.
  const std::string source = root + (below.empty() ? "" : "/" + below) + "/main.c";
  const std::vector<std::string> arguments = CompilerArguments(s, hostPathOf, source);

  TextOutput out("  ");
  out.Line("[");
  out.Indent();
  out.Line("{");
  out.Indent();
  out.Line("\"directory\": " + JsonString(root) + ",");
  out.Line("\"file\": " + JsonString(source) + ",");
  out.Line("\"arguments\": [");
  out.Indent();
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // Every element but the last gets a comma, because JSON allows no trailing comma.
    out.Line(JsonString(arguments[i]) + (i + 1 < arguments.size() ? "," : ""));
  }
  out.Outdent();
  out.Line("]");
  out.Outdent();
  out.Line("}");
  out.Outdent();
  out.Line("]");
  return out.Text();
}

GeneratedFile CompileCommandsFile(const ProjectSettings& s, const HostPathOf& hostPathOf) {
  // The file's own path stays a Windows path below the project root; only its contents use host
  // paths.
  return {ProjectRoot(s) + "\\compile_commands.json", CompileCommandsText(s, hostPathOf),
          TextEncoding::Utf8Lf};
}

std::string ClangdConfigText() {
  // clangd takes the compiler's target from this, not from the compiler it would have to
  // ask (clangd 14 has no query-driver setting here), so clang finds MinGW-w64's headers.
  return "CompileFlags:\n  Add: [--target=i686-w64-mingw32]\n";
}

GeneratedFile ClangdConfigFile(const ProjectSettings& s) {
  return {ProjectRoot(s) + "\\.clangd", ClangdConfigText(), TextEncoding::Utf8Lf};
}

}  // namespace tessel
