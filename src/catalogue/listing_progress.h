#pragma once

namespace quorvane {

// What a listing tells whoever started it while it runs, from the listing's thread.
class ListingProgress {
 public:
  virtual ~ListingProgress() = default;

  // Page `page` (from 1) is being fetched.
  virtual void FetchingPage(int page) = 0;
};

}  // namespace quorvane
