/*
 * Implements the main dialog. The constructor binds IDOK, IDCANCEL, the browse and detail buttons
 * and Ctrl+Shift+P to handlers. Initialize fills `settings` in order: start values, then the SDK
 * environment from the registry, then the settings file, and only then builds the sheet and shows
 * the record. Every handler first collects the check boxes into `settings` through ExchangeValues.
 * The edits are read directly and reach the record only where a handler copies them. The sheet's
 * library page reaches the same record through the SheetOwner overrides at the end.
 */
#include "window/MainDialog.h"

#include <QKeySequence>
#include <QShortcut>
#include <utility>

#include "dialogs/Resources.h"
#include "generation/GenerationRun.h"
#include "generation/RunPreview.h"
#include "model/LibraryLists.h"
#include "model/SdkEnvironment.h"
#include "model/SettingsFile.h"
#include "res/ResourceIds.h"
#include "ui/DetailSettingsDialog.h"
#include "window/AboutDialog.h"
#include "window/PreviewDialog.h"

namespace tessel {

using dialogs::DataExchange;
using dialogs::Exchange;

namespace {

// The edit where the user mends what a run refused; 0 for none.
int EditOf(FocusTarget focus) {
  // FocusTarget::None gives 0, which RunGeneration takes as "move no focus".
  switch (focus) {
    case FocusTarget::OutputFolder:
      return res::kOutputDirEdit;
    case FocusTarget::ProjectName:
      return res::kProjectNameEdit;
    case FocusTarget::None:
      break;
  }
  return 0;
}

}  // namespace

MainDialog::MainDialog(const Services& services, dialogs::DialogHost& host, QWidget* parent)
    : Dialog(dialogs::DialogResource(res::kMainDialog), host, parent),
      sheet(*this, host),
      services_(services),
      prompt_(host, this),
      icon_(dialogs::LoadIconResource(res::kProgramIcon)) {
  OnCommand(dialogs::IDOK, [this] { RunGeneration(); });
  OnCommand(dialogs::IDCANCEL, [this] { CloseMainDialog(); });
  OnCommand(res::kBrowseButton, [this] { BrowseOutputDir(); });
  OnCommand(res::kDetailButton, [this] { OpenDetailSettings(); });
  // Parented to the dialog, which owns and deletes it; with Qt's default window context it fires
  // while this dialog's window is active.
  auto* preview = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+P")), this);
  connect(preview, &QShortcut::activated, this, [this] { OpenPreview(); });
}

// Only the check boxes go through the exchange; their int fields hold 0 or 1, which CollectInputs
// and CloseMainDialog compare against.
void MainDialog::ExchangeValues(DataExchange& dx) {
  dx.Check(res::kProjectVcCheck, settings.projectVc);
  dx.Check(res::kProjectHewCheck, settings.projectHew);
  dx.Check(res::kProjectCmakeCheck, settings.projectCmake);
  dx.Check(res::kCreateSlnCheck, settings.createSln);
  dx.Check(res::kSaveOnExitCheck, settings.saveOnExit);
}

bool MainDialog::Initialize() {
  // The controls exist; the base shows the check boxes, all clear at this point.
  Dialog::Initialize();

  // An empty About string leaves out the About item, while the preview item is always appended
  // after the separator.
  const std::string aboutText = dialogs::LoadStringResource(res::kAboutMenuText);
  AppendMenuSeparator();
  AppendMenuItem(res::kPreviewCommand, kPreviewMenuText);
  if (!aboutText.empty()) AppendMenuItem(res::kAboutCommand, aboutText);
  setWindowIcon(icon_);

  // The settings file is read last, so where it sets a field it wins over these start values (the
  // test with a settings file shows this for the name, directory and two check boxes).
  SetStartValues(settings);

  // On failure the settings file is never read, the edits are never filled and the sheet is never
  // created; true leaves the initial focus to the base.
  if (!ReadSdkEnvironment(settings, services_.registry)) {
    prompt_.Show(kSdkReadFailedMessage, MessageKind::Error);
    // The check boxes were never shown from the record, so res::kSaveOnExitCheck is clear
    // and the close neither asks nor saves: the settings file is not touched.
    closingOnError = true;
    // Posted, not run here, so the close happens after opening has finished; CloseMainDialog then
    // collects a clear save check box and, with closingOnError set, neither asks nor saves.
    PostCommand(dialogs::IDCANCEL);
    return true;
  }
  // A settings file that is there but cannot be used: said, and the start goes on with the
  // defaults (the close will not replace that file).
  const SettingsLoad load = LoadSettings(settings, services_.files);
  // An empty note means the file was absent or used; only a non-empty one is shown, as
  // information, and the start goes on.
  if (const std::string note = SettingsIgnoredNote(settings, load); !note.empty()) {
    prompt_.Show(note, MessageKind::Information);
  }

  SetItemText(res::kOutputDirEdit, settings.outputDir);
  SetItemText(res::kProjectNameEdit, settings.projectName);
  // Selecting before focusing means the user can overwrite the whole name at once; the false
  // returned at the end keeps this focus.
  SelectAllText(res::kProjectNameEdit);
  FocusItem(res::kProjectNameEdit);

  // The working copy starts equal to the record's options; a run takes it back into the record.
  WorkingOptions() = settings.options;
  // The library page reads the record now; the source page when its tab is first chosen.
  sheet.Create(this);
  sheet.PlaceInFrame(*this);

  // Until this line the check boxes are clear; this is the first time they show the record.
  UpdateData(Exchange::Show);
  return false;  // the focus stays on the project name
}

// About and preview are handled here with this dialog as parent; any other command goes to the
// base's window menu.
void MainDialog::OnWindowMenuCommand(int command) {
  if (command == res::kAboutCommand) {
    AboutDialog about(*this);
    about.DoModal();
    return;
  }
  if (command == res::kPreviewCommand) {
    OpenPreview();
    return;
  }
  Dialog::OnWindowMenuCommand(command);
}

// Collecting first makes the record's check box fields current. Each 0/1 field becomes a bool by
// comparison with 1. The two edits are copied into the inputs but not into the record, so the
// record changes only if the run takes them.
GenerationInputs MainDialog::CollectInputs() {
  UpdateData(Exchange::Collect);
  GenerationInputs inputs;
  inputs.projectVc = settings.projectVc == 1;
  inputs.projectHew = settings.projectHew == 1;
  inputs.createSln = settings.createSln == 1;
  inputs.projectCmake = settings.projectCmake == 1;
  inputs.saveOnExit = settings.saveOnExit == 1;
  inputs.outputDirText = ItemText(res::kOutputDirEdit);
  inputs.projectNameText = ItemText(res::kProjectNameEdit);
  inputs.workingOptions = WorkingOptions();
  return inputs;
}

// The caller owns the returned dialog; OpenPreview shows it modally and destroys it when exec
// returns.
std::unique_ptr<PreviewDialog> MainDialog::MakePreview() {
  // The settings are copied: the preview changes nothing of the record.
  return std::make_unique<PreviewDialog>(PreviewGeneration(settings, CollectInputs(), services_),
                                         this);
}

void MainDialog::OpenPreview() { MakePreview()->exec(); }

// Qualified with tessel:: so that the free function runs, not this member again.
void MainDialog::RunGeneration() {
  const GenerationInputs inputs = CollectInputs();
  const GenerationResult result = tessel::RunGeneration(settings, inputs, services_, prompt_);
  // A stop for an empty or invalid name moves the focus and selects the text; a completed run
  // leaves the focus alone.
  if (const int edit = EditOf(result.focus); edit != 0) {
    SelectAllText(edit);
    FocusItem(edit);
  }
}

void MainDialog::BrowseOutputDir() {
  // The check boxes are taken before the folder dialog opens, and the typed directory goes into
  // the record even if the browse is cancelled. A chosen folder reaches only the edit, so the
  // close saves the typed text, as the output directory test traces case by case.
  UpdateData(Exchange::Collect);
  settings.outputDir = ItemText(res::kOutputDirEdit);
  const auto chosen =
      Host().BrowseForFolder(this, "出力ディレクトリを選択してください。", settings.outputDir);
  if (chosen) SetItemText(res::kOutputDirEdit, *chosen);
}

void MainDialog::OpenDetailSettings() {
  UpdateData(Exchange::Collect);
  // The seven lists, as the record and the detail dialog name them.
  using List = std::pair<std::string ProjectSettings::*, std::string DetailSettingsDialog::*>;
  static constexpr List kLists[] = {
      {&ProjectSettings::vcInclude, &DetailSettingsDialog::vcInclude},
      {&ProjectSettings::vcDefine, &DetailSettingsDialog::vcDefine},
      {&ProjectSettings::vcLibrary, &DetailSettingsDialog::vcLibrary},
      {&ProjectSettings::shInclude, &DetailSettingsDialog::shInclude},
      {&ProjectSettings::shDefine, &DetailSettingsDialog::shDefine},
      {&ProjectSettings::shLibrary, &DetailSettingsDialog::shLibrary},
      {&ProjectSettings::shSection, &DetailSettingsDialog::shSection},
  };
  DetailSettingsDialog detail(Host(), this);
  for (const auto& [record, copy] : kLists) detail.*copy = settings.*record;
  // Any ending other than IDOK leaves the record's lists as they were.
  if (detail.DoModal() != dialogs::IDOK) return;
  for (const auto& [record, copy] : kLists) settings.*record = detail.*copy;
  // useNetLib is recomputed from the lists for every product; useUsbLib only for a "Qx530"
  // product, and otherwise keeps its value.
  settings.useNetLib = HasNetworkLibrary(settings) ? 1 : 0;
  if (IsQx530Product(settings.productName)) settings.useUsbLib = HasUsbLibrary(settings) ? 1 : 0;
  // Shows the check boxes again from the record; they were collected at the top, so the user's
  // clicks survive.
  UpdateData(Exchange::Show);
}

void MainDialog::CloseMainDialog() {
  UpdateData(Exchange::Collect);
  // Three outcomes: a checked box saves without asking; a clear box asks unless the start failed;
  // a failed start with a clear box neither asks nor saves.
  bool save = settings.saveOnExit == 1;
  if (settings.saveOnExit == 0 && !closingOnError) {
    save = prompt_.Show("プロジェクトの設定を保存しますか？", MessageKind::QuestionYesNo) ==
           MessageAnswer::Yes;
  }
  if (save) {
    // The save can be refused, for example over a file this start did not read completely or for a
    // character code page 932 lacks. The message is then the heading, a newline and the reason,
    // and the close goes on.
    const FileStatus status = SaveSettings(settings, services_.files);
    if (!status) {
      prompt_.Show(std::string(kSettingsSaveFailedMessage) + "\n" + FailureReason(status),
                   MessageKind::Error);
    }
  }
  // Reached after every path, including a failed save, so the program always ends here.
  EndDialog(dialogs::IDCANCEL);
}

// The library page calls these through SheetOwner; each change goes straight into the record's
// lists.
void MainDialog::SetBoardSystem(int boardSystem) { tessel::SetBoardSystem(settings, boardSystem); }

void MainDialog::SetOnboardLibraries(int useNetLib, int useUsbLib) {
  tessel::SetOnboardLibraries(settings, useNetLib, useUsbLib);
}

}  // namespace tessel
