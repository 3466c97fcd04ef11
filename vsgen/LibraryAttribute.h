// The linker's library attributes of a Visual Studio project, made from the host-side
// library list.
#pragma once

#include <string>
#include <string_view>

namespace tessel {

enum class LibraryAttributeMode {
  Names = 0,        // AdditionalDependencies: the file names, joined by a space
  Directories = 1,  // AdditionalLibraryDirectories: the folders, joined by ';'
};

// The value of one linker attribute (without its quotes) for the ';'-separated library
// list `list`. Each non-empty entry contributes the text after its last backslash (names)
// or before it (directories); an entry without a backslash stands for itself in both
// modes. A contribution equal to an earlier one, ignoring ASCII case, is dropped. An empty
// list gives an empty value.
std::string BuildLibraryAttribute(std::string_view list, LibraryAttributeMode mode);

}  // namespace tessel
