// The main dialog (dialog 102): the output directory, the project name, the four check
// boxes of the project layout, the place of the settings sheet, and the buttons that run
// a generation, open the detail settings and close the program. It owns the settings
// record for the whole program run.
#pragma once

#include <QIcon>
#include <memory>
#include <string>

#include "dialogs/Dialog.h"
#include "model/ProjectSettings.h"
#include "platform/Services.h"
#include "ui/SettingsSheet.h"
#include "ui/SheetOwner.h"

namespace tessel {

struct GenerationInputs;
class PreviewDialog;

inline constexpr const char* kPreviewMenuText = "プレビュー(&P)...";

class MainDialog final : public dialogs::Dialog, public SheetOwner {
 public:
  MainDialog(const Services& services, dialogs::DialogHost& host, QWidget* parent = nullptr);

  // The settings record of the program run.
  ProjectSettings settings;

  // The settings sheet over res::kSheetFrame, created at the end of the opening.
  SettingsSheet sheet;

  // The source page's working copy of the template values: what the next generation
  // run takes into the record.
  SourceOptions& WorkingOptions() { return sheet.srcPage.workingOptions; }

  // Command 1: one generation run with what the dialog shows. After a stop for an empty
  // or invalid name, the edit concerned gets the focus with its text selected.
  void RunGeneration();
  // Window menu "プレビュー(&P)..." and Ctrl+Shift+P: what a run with the values now in
  // the dialogs would do, in a read-only dialog (MakePreview builds it, OpenPreview shows
  // it modally).
  std::unique_ptr<PreviewDialog> MakePreview();
  void OpenPreview();
  // res::kBrowseButton: lets the user pick the output directory into res::kOutputDirEdit.
  void BrowseOutputDir();
  // res::kDetailButton: the detail settings dialog on copies of the seven lists. After OK the
  // record takes them, and useNetLib (and for "Qx530" useUsbLib) follow shLibrary again;
  // the library page is not told.
  void OpenDetailSettings();
  // IDCANCEL (終了, Esc, the close box): saves the settings as res::kSaveOnExitCheck or the user
  // says, then ends the dialog and so the program.
  void CloseMainDialog();

  // The library page's choices, applied to the record's lists at once.
  const ProjectSettings& Record() const override { return settings; }
  void SetBoardSystem(int boardSystem) override;
  void SetOnboardLibraries(int useNetLib, int useUsbLib) override;

 protected:
  bool Initialize() override;
  // The four check boxes and their fields. The edits are read and written where needed.
  void ExchangeValues(dialogs::DataExchange& exchange) override;
  void OnWindowMenuCommand(int command) override;

 private:
  // What a run takes from the dialogs now (the edits, check boxes and source page).
  GenerationInputs CollectInputs();

  const Services& services_;
  dialogs::HostPrompt prompt_;
  QIcon icon_;
};

}  // namespace tessel
