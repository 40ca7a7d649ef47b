#pragma once

#include <string>

#include "outcome/failure.h"

namespace quorvane {

// Why a watch's file, scheduler or notifier failed, as the terminal says it (UTF-8): a
// connection that failed or a status that was no success reads as everywhere else ("无法连接",
// "服务器返回503"), with libcurl's or the bus's own words after it; the watch's other failures
// say in their detail what went wrong.
std::string WatchFailureText(const Failure& failure);

}  // namespace quorvane
