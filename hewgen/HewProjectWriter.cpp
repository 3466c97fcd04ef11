/*
 * Writes the whole project file as text from fixed tables and the project settings. HewProjectText
 * derives a Project once, holding the project file path and main.c when it is enabled, and calls
 * the section writers in a fixed order. Each writer appends sections and records to one shared
 * TextOutput. Tool names tie the tables together across the phase, order, mapping and option-set
 * sections. Each tool's optionSet number links its per-tool option records to the option line
 * written for it in OPTIONS_<config>, which is where the settings lists reach the file through
 * HewOptionLine.
 */
#include "hewgen/HewProjectWriter.h"

#include <array>
#include <span>
#include <string_view>

#include "hewgen/HewOptionLines.h"
#include "hewgen/HewProjectElements.h"
#include "hewgen/HewRecords.h"

namespace tessel {
namespace hwp {
namespace {

// ---- Fixed tables ----

// The build tools (phases) in the order the file lists them.
struct Tool {
  // tool selects the option-line table passed to HewOptionLine; name is the text written wherever
  // a section refers to this tool.
  HewTool tool;
  std::string_view name;
  int optionSet;                    // ties a file entry to its option record in [OPTIONS_<config>]
  std::string_view debugOptions;    // option-set identifier in Debug
  std::string_view releaseOptions;  // ... and in Release
  std::array<std::string_view, 2> subjects;  // what the per-tool option records name
};

constexpr std::string_view kLinkerName = "Renesas OptLinker";
constexpr std::string_view kAssemblerName = "Renesas SH Assembler";
constexpr std::string_view kCompilerName = "Renesas SH C/C++ Compiler";
constexpr std::string_view kLibraryGeneratorName = "Renesas SH C/C++ Library Generator";

// The linker's second subject slot is empty and ToolOptions skips it, so the linker writes a
// single subject record; the library generator works the same way.
constexpr Tool kLinker{HewTool::OptLinker, kLinkerName,        4,
                       "08087e1fa9758c10", "0c1a4906b9758c10", {"Single Shot"}};
// The assembler uses one identifier for both configurations, as the library generator does; the
// option lines of these two tools are the same in Debug and Release.
constexpr Tool kAssembler{
    HewTool::Assembler, kAssemblerName,     3,
    "0dc1714e69758c10", "0dc1714e69758c10", {"Assembly source file", "Linkage symbol file"}};
constexpr Tool kCompiler{
    HewTool::Compiler,  kCompilerName,      2,
    "0d4d5cb289758c10", "0c1a4906b9758c10", {"C source file", "C++ source file"}};
constexpr Tool kLibraryGenerator{HewTool::LibraryGenerator, kLibraryGeneratorName, 1,
                                 "025dd93089758c10",        "025dd93089758c10",    {"Single Shot"}};

// The order of the tool lists in BUILD_PHASES, TOOLCHAIN_PHASE and the per-tool option sets, and,
// read backwards, in BUILD_ORDER.
constexpr std::array<const Tool*, 4> kTools = {&kLinker, &kAssembler, &kCompiler,
                                               &kLibraryGenerator};
// The order of the option records in [OPTIONS_<config>].
constexpr std::array<const Tool*, 4> kOptionRecordOrder = {&kAssembler, &kLinker, &kCompiler,
                                                           &kLibraryGenerator};

struct Configuration {
  HewConfiguration which;
  std::string_view name;
};
// Every per-configuration section is written for Debug first, then Release.
constexpr Configuration kConfigurations[] = {
    {HewConfiguration::Debug, "Debug"},
    {HewConfiguration::Release, "Release"},
};

struct FileType {
  std::string_view name;
  std::array<std::string_view, 2> extensions;  // the second one is rarely there
  std::string_view group;
  std::string_view handler;
};

// Each type gets one EXTENSIONS record per non-empty extension (Assembly source file gets two, ASM
// and SRC) and exactly one FILE_GROUPS record.
constexpr FileType kFileTypes[] = {
    {"Absolute file", {"ABS"}, "BIN", "NONE"},
    {"Assembly include file", {"INC"}, "TEXT", "EDITOR"},
    {"Assembly list file", {"LIS"}, "TEXT", "EDITOR"},
    {"Assembly source file", {"ASM", "SRC"}, "TEXT", "EDITOR"},
    {"Binary file", {"BIN"}, "BIN", "NONE"},
    {"C header file", {"H"}, "TEXT", "EDITOR"},
    {"C list file", {"LST"}, "TEXT", "EDITOR"},
    {"C source file", {"C"}, "TEXT", "EDITOR"},
    {"C++ header file", {"HPP"}, "TEXT", "EDITOR"},
    {"C++ list file", {"LPP"}, "TEXT", "EDITOR"},
    {"C++ source file", {"CPP"}, "TEXT", "EDITOR"},
    {"CPU information file", {"CPU"}, "BIN", "NONE"},
    {"Expanded assembly source file", {"EXP"}, "TEXT", "EDITOR"},
    {"Hex file", {"HEX"}, "TEXT", "EDITOR"},
    {"Library file", {"LIB"}, "BIN", "NONE"},
    {"Library information file", {"LBP"}, "TEXT", "EDITOR"},
    {"Linkage map file", {"MAP"}, "TEXT", "EDITOR"},
    {"Linkage symbol file", {"FSY"}, "TEXT", "EDITOR"},
    {"Object file", {"OBJ"}, "BIN", "NONE"},
    {"Optimize map file", {"bls"}, "BIN", "NONE"},
    {"Preprocessed C source file", {"P"}, "TEXT", "EDITOR"},
    {"Preprocessed C++ source file", {"PP"}, "TEXT", "EDITOR"},
    {"Profile file", {"PRO"}, "BIN", "NONE"},
    {"Relocatable file", {"REL"}, "BIN", "NONE"},
    {"S-Record file", {"MOT"}, "TEXT", "EDITOR"},
    {"Stack information file", {"SNI"}, "BIN", "NONE"},
};

struct PhaseDetails {
  std::string_view tool;
  std::string_view inputs;
  std::string_view flag;
};
// inputs joins the file types a phase consumes with '|'; the library generator's inputs are empty.
// The rows follow the kTools order.
constexpr PhaseDetails kPhaseDetails[] = {
    {kLinkerName, "Object file|Library file|Relocatable file", "0"},
    {kAssemblerName, "Assembly source file|Linkage symbol file", "1"},
    {kCompilerName, "C source file|C++ source file", "1"},
    {kLibraryGeneratorName, "", "0"},
};

// [BUILD_FILE_ORDER_<file type>]: the tool that builds files of that type.
struct FileOrder {
  std::string_view fileType;
  std::string_view tool;
};
// Each row becomes its own BUILD_FILE_ORDER_ section naming one tool; C and C++ sources both go to
// the compiler.
constexpr FileOrder kFileOrders[] = {
    {"Assembly source file", kAssemblerName},
    {"C source file", kCompilerName},
    {"C++ source file", kCompilerName},
    {"Linkage symbol file", kAssemblerName},
};

struct Mapping {
  std::string_view fileType;
  std::string_view consumer;
  std::string_view producer;
};
// A file type may appear in several rows: object files come from both the assembler and the
// compiler and go to the linker.
constexpr Mapping kMappings[] = {
    {"Assembly source file", kAssemblerName, kCompilerName},
    {"Library file", kLinkerName, kLibraryGeneratorName},
    {"Object file", kLinkerName, kAssemblerName},
    {"Object file", kLinkerName, kCompilerName},
};

// Used both for the session file name and inside the session section names.
constexpr std::string_view kSessionName = "DefaultSession";

// Any configuration other than Debug selects the Release identifier.
std::string_view OptionsId(const Tool& tool, HewConfiguration configuration) {
  return configuration == HewConfiguration::Debug ? tool.debugOptions : tool.releaseOptions;
}

// The option sets of one tool in one configuration; the compiler's name main.c too.
void ToolOptions(TextOutput& out, const Project& p, const Configuration& c, const Tool& tool) {
  // The section name joins the configuration and the tool name, e.g. OPTIONS_Release_ followed by
  // the linker's name.
  HewSection(out, "OPTIONS_" + std::string(c.name) + "_" + std::string(tool.name));
  const std::string id = HewQuoted(OptionsId(tool, c.which));
  // The same number is written in OPTIONS_<config> beside this tool's option line, which pairs the
  // two.
  const std::string set = std::to_string(tool.optionSet);
  for (std::string_view subject : tool.subjects) {
    // Empty subject slots are skipped, so the linker writes one record and the assembler writes
    // two.
    if (!subject.empty()) HewRecord(out, {HewQuoted(subject), id, set});
  }
  // Only the compiler gets a record for main.c, and only when ProjectOf set mainSource.
  if (tool.tool == HewTool::Compiler && !p.mainSource.empty()) {
    HewRecord(out, {HewQuoted(p.mainSource), id, set});
  }
}

}  // namespace

// ---- Sections ----

Project ProjectOf(const ProjectSettings& settings) {
  // Project keeps a reference to settings, so settings must outlive it. Paths are joined with a
  // backslash: hewProjectDir C:\p and projectName demo give C:\p\demo.hwp. Any srcEnable other
  // than 1 leaves mainSource empty.
  return {settings, settings.hewProjectDir + "\\" + settings.projectName + ".hwp",
          settings.options.srcEnable == 1 ? settings.srcDir + "\\main.c" : ""};
}

void Version(TextOutput& out, const Project&) { HewVersionSections(out, "2.8"); }

void Details(TextOutput& out, const Project& p) {
  HewSection(out, "PROJECT_DETAILS");
  // Only the project name, directory and file path come from the settings; the other fields are
  // fixed text.
  HewRecord(out, {HewQuoted(p.settings.projectName), HewQuoted(p.settings.hewProjectDir),
                  HewQuoted(p.filePath), HewQuoted("SuperH RISC engine"),
                  HewQuoted("Renesas SuperH Standard"), HewQuoted("Empty Application"),
                  HewQuoted("SH-4A"), HewQuoted("Other")});
  HewSection(out, "INFORMATION");
  HewRecord(out, {HewQuoted("")});
  HewSection(out, "TOOL_CHAIN");
  HewRecord(out,
            {HewQuoted("Renesas SuperH RISC engine Standard Toolchain"), HewQuoted("9.1.0.0")});
}

void Configurations(TextOutput& out, const Project& p) {
  HewSection(out, "CONFIGURATIONS");
  for (const Configuration& c : kConfigurations) {
    // Each configuration's directory is the project directory plus the configuration name, e.g.
    // C:\p\Debug.
    HewRecord(
        out, {HewQuoted(c.name), HewQuoted(p.settings.hewProjectDir + "\\" + std::string(c.name))});
  }
}

void BuildPhases(TextOutput& out, const Project&) {
  HewSection(out, "BUILD_PHASES");
  for (const Tool* tool : kTools) HewRecord(out, {HewQuoted(tool->name), "1"});
  HewEmptySections(out, {"TOOL_ENVIRONMENT"});
}

void FileTypes(TextOutput& out, const Project&) {
  HewSection(out, "EXTENSIONS");
  for (const FileType& type : kFileTypes) {
    for (std::string_view extension : type.extensions) {
      // Empty second-extension slots write nothing, so most types get a single record.
      if (!extension.empty()) HewRecord(out, {HewQuoted(type.name), HewQuoted(extension)});
    }
  }
  HewSection(out, "FILE_GROUPS");
  for (const FileType& type : kFileTypes) {
    HewRecord(
        out, {HewQuoted(type.name), HewQuoted(type.group), HewQuoted(type.handler), HewQuoted("")});
  }
  HewEmptySections(out, {"ASSOCIATED_APPLICATIONS"});
}

void PhaseOrder(TextOutput& out, const Project&) {
  HewSection(out, "TOOLCHAIN_PHASE");
  for (const Tool* tool : kTools) HewRecord(out, {HewQuoted(tool->name)});
  HewEmptySections(out, {"UTILITY_PHASE", "CUSTOM_PHASES", "CUSTOM_PHASE_INPUT_GROUP",
                         "CUSTOM_PHASE_OUTPUT_SYNTAX"});
  HewSection(out, "BUILD_ORDER");
  // Iterating in reverse writes the library generator first and the linker last.
  for (auto tool = kTools.rbegin(); tool != kTools.rend(); ++tool) {
    HewRecord(out, {HewQuoted((*tool)->name), "1"});
  }
  HewSection(out, "BUILD_PHASE_DETAILS");
  for (const PhaseDetails& d : kPhaseDetails) {
    HewRecord(out, {HewQuoted(d.tool), HewQuoted(d.inputs), d.flag});
  }
  // One section per row, each holding a single record.
  for (const FileOrder& order : kFileOrders) {
    HewSection(out, "BUILD_FILE_ORDER_" + std::string(order.fileType));
    HewRecord(out, {HewQuoted(order.tool), "1"});
  }
}

void Scrap(TextOutput& out, const Project& p) {
  HewSection(out, "SCRAP");
  HewRecord(out, {HewQuoted("Project Generator Setup File"),
                  HewQuoted("$(PROJDIR)\\" + p.settings.projectName + ".pgs")});
  HewSection(out, "MAPPINGS");
  for (const Mapping& m : kMappings) {
    HewRecord(out, {HewQuoted(m.fileType), HewQuoted(m.consumer), HewQuoted(m.producer)});
  }
}

void ProjectFiles(TextOutput& out, const Project& p) {
  HewSection(out, "PROJECT_FILES");
  // Without main.c the section is written with no records; FOLDER follows it either way.
  if (!p.mainSource.empty()) {
    HewRecord(out, {HewQuoted(p.mainSource), HewQuoted("User"), HewQuoted("C source file"), "2"});
  }
  HewSection(out, "FOLDER");
  HewRecord(out, {HewQuoted("C source file"), HewQuoted("C source file")});
  HewSection(out, "GENERAL_DATA_PROJECT");
  HewRecord(out, {HewQuoted("USE_CUSTOM_LINKAGE_ORDER"), HewQuoted("0")});
  HewEmptySections(out, {"ON_DEMAND_COMPONENTS_LOADED", "SYNC_SESSION_NAMES"});
}

void Sessions(TextOutput& out, const Project& p) {
  HewSection(out, "SESSIONS");
  HewRecord(out,
            {HewQuoted(kSessionName),
             HewQuoted(p.settings.hewProjectDir + "\\" + std::string(kSessionName) + ".hsf"), "0"});
  HewEmptySections(out, {"GENERAL_DATA_SESSION_" + std::string(kSessionName)});
}

void ConfigurationBlocks(TextOutput& out, const Project& p) {
  for (const Configuration& c : kConfigurations) {
    // The option sets come first, in kTools order. OPTIONS_<config> then holds the option lines in
    // kOptionRecordOrder, each paired with its tool's optionSet number.
    for (const Tool* tool : kTools) ToolOptions(out, p, c, *tool);
    HewSection(out, "OPTIONS_" + std::string(c.name));
    // A record of an empty string and 0 comes before the tool lines.
    HewRecord(out, {HewQuoted(""), "0"});
    for (const Tool* tool : kOptionRecordOrder) {
      // Quotes inside the option line's list items are already written as ^", so wrapping the
      // whole line in quotes does not end the record early.
      HewRecord(out, {HewQuoted(HewOptionLine(tool->tool, c.which, p.settings)),
                      std::to_string(tool->optionSet)});
    }
    HewEmptySections(
        out, {"EXCLUDED_FILES_" + std::string(c.name), "LINKAGE_ORDER_" + std::string(c.name),
              "GENERAL_DATA_CONFIGURATION_" + std::string(c.name)});
  }
}

void SessionConfigurations(TextOutput& out, const Project&) {
  for (const Configuration& c : kConfigurations) {
    // For example, Debug_DefaultSession.
    const std::string suffix = std::string(c.name) + "_" + std::string(kSessionName);
    HewEmptySections(out, {"GENERAL_DATA_CONFIGURATION_SESSION_" + suffix});
    HewSection(out, "SESSION_DATA_CONFIGURATION_SESSION_" + suffix);
    HewRecord(out, {HewQuoted("MEMORY_MAPPING_OPTIONS"), HewQuoted("")});
  }
}

void Closing(TextOutput& out, const Project&) {
  HewSection(out, "EXT_DEBUGGER_INFO");
  HewRecord(out, {"0", HewQuoted(""), HewQuoted(""), HewQuoted(""), HewQuoted("")});
  // HewEnd follows the last record, so Closing must stay last in kSections.
  HewEnd(out);
}

}  // namespace hwp

std::string HewProjectText(const ProjectSettings& settings) {
  // The order of this array is the section order of the file; moving an entry moves its sections
  // in the output.
  constexpr hwp::Element kSections[] = {
      hwp::Version,
      hwp::Details,
      hwp::Configurations,
      hwp::BuildPhases,
      hwp::FileTypes,
      hwp::PhaseOrder,
      hwp::Scrap,
      hwp::ProjectFiles,
      hwp::Sessions,
      hwp::ConfigurationBlocks,
      hwp::SessionConfigurations,
      hwp::Closing,
  };
  // Computed once and passed by reference to every element; it refers to settings, which lives for
  // the whole call.
  const hwp::Project project = hwp::ProjectOf(settings);
  TextOutput out;
  for (const hwp::Element section : kSections) section(out, project);
  return out.Text();
}

GeneratedFile HewProjectFile(const ProjectSettings& settings) {
  // ProjectOf is called again only for the path, which matches the one HewProjectText derives from
  // the same settings; the text is handed over with TextEncoding::Cp932.
  return {hwp::ProjectOf(settings).filePath, HewProjectText(settings), TextEncoding::Cp932};
}

}  // namespace tessel
