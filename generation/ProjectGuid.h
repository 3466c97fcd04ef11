// The project's GUID: the text the Visual Studio files carry, and how a run keeps the
// GUID of an existing project or makes one for a new project.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/ProjectSettings.h"
#include "platform/FileSystem.h"
#include "platform/Uuid.h"

namespace tessel {

// The braced upper-case text of a UUID: {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
std::string FormatGuid(const Uuid& uuid);
// The UUID of a braced GUID text in that form (either case); nullopt when it is not one.
std::optional<Uuid> ParseGuid(std::string_view text);
// The GUID a project gets when the system gives no unique one.
inline constexpr const char* kFallbackGuidText = "{410039E5-3BD1-486D-88A0-71C3D920748A}";

// The ProjectGUID of a Visual Studio project file's bytes ("{...}" as written there);
// nullopt when it has none of the GUID's form.
std::optional<std::string> GuidInVcProject(std::string_view bytes);

// Sets the record's projectGuid and projectGuidText. An existing project keeps its GUID,
// so that its solution, version control and Visual Studio still see the same project:
// `recordedGuid` (the project record's), else the one in a project file of the project
// (where this run writes it first, then where other project kinds put it); a new project
// gets a new one from `uuids`. The record's vcProjectDir must be laid out already.
void KeepOrMakeProjectGuid(ProjectSettings& settings, const std::string& projectRoot,
                           const std::string& recordedGuid, const FileSystem& files,
                           UuidSource& uuids);

}  // namespace tessel
