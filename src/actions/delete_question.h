#pragma once

namespace quorvane {

// The question before items are deleted, asked of the seller by the front end in its own way.
class DeleteQuestion {
 public:
  virtual ~DeleteQuestion() = default;
  // True when the seller agrees that `count` items go.
  virtual bool ConfirmDelete(int count) = 0;
};

}  // namespace quorvane
