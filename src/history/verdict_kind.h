#pragma once

namespace quorvane {

// What one check of an item found out. A failed check learnt nothing about the item's standing:
// the marketplace gave no whole answer.
enum class VerdictKind { kNormal, kDemoted, kFailed };

}  // namespace quorvane
