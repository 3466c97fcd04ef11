#include "window/PreviewDialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "dialogs/DialogUnits.h"
#include "generation/RunReport.h"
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
  setFont(dialogs::ProgramFont());
  auto* layout = new QVBoxLayout(this);
  auto* splitter = new QSplitter(this);
  tree_ = new QTreeWidget(splitter);
  tree_->setColumnCount(2);
  tree_->setHeaderLabels({QString::fromUtf8("ファイル"), QString::fromUtf8("作成時の処理")});
  tree_->setAccessibleName(QString::fromUtf8("作成されるファイル"));
  tabs_ = new QTabWidget(splitter);
  tabs_->setAccessibleName(QString::fromUtf8("表示"));
  content_ = new QPlainTextEdit(tabs_);
  diff_ = new QPlainTextEdit(tabs_);
  for (QPlainTextEdit* edit : {content_, diff_}) {
    // Read-only, yet read as in a viewer: a caret that the keys move, and selection.
    edit->setReadOnly(true);
    edit->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setTabStopDistance(4 * edit->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
  }
  content_->setAccessibleName(QString::fromUtf8("内容"));
  diff_->setAccessibleName(QString::fromUtf8("差分"));
  tabs_->addTab(content_, QString::fromUtf8("内容"));
  tabs_->addTab(diff_, QString::fromUtf8("差分"));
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
  // Both columns as wide as their longest text, and the tree as wide as both: an action
  // is never cut ("競合（新しい内容を .new に書き出し）").
  QHeaderView* header = tree_->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  const int treeWidth = header->length() + 2 * tree_->frameWidth() +
                        tree_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  tree_->setMinimumWidth(treeWidth);
  splitter->setChildrenCollapsible(false);
  // Room for the 100 columns of the generated files' longest lines, and 44 of them.
  const int textWidth = 100 * content_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
  splitter->setSizes({treeWidth, textWidth});
  splitter->setStretchFactor(1, 1);
  QSize size(treeWidth + textWidth, 44 * fontMetrics().height());
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  }
  resize(size);

  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    const QVariant index = item ? item->data(0, Qt::UserRole) : QVariant();
    if (index.isValid()) Show(index.toInt());
  });
  // The tabs' own keys, from the tree too (a tab widget takes them only from inside).
  const std::pair<QKeySequence, int> steps[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
      {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
      {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
  for (const auto& [keys, step] : steps) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, [this, step = step] { StepTabs(step); });
  }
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

void PreviewDialog::StepTabs(int step) {
  const int count = tabs_->count();
  for (int n = 1; n < count; ++n) {
    const int index = ((tabs_->currentIndex() + step * n) % count + count) % count;
    if (!tabs_->isTabEnabled(index)) continue;
    tabs_->setCurrentIndex(index);
    return;
  }
}

void PreviewDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  setAttribute(Qt::WA_KeyboardFocusChange);  // the focus is drawn from the start
  // The panes have their size only now: the first change is brought to the top again.
  ShowFirstChange();
}

void PreviewDialog::ShowFirstChange() {
  if (firstChange_ < 0) return;
  QTextCursor caret(diff_->document()->findBlockByNumber(firstChange_));
  diff_->setTextCursor(caret);
  // Without line wrapping the scroll bar counts lines: the hunk's header goes to the top.
  diff_->verticalScrollBar()->setValue(firstHunk_);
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
  firstHunk_ = -1;
  firstChange_ = -1;
  int lineNumber = 0;
  for (const DiffLine& line : lines) {
    if (line.kind == '@' && firstHunk_ < 0) firstHunk_ = lineNumber;
    if ((line.kind == '+' || line.kind == '-') && firstChange_ < 0) firstChange_ = lineNumber;
    ++lineNumber;
    QTextCharFormat format;
    if (line.kind == '+') format.setBackground(QColor(0xDD, 0xFF, 0xDD));
    if (line.kind == '-') format.setBackground(QColor(0xFF, 0xDD, 0xDD));
    if (line.kind == '@') format.setForeground(QColor(0x55, 0x55, 0xAA));
    const bool marked = line.kind != '@' && line.kind != '!';
    const std::string text = marked ? std::string(1, line.kind) + line.text : line.text;
    if (lineNumber > 1) cursor.insertBlock();
    cursor.insertText(FromUtf8(text), format);
  }
  tabs_->setTabEnabled(1, !lines.empty());
  if (firstHunk_ < 0) firstHunk_ = firstChange_;
  ShowFirstChange();
}

QString PreviewDialog::ContentText() const { return contentText_; }
QString PreviewDialog::DiffText() const { return diff_->toPlainText(); }

}  // namespace tessel
