#include "window/MainDialog.h"

#include <QKeySequence>
#include <QShortcut>
#include <utility>

#include "dialogs/Resources.h"
#include "generation/GenerationRun.h"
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

static_assert(res::kProjectNameEdit == kProjectNameEdit && res::kOutputDirEdit == kOutputDirEdit,
              "the generation run names the main dialog's edits");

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
  auto* preview = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+P")), this);
  connect(preview, &QShortcut::activated, this, [this] { OpenPreview(); });
}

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

  const std::string aboutText = dialogs::LoadStringResource(res::kAboutMenuText);
  AppendMenuSeparator();
  AppendMenuItem(res::kPreviewCommand, kPreviewMenuText);
  if (!aboutText.empty()) AppendMenuItem(res::kAboutCommand, aboutText);
  setWindowIcon(icon_);

  SetStartValues(settings);

  if (ReadSdkEnvironment(settings, services_.registry) != 0) {
    prompt_.Show(kSdkReadFailedMessage, MessageKind::Error);
    // The check boxes were never shown from the record, so res::kSaveOnExitCheck is clear and the
    // close neither asks nor saves: the settings file is not touched.
    settings.closingOnError = 1;
    PostCommand(dialogs::IDCANCEL);
    return true;
  }
  LoadSettings(settings, services_.files);

  SetItemText(kOutputDirEdit, settings.outputDir);
  SetItemText(kProjectNameEdit, settings.projectName);
  SelectAllText(kProjectNameEdit);
  FocusItem(kProjectNameEdit);

  WorkingOptions() = settings.options;
  // The library page reads the record now; the source page when its tab is first chosen.
  sheet.Create(this);
  sheet.PlaceInFrame(*this);

  UpdateData(Exchange::Show);
  return false;  // the focus stays on the project name
}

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

GenerationInputs MainDialog::CollectInputs() {
  UpdateData(Exchange::Collect);
  GenerationInputs inputs;
  inputs.projectVc = settings.projectVc;
  inputs.projectHew = settings.projectHew;
  inputs.createSln = settings.createSln;
  inputs.projectCmake = settings.projectCmake;
  inputs.saveOnExit = settings.saveOnExit;
  inputs.outputDirText = ItemText(kOutputDirEdit);
  inputs.projectNameText = ItemText(kProjectNameEdit);
  inputs.workingOptions = WorkingOptions();
  return inputs;
}

std::unique_ptr<PreviewDialog> MainDialog::MakePreview() {
  // The settings are copied: the preview changes nothing of the record.
  return std::make_unique<PreviewDialog>(PreviewGeneration(settings, CollectInputs(), services_),
                                         this);
}

void MainDialog::OpenPreview() { MakePreview()->exec(); }

void MainDialog::RunGeneration() {
  const GenerationInputs inputs = CollectInputs();
  const GenerationResult result = tessel::RunGeneration(settings, inputs, services_, prompt_);
  if (result.focusControl != 0) {
    SelectAllText(result.focusControl);
    FocusItem(result.focusControl);
  }
}

void MainDialog::BrowseOutputDir() {
  UpdateData(Exchange::Collect);
  settings.outputDir = ItemText(kOutputDirEdit);
  const auto chosen =
      Host().BrowseForFolder(this, "出力ディレクトリを選択してください。", settings.outputDir);
  if (chosen) SetItemText(kOutputDirEdit, *chosen);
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
  if (detail.DoModal() != dialogs::IDOK) return;
  for (const auto& [record, copy] : kLists) settings.*record = detail.*copy;
  settings.useNetLib = HasNetworkLibrary(settings) ? 1 : 0;
  if (IsQx530Product(settings.productName)) settings.useUsbLib = HasUsbLibrary(settings) ? 1 : 0;
  UpdateData(Exchange::Show);
}

void MainDialog::CloseMainDialog() {
  UpdateData(Exchange::Collect);
  bool save = settings.saveOnExit == 1;
  if (settings.saveOnExit == 0 && settings.closingOnError == 0) {
    save = prompt_.Show("プロジェクトの設定を保存しますか？", MessageKind::QuestionYesNo) ==
           MessageAnswer::Yes;
  }
  if (save) {
    const FileStatus status = SaveSettings(settings, services_.files);
    if (!status) {
      prompt_.Show(std::string(kSettingsSaveFailedMessage) + "\n" + status.error,
                   MessageKind::Error);
    }
  }
  EndDialog(dialogs::IDCANCEL);
}

void MainDialog::SetBoardSystem(int boardSystem) { tessel::SetBoardSystem(settings, boardSystem); }

void MainDialog::SetOnboardLibraries(int useNetLib, int useUsbLib) {
  tessel::SetOnboardLibraries(settings, useNetLib, useUsbLib);
}

}  // namespace tessel
