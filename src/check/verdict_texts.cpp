#include "check/verdict_texts.h"

#include "check/row_status.h"
#include "text/gbk_codec.h"

namespace quorvane {

std::string VerdictStatusText(VerdictKind kind) {
  switch (kind) {
    case VerdictKind::kUnchecked:
      break;
    case VerdictKind::kChecking:
      return kStatusQuerying.gbk();
    case VerdictKind::kNormal:
      return kStatusNormal.gbk();
    case VerdictKind::kDemoted:
      return kStatusDemoted.gbk();
    case VerdictKind::kFailed:
      return kStatusFailed.gbk();
  }
  return {};
}

std::string SearchRankText(const SearchRank& rank) {
  std::string text = Utf8ToGbk("第" + std::to_string(rank.page) + "页");
  if (rank.place > 0) {
    text += Utf8ToGbk("第" + std::to_string(rank.place) + "位");
  }
  return text;
}

}  // namespace quorvane
