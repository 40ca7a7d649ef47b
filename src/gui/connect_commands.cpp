#include "gui/connect_commands.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <utility>

#include "app/query_run_start.h"
#include "app/selected_row_queries.h"
#include "app/session_actions.h"
#include "app/session_login.h"
#include "app/start_listing.h"
#include "app/status_line.h"
#include "app/window_listing_progress.h"
#include "check/tick_demoted_rows.h"
#include "gui/checked_login.h"
#include "gui/export_list.h"
#include "gui/gbk_qstring.h"
#include "gui/item_table_model.h"
#include "gui/link_label.h"
#include "gui/web_login_link.h"
#include "text/gbk_codec.h"
#include "texts/failure_text.h"
#include "texts/run_texts.h"

namespace quorvane {
namespace {

using Command = void (*)(Session&);

// A button's or label's command runs within the click's own handling; it waits for no reply
// there (its requests are a worker's), so the click's handling ends at once.
template <typename Sender, typename Signal>
void Bind(MainWindow& window, Sender* sender, Signal signal, Session& context, Command command) {
  QObject::connect(sender, signal, &window, [&context, command] { command(context); });
}

// A popup entry's command (and the export, which Ctrl+E also chooses) runs once the menu has
// finished with the click that chose it. The export's file dialog runs events while it is open,
// and the seller may open the menu and choose again meanwhile: run within the menu's handling of
// the first click, that would run the menu's code again while it is still under way.
template <typename Run>
void BindEntry(MainWindow& window, QAction* entry, Run run) {
  QObject::connect(entry, &QAction::triggered, &window, std::move(run), Qt::QueuedConnection);
}

// 单个查询's verdict in the status line: "<title>：状态正常 第2页第5位".
void SayVerdict(Session& context, const Item& item, const Verdict& verdict) {
  StatusLine(context.window, item.title + Utf8ToGbk(SingleVerdictText(verdict)));
}

// 开始获取 with the address and the source as the window shows them at the click.
void StartWindowListing(MainWindow& window, Session& context,
                        const std::shared_ptr<WindowListingProgress>& progress) {
  const MainWindow::Controls& c = window.controls();
  StartListing(context, {ToGbk(c.shop_address->text()), c.shop_source->isChecked()}, progress);
}

}  // namespace

void ConnectCommands(MainWindow& window, Session& context, DeleteQuestion& question) {
  window.Model().Watch(&context.items);
  const MainWindow::Controls& c = window.controls();
  QObject::connect(c.login, &QPushButton::clicked, &window,
                   [&window, &context] { StartCheckedLogin(window, context); });
  QObject::connect(c.clear_account, &LinkLabel::Clicked, &window, [&window, &context] {
    window.controls().user->clear();
    window.controls().password->clear();
    ClearRememberedAccount(context);
  });
  ConnectWebLoginLink(*c.web_login, context);
  const auto listing =
      std::make_shared<WindowListingProgress>(context.window, context.items, &ListingClosingLine);
  QObject::connect(c.listing, &QPushButton::clicked, &window,
                   [&window, &context, listing] { StartWindowListing(window, context, listing); });
  QObject::connect(&window, &MainWindow::ShopAddressEntered, &window,
                   [&window, &context, listing] { StartWindowListing(window, context, listing); });
  Bind(window, c.query_run, &QPushButton::clicked, context,
       [](Session& session) { StartQueryRun(session); });
  Bind(window, c.delist, &QPushButton::clicked, context, DelistTickedRows);
  QObject::connect(c.remove, &QPushButton::clicked, &window,
                   [&context, &question] { DeleteTickedRows(context, question); });
  Bind(window, c.tick_demoted, &LinkLabel::Clicked, context,
       [](Session& session) { TickDemotedRows(session.items); });

  BindEntry(window, c.query_row, [&window, &context] {
    QuerySelectedRow(context, window.SelectedRow(), [&context](const Item& item, const Verdict& v) {
      SayVerdict(context, item, v);
    });
  });
  BindEntry(window, c.delist_row,
            [&window, &context] { DelistSelectedRow(context, window.SelectedRow()); });
  BindEntry(window, c.delete_row, [&window, &context, &question] {
    DeleteSelectedRow(context, question, window.SelectedRow());
  });
  BindEntry(window, c.web_query,
            [&window, &context] { OpenSearchInBrowser(context, window.SelectedRow()); });
  BindEntry(window, c.export_list, [&window, &context] { ExportList(window, context); });

  QObject::connect(c.maker_link, &QLabel::linkActivated, &window,
                   [&context](const QString& address) {
                     if (context.window_controls != nullptr) {
                       context.window_controls->OpenInBrowser(ToGbk(address));
                     }
                   });
}

}  // namespace quorvane
