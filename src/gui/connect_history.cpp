#include "gui/connect_history.h"

#include <QAction>
#include <QLineEdit>

#include "app/item_table.h"
#include "gui/gbk_qstring.h"
#include "gui/history_dialog.h"
#include "gui/item_table_model.h"
#include "gui/main_window.h"
#include "net/item_number.h"

namespace quorvane {

void ConnectHistory(MainWindow& window, WindowHistory& history) {
  QObject::connect(
      window.controls().history, &QAction::triggered, &window,
      [&window, &history] {
        const int row = window.SelectedRow();
        if (row == -1) {
          return;
        }
        const std::string link = window.Model().GetCell(row, kColumnLink);
        auto* dialog = new HistoryDialog(history, std::string(ItemNumber(link)),
                                         window.Model().GetCell(row, kColumnTitle),
                                         ToGbk(window.controls().shop_address->text()), &window);
        dialog->show();
      },
      Qt::QueuedConnection);
}

}  // namespace quorvane
