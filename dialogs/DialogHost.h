// Everything a dialog needs from outside itself: modal runs, message boxes, the folder
// browser and pop-up menus. The window uses QtDialogHost; tests use ScriptedHost, which
// hands each dialog to a test function instead of waiting for a user.
#pragma once

#include <QPoint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/UserPrompt.h"

class QWidget;

namespace tessel::dialogs {

class Dialog;

// One entry of a pop-up menu; command 0 is a separator.
struct MenuItem {
  int command = 0;
  std::string text;  // UTF-8, '&' marks the mnemonic
  bool IsSeparator() const { return command == 0; }
  friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

// What the file-open dialog is asked for.
struct FileOpenRequest {
  // Display texts and patterns in the form the Windows file dialogs take:
  // "text|pattern|text|pattern||", several patterns of one pair separated by ';'.
  std::string filter;
  // Added (after a '.') to a file name typed without an extension; empty: nothing added.
  std::string defaultExtension;
  // A name of a file that does not exist is taken once the user agrees to create it;
  // without this it is taken as it is.
  bool createPrompt = false;
  friend bool operator==(const FileOpenRequest&, const FileOpenRequest&) = default;
};

class DialogHost {
 public:
  virtual ~DialogHost() = default;

  // Initialises `dialog` (Dialog::Prepare), lets the user work with it until it ends
  // and returns its end code.
  virtual int RunModal(Dialog& dialog) = 0;

  // `dialog` has posted commands (Dialog::PostCommand): deliver them once the event that
  // is being handled now has ended.
  virtual void SchedulePosted(Dialog& dialog) = 0;

  // A message box over `owner`, captioned with the application's title.
  // `details` (empty: none) goes to the box's details area.
  virtual MessageAnswer MessageBox(QWidget* owner, std::string_view text, MessageKind kind,
                                   std::string_view details = {}) = 0;

  // The folder browser over `owner`: folders only, starting at the Windows path
  // `startFolder`. Returns the chosen folder as a Windows path, nullopt when cancelled.
  virtual std::optional<std::string> BrowseForFolder(QWidget* owner, std::string_view title,
                                                     std::string_view startFolder) = 0;

  // The file-open dialog over `owner`: one file at a time. Returns the chosen file as a
  // Windows path, nullopt when cancelled.
  virtual std::optional<std::string> OpenFileName(QWidget* owner,
                                                  const FileOpenRequest& request) = 0;

  // The Windows path of a host file or folder (dropped files arrive as host paths);
  // nullopt when no drive of the prefix reaches it.
  virtual std::optional<std::string> ToWindowsPath(const std::filesystem::path& hostPath) = 0;

  // Pops up `items` at `globalPos`; returns the chosen command, 0 when none was chosen.
  virtual int PopupMenu(QWidget* owner, const std::vector<MenuItem>& items, QPoint globalPos) = 0;

  // Waits for a lock another program holds (UserPrompt::Wait): says `text` in a modeless
  // note over `owner` with a cancel button and calls `attempt` on a timer. Returns true
  // once `attempt` did, false when the user cancelled.
  virtual bool Wait(QWidget* owner, std::string_view text,
                    const std::function<bool()>& attempt) = 0;
};

// Message boxes of the core (UserPrompt) shown through a host over one owner window.
class HostPrompt final : public UserPrompt {
 public:
  HostPrompt(DialogHost& host, QWidget* owner) : host_(host), owner_(owner) {}
  MessageAnswer Show(std::string_view text, MessageKind kind,
                     std::string_view details = {}) override {
    return host_.MessageBox(owner_, text, kind, details);
  }
  bool Wait(std::string_view text, const std::function<bool()>& attempt) override {
    return host_.Wait(owner_, text, attempt);
  }

 private:
  DialogHost& host_;
  QWidget* owner_;
};

}  // namespace tessel::dialogs
