#pragma once

namespace quorvane {

// Whether a redirect is followed (to the final answer) or is itself the answer. A post that must
// be carried out by the host it was sent to, and only once, follows none.
enum class Redirects { kFollow, kDoNotFollow };

}  // namespace quorvane
