#include "tableio/verdict_text.h"

#include <array>
#include <utility>

namespace quorvane {
namespace {

constexpr std::array<std::pair<VerdictKind, std::string_view>, 5> kTexts = {{
    {VerdictKind::kUnchecked, ""},
    {VerdictKind::kChecking, "正在查询..."},
    {VerdictKind::kNormal, "状态正常"},
    {VerdictKind::kDemoted, "已降权或屏蔽"},
    {VerdictKind::kFailed, "查询失败"},
}};

}  // namespace

std::string_view VerdictText(VerdictKind kind) {
  for (const auto& [shown_kind, text] : kTexts) {
    if (shown_kind == kind) {
      return text;
    }
  }
  return {};
}

std::optional<VerdictKind> VerdictOfText(std::string_view utf8) {
  for (const auto& [kind, text] : kTexts) {
    if (text == utf8) {
      return kind;
    }
  }
  return std::nullopt;
}

std::string SearchRankText(const std::optional<SearchRank>& rank) {
  if (!rank) {
    return {};
  }
  std::string text = "第" + std::to_string(rank->page) + "页";
  if (rank->place > 0) {
    text += "第" + std::to_string(rank->place) + "位";
  }
  return text;
}

}  // namespace quorvane
