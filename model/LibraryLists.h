// The library page's choices live in the record's lists: the remote-command interface
// (boardSystem) picks the host library and the define MULTI_BOARD_CONFIG, and the on-board
// network and USB libraries are entries of shLibrary. SetBoardSystem and
// SetOnboardLibraries store a choice and rewrite the lists at once. The user may edit the
// same lists by hand in the detail dialog, so both work by searching the lists, not by
// remembering what they added.
#pragma once

#include <string>
#include <string_view>

#include "model/ProjectSettings.h"

namespace tessel {

// Stores `boardSystem` (0: without device ID, 1: with it). Not 0: "qx500sgl.lib" becomes
// "qx500mul.lib" in vcLibrary and MULTI_BOARD_CONFIG is added to vcDefine and shDefine
// unless they already contain it. 0: the reverse, cutting every MULTI_BOARD_CONFIG out of
// both define lists.
void SetBoardSystem(ProjectSettings& settings, int boardSystem);

// Stores the two check boxes (1 = on) and adds or removes the product's network library
// and, for "Qx530" only, the USB library in shLibrary. A library already listed is not
// added again; removing takes the first entry that contains the file name.
void SetOnboardLibraries(ProjectSettings& settings, int useNetLib, int useUsbLib);

// Whether shLibrary contains the product's network library ("netstk2.lib" for "Qx530",
// "netstk3.lib" otherwise), and, for "Qx530" only, "busio2.lib". Plain substring searches.
bool HasNetworkLibrary(const ProjectSettings& settings);
bool HasUsbLibrary(const ProjectSettings& settings);

// The primitives on one ';'-separated list string. Every search is a plain substring
// search of the whole string (on UTF-8, a match never starts inside a character).

// Whether `name` occurs anywhere in `list`.
bool ListContains(std::string_view list, std::string_view name);
// Appends `entry`, with a ';' before it when the list is not empty.
void ListAppend(std::string& list, std::string_view entry);
// Replaces every occurrence of `from` by `to`, left to right, without overlaps, in one pass.
void ListReplaceAll(std::string& list, std::string_view from, std::string_view to);
// Turns ";;" into ";" (one pass), then drops one leading and one trailing ';'.
void ListTidy(std::string& list);
// Deletes the first entry containing `name`: from the last ';' before the end of the match
// (or from the start) to the end of the match, then tidies. No match: nothing changes.
void ListRemoveEntryContaining(std::string& list, std::string_view name);

}  // namespace tessel
