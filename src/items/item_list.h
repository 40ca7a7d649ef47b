#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "items/item.h"

namespace quorvane {

// The shop's items, as listing, checks, the actions and the front ends share them. Rows are only
// appended at the end or all removed, never sorted, so an index stays valid while its row
// exists. Every call may come from any thread and has taken effect when it returns; nothing
// waits for anything but the list's own lock, which is never held while calling out (but for
// TickEach's rule).
//
// A view keeps its own copy and asks for what changed since it last asked (TakeChanges); the
// listener is told once when a change arrives with none pending, so a view is woken once per
// batch however many rows the batch holds.
inline bool IsDeleted(const Item& item) {
  return item.done.kind == ItemDone::Kind::kDeleted;
}

class ItemList {
 public:
  // What changed since the last TakeChanges, read at one instant.
  struct Changes {
    bool cleared = false;  // every row was removed first: the view's rows are gone
    // The rows after those the view has (after none when cleared), in order.
    std::vector<Item> appended;
    // The rows the view has that were edited in place, by index, in order.
    std::vector<std::pair<int, Item>> edited;
  };
  using Listener = std::function<void()>;

  ItemList() = default;
  ItemList(const ItemList&) = delete;
  ItemList& operator=(const ItemList&) = delete;

  int Count() const;
  // A copy of the row, nothing when there is no such row.
  std::optional<Item> At(int row) const;
  std::vector<Item> Snapshot() const;

  // The new row's index.
  int Append(Item item);
  void Append(std::vector<Item> items);
  // The items of a listing of `source` (GBK: the shop's address, or the seller account), appended
  // as Append does; from then on the list's rows are `source`'s.
  void AppendListed(std::vector<Item> items, std::string source);
  // Empties the list; its rows are nobody's until a listing appends its own.
  void Clear();
  // Whose items the list holds (GBK): the source of the listing that filled it, what a run's
  // verdicts are recorded under; empty when no listing named one (a list read from a file).
  std::string Source() const;

  // Gives the row its verdict when it still holds the item of `link` (a listing may have refilled
  // the list meanwhile); false, changing nothing, when it does not.
  bool SetVerdict(int row, std::string_view link, const Verdict& verdict);
  // A deleted item is no item to act on any more: it is never ticked, here or by TickEach.
  void SetTicked(int row, bool ticked);
  // Ticks the rows `tick` holds for and unticks every other, all at one instant: `tick` runs with
  // the list's lock held and must not use the list.
  void TickEach(const std::function<bool(const Item&)>& tick);
  bool AnyTicked() const;
  // Gives `done` to every row `acted_on` holds for and unticks it, all at one instant: `acted_on`
  // runs with the list's lock held and must not use the list.
  void MarkDone(const std::function<bool(const Item&)>& acted_on, ItemDone done);

  // Calls `listener` (from any thread) whenever changes arrive with none pending; an empty one
  // stops the calls. Once this returns, the listener it replaced is not running and never runs.
  void Listen(Listener listener);
  Changes TakeChanges();
  // Every row as appended, for a view that starts afresh; what was pending is taken with it.
  Changes TakeAll();

 private:
  // With lock_ held; true when the change is the first one pending.
  bool AppendLocked(std::vector<Item> items);
  bool Holds(int row) const { return row >= 0 && row < static_cast<int>(items_.size()); }
  // With lock_ held; true when the change is the first one pending.
  bool Edited(int row);
  bool MarkPending();
  void Tell(bool first);
  Changes Take(bool cleared);

  mutable std::mutex lock_;
  std::vector<Item> items_;
  std::string source_;
  bool pending_ = false;
  bool cleared_ = false;
  // Rows the view last took: edits beyond them arrive with the rows themselves.
  int taken_rows_ = 0;
  std::vector<int> edited_;

  std::mutex listener_lock_;
  Listener listener_;
};

}  // namespace quorvane
