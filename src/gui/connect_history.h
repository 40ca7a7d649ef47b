#pragma once

namespace quorvane {

class ItemList;
class MainWindow;
struct WindowHistory;

// 历史 in the popup menu opens the history of the selected row's item, and the status cells'
// tooltips list the items' last verdicts from it.
void ConnectHistory(MainWindow& window, WindowHistory& history, const ItemList& items);

}  // namespace quorvane
