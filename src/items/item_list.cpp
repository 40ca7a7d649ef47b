#include "items/item_list.h"

#include <algorithm>
#include <iterator>

namespace quorvane {

int ItemList::Count() const {
  std::lock_guard guard(lock_);
  return static_cast<int>(items_.size());
}

std::optional<Item> ItemList::At(int row) const {
  std::lock_guard guard(lock_);
  if (!Holds(row)) {
    return std::nullopt;
  }
  return items_[row];
}

std::vector<Item> ItemList::Snapshot() const {
  std::lock_guard guard(lock_);
  return items_;
}

int ItemList::Append(Item item) {
  int row = 0;
  bool first = false;
  {
    std::lock_guard guard(lock_);
    items_.push_back(std::move(item));
    row = static_cast<int>(items_.size()) - 1;
    first = MarkPending();
  }
  Tell(first);
  return row;
}

bool ItemList::AppendLocked(std::vector<Item> items) {
  if (items_.empty()) {
    items_ = std::move(items);  // a long list read from a file is never held twice
  } else {
    std::ranges::move(items, std::back_inserter(items_));
  }
  return MarkPending();
}

void ItemList::Append(std::vector<Item> items) {
  if (items.empty()) {
    return;
  }
  bool first = false;
  {
    std::lock_guard guard(lock_);
    first = AppendLocked(std::move(items));
  }
  Tell(first);
}

void ItemList::AppendListed(std::vector<Item> items, std::string source) {
  bool first = false;
  {
    std::lock_guard guard(lock_);
    source_ = std::move(source);
    if (!items.empty()) {
      first = AppendLocked(std::move(items));
    }
  }
  Tell(first);
}

std::string ItemList::Source() const {
  std::lock_guard guard(lock_);
  return source_;
}

void ItemList::Clear() {
  bool first = false;
  {
    std::lock_guard guard(lock_);
    items_.clear();
    source_.clear();
    edited_.clear();
    taken_rows_ = 0;
    cleared_ = true;
    first = MarkPending();
  }
  Tell(first);
}

bool ItemList::SetVerdict(int row, std::string_view link, const Verdict& verdict) {
  bool first = false;
  {
    std::lock_guard guard(lock_);
    if (!Holds(row) || items_[row].link != link) {
      return false;
    }
    items_[row].verdict = verdict;
    first = Edited(row);
  }
  Tell(first);
  return true;
}

void ItemList::SetTicked(int row, bool ticked) {
  bool first = false;
  {
    std::lock_guard guard(lock_);
    if (!Holds(row) || items_[row].ticked == ticked || (ticked && IsDeleted(items_[row]))) {
      return;
    }
    items_[row].ticked = ticked;
    first = Edited(row);
  }
  Tell(first);
}

void ItemList::TickEach(const std::function<bool(const Item&)>& tick) {
  bool first = false;
  {
    std::lock_guard guard(lock_);
    for (int row = 0; row < static_cast<int>(items_.size()); ++row) {
      const bool ticked = tick(items_[row]) && !IsDeleted(items_[row]);
      if (items_[row].ticked != ticked) {
        items_[row].ticked = ticked;
        first = Edited(row) || first;
      }
    }
  }
  Tell(first);
}

void ItemList::MarkDone(const std::function<bool(const Item&)>& acted_on, ItemDone done) {
  bool first = false;
  {
    std::lock_guard guard(lock_);
    for (int row = 0; row < static_cast<int>(items_.size()); ++row) {
      if (acted_on(items_[row])) {
        items_[row].ticked = false;
        items_[row].done = done;
        first = Edited(row) || first;
      }
    }
  }
  Tell(first);
}

bool ItemList::AnyTicked() const {
  std::lock_guard guard(lock_);
  return std::ranges::any_of(items_, &Item::ticked);
}

void ItemList::Listen(Listener listener) {
  std::lock_guard guard(listener_lock_);
  listener_ = std::move(listener);
}

ItemList::Changes ItemList::TakeChanges() {
  std::lock_guard guard(lock_);
  return Take(std::exchange(cleared_, false));
}

ItemList::Changes ItemList::TakeAll() {
  std::lock_guard guard(lock_);
  cleared_ = false;
  edited_.clear();
  taken_rows_ = 0;
  return Take(true);
}

ItemList::Changes ItemList::Take(bool cleared) {
  Changes changes;
  changes.cleared = cleared;
  changes.appended.assign(items_.begin() + taken_rows_, items_.end());
  // The iterator forms: clang does not take libstdc++ 12's subrange that ranges::unique gives.
  std::sort(edited_.begin(), edited_.end());
  edited_.erase(std::unique(edited_.begin(), edited_.end()), edited_.end());
  for (const int row : edited_) {
    changes.edited.emplace_back(row, items_[row]);
  }
  edited_.clear();
  pending_ = false;
  taken_rows_ = static_cast<int>(items_.size());
  return changes;
}

bool ItemList::Edited(int row) {
  if (row < taken_rows_) {
    edited_.push_back(row);
  }
  return MarkPending();
}

bool ItemList::MarkPending() {
  return !std::exchange(pending_, true);
}

void ItemList::Tell(bool first) {
  if (!first) {
    return;
  }
  std::lock_guard guard(listener_lock_);
  if (listener_) {
    listener_();
  }
}

}  // namespace quorvane
