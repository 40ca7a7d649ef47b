#include "actions/action_messages.h"

namespace quorvane {
namespace {

inline const GbkLiteral kDone{"操作完毕..."};
inline const GbkLiteral kFailedRequests{"（"};
inline const GbkLiteral kFailedRequestsSuffix{"个请求失败）"};

}  // namespace

std::string ActionDoneMessage(int failed_posts) {
  if (failed_posts == 0) {
    return kDone.gbk();
  }
  return kDone.gbk() + kFailedRequests.gbk() + std::to_string(failed_posts) +
         kFailedRequestsSuffix.gbk();
}

}  // namespace quorvane
