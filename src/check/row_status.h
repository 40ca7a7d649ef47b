#pragma once

#include "text/gbk_literal.h"

namespace quorvane {

// The texts of the status column besides the empty one (no check has begun). Rows are selected
// and passed by on these exact bytes.
inline const GbkLiteral kStatusDemoted{"已降权或屏蔽"};
inline const GbkLiteral kStatusNormal{"状态正常"};
inline const GbkLiteral kStatusQuerying{"正在查询..."};
// The search could not be read, so nothing is known about the item; a later run checks it again.
inline const GbkLiteral kStatusFailed{"查询失败"};

}  // namespace quorvane
