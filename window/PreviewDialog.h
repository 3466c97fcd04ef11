// The preview of a generation run: the planned tree with what the run will do with each
// file, and the selected file's text after the run and its difference from the file on
// disk. Read-only: it writes nothing and asks nothing.
//
// The texts are read as in a viewer: a caret that the arrows, Ctrl+Home/End and PgUp/PgDn
// move, selection and Ctrl+C, in the dialog font (a fixed-pitch face) with tabs every 4
// columns, the width the generated files are laid out for. The difference opens with its
// first hunk at the top and the caret on the first changed line. Ctrl+Tab and
// Ctrl+PageDown (with Shift, or PageUp, backwards) choose the text or the difference from
// any control, the tree included.
#pragma once

#include <QDialog>
#include <QString>
#include <string>

#include "generation/RunPreview.h"

class QPlainTextEdit;
class QTreeWidget;
class QTabWidget;

namespace tessel {

class PreviewDialog final : public QDialog {
 public:
  PreviewDialog(RunPreview preview, QWidget* parent = nullptr);

  // Selects the file at `path` (a Windows path as planned); false when it is not planned.
  bool SelectFile(const std::string& path);
  // The texts now shown: the file after the run (decoded, its line breaks kept), and its
  // difference from the disk.
  QString ContentText() const;
  QString DiffText() const;
  QTreeWidget* Tree() const { return tree_; }
  QTabWidget* Tabs() const { return tabs_; }
  QPlainTextEdit* ContentPane() const { return content_; }
  QPlainTextEdit* DiffPane() const { return diff_; }
  // The line of the difference that holds the first hunk's header, and its first changed
  // line; -1 without a difference.
  int FirstHunkLine() const { return firstHunk_; }
  int FirstChangedLine() const { return firstChange_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Show(int index);
  // Scrolls the difference to its first hunk and puts the caret on its first change.
  void ShowFirstChange();
  // Chooses the tab `step` places away, round the tabs and past disabled ones.
  void StepTabs(int step);

  RunPreview preview_;
  QTreeWidget* tree_;
  QTabWidget* tabs_;
  QPlainTextEdit* content_;
  QPlainTextEdit* diff_;
  QString contentText_;  // the decoded text, line breaks as in the file
  int firstHunk_ = -1;
  int firstChange_ = -1;
};

// A file's bytes as text, by the rule that tells the settings file's encodings apart:
// UTF-8 after a byte order mark, or when the bytes are valid UTF-8 holding a character from
// U+0800 up (the CMake project's files are UTF-8 without a mark), code page 932 otherwise.
QString DecodeProjectText(const std::string& bytes);

}  // namespace tessel
