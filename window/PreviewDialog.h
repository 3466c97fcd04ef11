// The preview of a generation run: the planned tree with what the run will do with each
// file, and the selected file's text after the run and its difference from the file on
// disk. Read-only: it writes nothing and asks nothing.
#pragma once

#include <QDialog>
#include <QString>
#include <string>

#include "generation/GenerationRun.h"

class QTextEdit;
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

 private:
  void Show(int index);

  RunPreview preview_;
  QTreeWidget* tree_;
  QTabWidget* tabs_;
  QTextEdit* content_;
  QTextEdit* diff_;
  QString contentText_;  // the decoded text, line breaks as in the file
};

// A file's bytes as text, by the rule that tells the settings file's encodings apart:
// UTF-8 after a byte order mark, or when the bytes are valid UTF-8 holding a character from
// U+0800 up (the CMake project's files are UTF-8 without a mark), code page 932 otherwise.
QString DecodeProjectText(const std::string& bytes);

}  // namespace tessel
