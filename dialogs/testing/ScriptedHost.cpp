/*
 * Answers every host request from queues the test filled beforehand and records each request, so a
 * test scripts the answers first and inspects `runs`, `folderRequests`, `fileRequests` and `menus`
 * afterwards. A modal run goes Prepare, show, posted commands, the next script, posted commands
 * again. A dialog still open at the end is closed with kLeftOpen before its run is recorded.
 */
#include "dialogs/testing/ScriptedHost.h"

#include "dialogs/Dialog.h"

namespace tessel::dialogs {

int ScriptedHost::RunModal(Dialog& dialog) {
  dialog.Prepare();
  // Prepare may already end the dialog; then it is not shown and, by the check below, no script is
  // taken from the queue.
  if (!dialog.Ended()) dialog.show();
  dialog.DeliverPosted();
  if (!dialog.Ended() && !scripts_.empty()) {
    const Script script = std::move(scripts_.front());
    scripts_.pop_front();
    script(dialog);
    // Commands the script posted are delivered before the run is judged ended or left open.
    dialog.DeliverPosted();
  }
  if (!dialog.Ended()) dialog.EndDialog(kLeftOpen);
  runs.push_back({dialog.Layout().id, dialog.EndCode()});
  return dialog.EndCode();
}

std::optional<std::string> ScriptedHost::BrowseForFolder(QWidget*, std::string_view title,
                                                         std::string_view startFolder) {
  folderRequests.push_back({std::string(title), std::string(startFolder)});
  if (folders_.empty()) return std::nullopt;
  auto answer = std::move(folders_.front());
  folders_.pop_front();
  return answer;
}

std::optional<std::string> ScriptedHost::OpenFileName(QWidget*, const FileOpenRequest& request) {
  fileRequests.push_back(request);
  if (files_.empty()) return std::nullopt;
  auto answer = std::move(files_.front());
  files_.pop_front();
  return answer;
}

int ScriptedHost::PopupMenu(QWidget*, const std::vector<MenuItem>& items, QPoint) {
  menus.push_back(items);
  if (menuChoices_.empty()) return 0;
  const int command = menuChoices_.front();
  menuChoices_.pop_front();
  return command;
}

}  // namespace tessel::dialogs
