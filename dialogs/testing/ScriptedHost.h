// The host of headless tests: each modal dialog is initialised, shown on the offscreen
// platform and handed to the next script of the test, which drives it by control id and
// ends it. Message boxes go to a UserPrompt (tests pass a ScriptedPrompt), the folder
// browser and pop-up menus answer from queues. No event loop runs: posted commands are
// delivered after the opening and after the script.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/DialogHost.h"
#include "platform/WinPath.h"

namespace tessel::dialogs {

class ScriptedHost final : public DialogHost {
 public:
  using Script = std::function<void(Dialog&)>;

  explicit ScriptedHost(UserPrompt& prompt) : prompt_(prompt) {}

  // The next modal dialog goes to `script`. A dialog that finds no script, or that its
  // script leaves open, is ended with kLeftOpen.
  void ExpectDialog(Script script) { scripts_.push_back(std::move(script)); }
  // The next folder browser returns `folder` (a Windows path; nullopt = Cancel). Without
  // an answer the browser is cancelled.
  void AnswerFolder(std::optional<std::string> folder) { folders_.push_back(std::move(folder)); }
  // The next file-open dialog returns `file` (a Windows path; nullopt = Cancel). Without
  // an answer the dialog is cancelled.
  void AnswerFile(std::optional<std::string> file) { files_.push_back(std::move(file)); }
  // Host paths (of dropped files) become Windows paths through `drives`; without a drive
  // map none has a Windows path.
  void UseDrives(DriveMap drives) { drives_ = std::move(drives); }
  // The next pop-up menu returns `command` (0: dismissed, also without an answer).
  void ChooseMenu(int command) { menuChoices_.push_back(command); }

  static constexpr int kLeftOpen = -1;

  struct Run {
    int layoutId;
    int endCode;
    friend bool operator==(const Run&, const Run&) = default;
  };
  struct FolderRequest {
    std::string title;
    std::string startFolder;
    friend bool operator==(const FolderRequest&, const FolderRequest&) = default;
  };

  // Every modal run in the order they ended, every folder browser, file-open dialog and
  // menu shown.
  std::vector<Run> runs;
  std::vector<FolderRequest> folderRequests;
  std::vector<FileOpenRequest> fileRequests;
  std::vector<std::vector<MenuItem>> menus;
  // Scripts not yet used.
  std::size_t PendingScripts() const { return scripts_.size(); }

  int RunModal(Dialog& dialog) override;
  void SchedulePosted(Dialog&) override {}
  MessageAnswer MessageBox(QWidget*, std::string_view text, MessageKind kind,
                           std::string_view details = {}) override {
    return prompt_.Show(text, kind, details);
  }
  std::optional<std::string> BrowseForFolder(QWidget* owner, std::string_view title,
                                             std::string_view startFolder) override;
  std::optional<std::string> OpenFileName(QWidget* owner, const FileOpenRequest& request) override;
  std::optional<std::string> ToWindowsPath(const std::filesystem::path& hostPath) override {
    return drives_ ? drives_->ToWindows(hostPath) : std::nullopt;
  }
  int PopupMenu(QWidget* owner, const std::vector<MenuItem>& items, QPoint globalPos) override;
  bool Wait(QWidget*, std::string_view text, const std::function<bool()>& attempt) override {
    return prompt_.Wait(text, attempt);
  }

 private:
  UserPrompt& prompt_;
  std::deque<Script> scripts_;
  std::deque<std::optional<std::string>> folders_;
  std::deque<std::optional<std::string>> files_;
  std::optional<DriveMap> drives_;
  std::deque<int> menuChoices_;
};

}  // namespace tessel::dialogs
