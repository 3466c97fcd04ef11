#include "window/PreviewDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "generation/TextDiff.h"
#include "model/SettingsFile.h"
#include "platform/Codepage.h"

namespace tessel {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), text.size()); }

// What the file holds once the run is over (a conflict: what goes to its .new).
const std::string& TextAfter(const PlannedFile& f) {
  static const std::string kNone;
  if (f.plan.action == FileAction::Unchanged) return f.onDisk.bytes ? *f.onDisk.bytes : kNone;
  return f.plan.text;
}

}  // namespace

QString DecodeProjectText(const std::string& bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return FromUtf8(bytes.substr(3));
  if (DetectSettingsEncoding(bytes) == SettingsEncoding::Utf8) return FromUtf8(bytes);
  return FromUtf8(Cp932ToUtf8(bytes));
}

PreviewDialog::PreviewDialog(RunPreview preview, QWidget* parent)
    : QDialog(parent), preview_(std::move(preview)) {
  setWindowTitle(QString::fromUtf8("プレビュー"));
  resize(900, 560);
  auto* layout = new QVBoxLayout(this);
  auto* splitter = new QSplitter(this);
  tree_ = new QTreeWidget(splitter);
  tree_->setColumnCount(2);
  tree_->setHeaderLabels({QString::fromUtf8("ファイル"), QString::fromUtf8("作成時の処理")});
  tabs_ = new QTabWidget(splitter);
  content_ = new QTextEdit(tabs_);
  diff_ = new QTextEdit(tabs_);
  for (QTextEdit* edit : {content_, diff_}) {
    edit->setReadOnly(true);
    edit->setLineWrapMode(QTextEdit::NoWrap);
    edit->setFont(QFont(QStringLiteral("Monospace")));
  }
  tabs_->addTab(content_, QString::fromUtf8("内容"));
  tabs_->addTab(diff_, QString::fromUtf8("差分"));
  splitter->setStretchFactor(1, 2);
  if (!preview_.stop.empty()) layout->addWidget(new QLabel(FromUtf8(preview_.stop), this));
  layout->addWidget(splitter);

  // The tree below the project root, folders first made as the paths need them.
  auto* root = new QTreeWidgetItem(tree_, {FromUtf8(preview_.projectRoot)});
  std::map<std::string, QTreeWidgetItem*> folders;
  for (int i = 0; i < static_cast<int>(preview_.files.size()); ++i) {
    const PlannedFile& f = preview_.files[i];
    std::string rest = f.path.starts_with(preview_.projectRoot + "\\")
                           ? f.path.substr(preview_.projectRoot.size() + 1)
                           : f.path;
    QTreeWidgetItem* parentItem = root;
    std::string folder;
    for (std::size_t cut; (cut = rest.find('\\')) != std::string::npos;) {
      folder += rest.substr(0, cut + 1);
      auto& item = folders[folder];
      if (!item) item = new QTreeWidgetItem(parentItem, {FromUtf8(rest.substr(0, cut))});
      parentItem = item;
      rest.erase(0, cut + 1);
    }
    auto* item = new QTreeWidgetItem(
        parentItem, {FromUtf8(rest), FromUtf8(std::string(ActionText(f.plan.action)))});
    item->setData(0, Qt::UserRole, i);
  }
  tree_->expandAll();
  tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    const QVariant index = item ? item->data(0, Qt::UserRole) : QVariant();
    if (index.isValid()) Show(index.toInt());
  });
  // It opens on what most needs a look: the first file merged or in conflict, on its
  // difference; otherwise the first file, on its text.
  const auto edited =
      std::find_if(preview_.files.begin(), preview_.files.end(), [](const PlannedFile& f) {
        return f.plan.action == FileAction::Merge || f.plan.action == FileAction::Conflict;
      });
  if (edited != preview_.files.end()) {
    SelectFile(edited->path);
    tabs_->setCurrentWidget(diff_);
  } else if (!preview_.files.empty()) {
    SelectFile(preview_.files.front().path);
  }
}

bool PreviewDialog::SelectFile(const std::string& path) {
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
    const QVariant index = (*it)->data(0, Qt::UserRole);
    if (index.isValid() && preview_.files[index.toInt()].path == path) {
      tree_->setCurrentItem(*it);
      Show(index.toInt());
      return true;
    }
  }
  return false;
}

void PreviewDialog::Show(int index) {
  const PlannedFile& f = preview_.files[index];
  contentText_ = DecodeProjectText(TextAfter(f));
  content_->setPlainText(contentText_);
  diff_->clear();
  // The difference from the file on disk: a new file's lines all added; a conflict's
  // lines that the user's text and the new text hold differently marked as changes.
  const std::vector<DiffLine> lines =
      UnifiedDiff(DecodeProjectText(f.onDisk.bytes.value_or("")).toStdString(),
                  DecodeProjectText(TextAfter(f)).toStdString());
  QTextCursor cursor(diff_->document());
  for (const DiffLine& line : lines) {
    QTextCharFormat format;
    if (line.kind == '+') format.setBackground(QColor(0xDD, 0xFF, 0xDD));
    if (line.kind == '-') format.setBackground(QColor(0xFF, 0xDD, 0xDD));
    if (line.kind == '@') format.setForeground(QColor(0x55, 0x55, 0xAA));
    const bool marked = line.kind != '@' && line.kind != '!';
    const std::string text = marked ? std::string(1, line.kind) + line.text : line.text;
    cursor.insertText(FromUtf8(text) + QLatin1Char('\n'), format);
  }
  tabs_->setTabEnabled(1, !lines.empty());
}

QString PreviewDialog::ContentText() const { return contentText_; }
QString PreviewDialog::DiffText() const { return diff_->toPlainText(); }

}  // namespace tessel
