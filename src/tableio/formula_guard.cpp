#include "tableio/formula_guard.h"

namespace quorvane {
namespace {

constexpr char kGuard = '\'';

bool BeginsLikeFormulaAfterGuards(std::string_view cell) {
  const std::size_t first = cell.find_first_not_of(kGuard);
  return first != std::string_view::npos &&
         std::string_view("=+-@\t\r").find(cell[first]) != std::string_view::npos;
}

}  // namespace

std::string GuardedCell(std::string_view cell) {
  return BeginsLikeFormulaAfterGuards(cell) ? kGuard + std::string(cell) : std::string(cell);
}

std::string UnguardedCell(std::string cell) {
  if (cell.starts_with(kGuard) && BeginsLikeFormulaAfterGuards(cell)) {
    cell.erase(0, 1);
  }
  return cell;
}

}  // namespace quorvane
