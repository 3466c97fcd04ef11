/*
 * Writes the HEW workspace file as a fixed sequence of element functions, each appending its
 * sections to one TextOutput. HewWorkspaceText builds a Workspace holding the settings, the
 * registry and the file's own path, then runs the elements in table order, which is the section
 * order of the file. HewWorkspaceFile pairs that text with the path and CP932 encoding. Only
 * HelpFiles reads beyond the settings: it asks HewInstallLocation for the registry value on each
 * call.
 */
#include "hewgen/HewWorkspaceWriter.h"

#include <string_view>

#include "hewgen/HewRecords.h"
#include "hewgen/HewWorkspaceElements.h"
#include "platform/WinPath.h"

namespace tessel {
namespace hws {
namespace {

// HEW's own installation directory, which names the help file of the standard library.
constexpr std::string_view kHewInstallKey = "SOFTWARE\\Renesas\\AutoUpdate\\HEW";
constexpr std::string_view kHewInstallValue = "Location";
// Capacity passed to QueryText. The tests show that a 255-byte CP932 value fits and a 256-byte one
// does not.
constexpr std::size_t kHewLocationCapacity = 256;
// Joined to the install location with one backslash by HelpFiles.
constexpr std::string_view kStdlibHelpFile = "tools\\renesas\\sh\\9_1_0\\hew\\stdlib.hlp";

}  // namespace

// The workspace's database version is 10.0; the shared helper adds the fixed HIMDBVersion line.
void Version(TextOutput& out, const Workspace&) { HewVersionSections(out, "10.0"); }

void Details(TextOutput& out, const Workspace& w) {
  HewSection(out, "WORKSPACE_DETAILS");
  // The fields are the project name, the project directory, this workspace's own path, then two
  // fixed texts.
  HewRecord(out, {HewQuoted(w.settings.projectName), HewQuoted(w.settings.hewProjectDir),
                  HewQuoted(w.filePath), HewQuoted("SuperH RISC engine"),
                  HewQuoted("Renesas SuperH Standard")});
  HewSection(out, "SHARED_WORKSPACE_CONTROL_STATUS");
  // Two identical records of three empty texts, each line written as "" "" "" with the trailing
  // space.
  for (int i = 0; i < 2; ++i) HewRecord(out, {HewQuoted(""), HewQuoted(""), HewQuoted("")});
}

void Projects(TextOutput& out, const Workspace& w) {
  const ProjectSettings& s = w.settings;
  HewSection(out, "PROJECTS");
  // The .hwp path is rebuilt from hewProjectDir and projectName in the form HewProjectFile saves
  // to. The final 0 stays a bare number.
  HewRecord(out, {HewQuoted(s.projectName), HewQuoted(s.hewProjectDir),
                  HewQuoted(s.hewProjectDir + "\\" + s.projectName + ".hwp"), "0"});
  HewSection(out, "INFORMATION");
  HewRecord(out, {HewQuoted("")});
  HewEmptySections(out, {"SCRAP", "PROJECT_DEPENDENCY", "WORKSPACE_PROPERTIES"});
}

void HelpFiles(TextOutput& out, const Workspace& w) {
  // Read anew on every call; without HEW registered the section stays empty, silently.
  HewSection(out, "HELP_FILES");
  const std::optional<std::string> location = HewInstallLocation(w.registry);
  if (!location) return;
  // The separator is added even after a closing backslash; Windows reads the doubled
  // one as one.
  HewRecord(out, {HewQuoted(*location + "\\" + std::string(kStdlibHelpFile)),
                  HewQuoted("C/C++ Standard Library Help"), "1"});
}

void BuildAndDesktops(TextOutput& out, const Workspace&) {
  HewEmptySections(out, {"GENERAL_DATA_PROJECT", "USERMENUTOOLS", "CUSTOMPLACEHOLDERS"});
  HewSection(out, "MAKEFILE_BUILD_INFO");
  HewRecord(out, {HewQuoted("$(PROJECTNAME)_$(CONFIGNAME).mak"), HewQuoted(""),
                  HewQuoted("$(WORKSPDIR)\\make"), "0", "0", "0"});
  HewSection(out, "VD_CONFIGURATION_OPTIONS");
  HewRecord(out, {HewQuoted("ACTIVE_DESKTOP"), HewQuoted("0")});
  HewSection(out, "VD_CONFIGURATIONS");
  for (int desktop = 0; desktop < 4; ++desktop) {
    // Desktop i is written as the text "i" with the name Default(i+1), from "0" "Default1" "1"
    // through "3" "Default4" "1".
    HewRecord(out, {HewQuoted(std::to_string(desktop)),
                    HewQuoted("Default" + std::to_string(desktop + 1)), HewQuoted("1")});
  }
  HewSection(out, "OPTIONS_DEBUG_TAB");
  HewRecord(out, {"0", "0", "0", "0"});
}

void VersionControl(TextOutput& out, const Workspace&) {
  HewSection(out, "VCS");
  HewRecord(out, {HewQuoted(""), HewQuoted(""), HewQuoted(""), "0"});
  HewEmptySections(out, {"VCS_PROJECT", "MAKEFILE_ENV_STRINGS"});
  HewSection(out, "MAKEFILE_ENV_FLAGS");
  HewRecord(out, {"1", "0", "0"});
  HewSection(out, "MAKEFILE_CLEAN_INFO");
  HewRecord(out, {HewQuoted("")});
  // This must come last, because ReadHewFile rejects anything after [END].
  HewEnd(out);
}

}  // namespace hws

namespace {
// The workspace file, which the file itself names too.
std::string WorkspacePath(const ProjectSettings& s) {
  // Used both for Workspace::filePath, which Details writes, and by HewWorkspaceFile, so the path
  // inside the file matches where it is saved.
  return s.hewWorkspaceDir + "\\" + s.projectName + ".hws";
}
}  // namespace

std::optional<std::string> HewInstallLocation(const Registry& registry) {
  const auto key = registry.OpenLocalMachineKey(hws::kHewInstallKey);
  // A missing key, an unreadable value and a rejected value all give nullopt, which HelpFiles
  // turns into an empty section.
  if (!key) return std::nullopt;
  const auto location = key->QueryText(hws::kHewInstallValue, hws::kHewLocationCapacity);
  // WithBackslashes turns '/' into '\', as the test value E:\ルネサス/Second shows.
  if (!location || NoWindowsPathHolds(*location)) return std::nullopt;
  return WithBackslashes(*location);
}

std::string HewWorkspaceText(const ProjectSettings& settings, const Registry& registry) {
  // The order of this array is the order of sections in the file, so moving an entry moves its
  // sections.
  constexpr hws::Element kSections[] = {hws::Version,   hws::Details,          hws::Projects,
                                        hws::HelpFiles, hws::BuildAndDesktops, hws::VersionControl};
  const hws::Workspace workspace{settings, registry, WorkspacePath(settings)};
  TextOutput out;
  for (const hws::Element section : kSections) section(out, workspace);
  return out.Text();
}

GeneratedFile HewWorkspaceFile(const ProjectSettings& settings, const Registry& registry) {
  return {WorkspacePath(settings), HewWorkspaceText(settings, registry), TextEncoding::Cp932};
}

}  // namespace tessel
