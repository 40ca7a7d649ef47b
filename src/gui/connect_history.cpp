#include "gui/connect_history.h"

#include <QAction>
#include <QLineEdit>
#include <optional>

#include "gui/gbk_qstring.h"
#include "gui/history_dialog.h"
#include "gui/item_table_model.h"
#include "gui/main_window.h"
#include "gui/window_history.h"
#include "items/item_list.h"

namespace quorvane {

void ConnectHistory(MainWindow& window, WindowHistory& history, const ItemList& items) {
  window.Model().SetHistory(history.store.get());
  QObject::connect(
      window.controls().history, &QAction::triggered, &window,
      [&window, &history, &items] {
        const std::optional<Item> item = items.At(window.SelectedRow());
        if (!item) {
          return;
        }
        auto* dialog = new HistoryDialog(history, item->market_number, item->title,
                                         ToGbk(window.controls().shop_address->text()), &window);
        dialog->show();
      },
      Qt::QueuedConnection);
}

}  // namespace quorvane
