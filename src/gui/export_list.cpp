#include "gui/export_list.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>

#include "app/status_line.h"
#include "gui/gbk_qstring.h"
#include "tableio/items_csv.h"

namespace quorvane {
namespace {

using namespace Qt::StringLiterals;

// Replaces the file only once every byte is written, so a failed export never leaves a cut-off
// list where a good one was.
bool WriteFile(const QString& path, const std::string& bytes) {
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
             static_cast<qint64>(bytes.size()) &&
         file.commit();
}

}  // namespace

void ExportList(MainWindow& window, Session& context) {
  const QString path = QFileDialog::getSaveFileName(
      &window, u"导出列表"_s, QDir::home().filePath(u"宝贝列表.csv"_s), u"CSV 文件 (*.csv)"_s);
  if (path.isEmpty()) {
    return;
  }
  // The dialog ran an event loop of its own, in which anything may have happened: from here on
  // the window is reached only through the adapter, which stands its going, and the list is
  // read as it stands now.
  const std::vector<Item> items = context.items.Snapshot();
  const QString shown = QDir::toNativeSeparators(path);
  if (WriteFile(path, ItemsCsv(items))) {
    StatusLine(context.window,
               ToGbk(u"已导出：%1 (%2个宝贝)"_s.arg(shown, QString::number(items.size()))));
  } else {
    StatusLine(context.window, ToGbk(u"导出失败："_s + shown));
  }
}

}  // namespace quorvane
